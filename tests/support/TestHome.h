#pragma once
// Every test runs with PICTROVA_HOME pointing at a fresh temporary folder
// (set by the listener in TestMain.cpp), so no test touches a real home.
#include <QByteArray>
#include <QString>

namespace testing_support {

// The current test's data folder, with a trailing "/".
QString home();
// Writes bytes to a file under home() (folders created); returns its full path.
QString writeHomeFile(const QString& relativePath, const QByteArray& bytes);
// Reads a file under home(); empty when missing.
QByteArray readHomeFile(const QString& relativePath);
// The source tree (for data/ and tests/fixtures/).
QString sourceDir();
// Copies a file of the shipped data/ folder to the same place under home(),
// as an installed program's data folder holds it; false when it cannot.
bool installShippedFile(const QString& relativePath);

} // namespace testing_support
