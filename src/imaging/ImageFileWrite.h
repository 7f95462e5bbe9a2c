#pragma once
// The last step of every image save: refuse a read-only target, then write
// through WriteFileSafely, so the original stays whole until the new file is
// complete.
#include <QByteArray>
#include <QString>

// False (with the reason in error) when the file is read-only or the write
// fails; the file at path is then as it was.
bool WriteImageBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);
