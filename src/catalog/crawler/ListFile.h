#pragma once
// "mypicslist.txt": one line per photo folder, "<date> -> #<folder>", where
// the date is the folder's own last-write day as year, month and day joined
// by the locale's date separator (2005/03/27 in Portuguese (Brazil)) and the
// folder is its full path with trailing "/". Written as UTF-8, each line
// ended by CR LF, replaced as a whole.
#include "core/SafeWrite.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <string_view>

namespace crawler {

// The one-character date separator of the locale's short date format ("/" when none).
QString DateSeparator(const QLocale& locale);
// Last-write day of the folder (raw path bytes, one trailing "/" ignored);
// the zero date 1899/12/30 when it cannot be read.
QDate FolderDay(std::string_view folder);
// "yyyy<sep>mm<sep>dd -> #folder"; an invalid day is written as the zero date.
QString ListLine(const QDate& day, const QString& folder, const QLocale& locale = QLocale());
// The file's bytes: each line in UTF-8 followed by CR LF.
QByteArray ListFileBytes(const QStringList& lines);
// Replaces the list file; the former file stays whole when this fails.
WriteResult WriteFoundFolders(const QString& path, const QStringList& lines);

} // namespace crawler
