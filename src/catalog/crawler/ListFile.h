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

namespace crawler {

// The one-character date separator of the locale's short date format ("/" when none).
QString DateSeparator(const QLocale& locale);
// "yyyy<sep>mm<sep>dd -> #folder" with the separator of DateSeparator; an
// invalid day (a folder whose date could not be read) is written as the zero
// date, 1899<sep>12<sep>30.
QString ListLine(const QDate& day, const QString& folder, const QString& separator);
// The file's bytes: each line in UTF-8 followed by CR LF.
QByteArray ListFileBytes(const QStringList& lines);
// Replaces the list file; the former file stays whole when this fails.
WriteResult WriteFoundFolders(const QString& path, const QStringList& lines);

} // namespace crawler
