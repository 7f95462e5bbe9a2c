#pragma once
// "myPicsFilters.txt": the saved filters, one per line, the most recently
// created first.
#include "core/SafeWrite.h"

#include <QString>
#include <QStringList>

// AppFolder() + "myPicsFilters.txt".
QString FilterFilePath();
// The filters of the file's text; blank lines are not filters.
QStringList ParseFilterList(const QString& text);
// The saved filters; empty when the file is missing or unreadable.
QStringList ReadFilterList(const QString& path);
// Replaces the file (UTF-8, CR LF); the former file stays whole on failure.
WriteResult WriteFilterList(const QString& path, const QStringList& filters);
