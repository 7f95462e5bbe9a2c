/*
 * Loads and saves the user's filters as lines of text. Parsing is kept apart from file access, so
 * ParseFilterList works on any text.
 */
#include "catalog/myphotos/MyPicsFilterFile.h"

#include "catalog/crawler/ListFile.h"
#include "core/ConfigStore.h"
#include "core/TextCodec.h"

QString FilterFilePath()
{
    return AppFolder() + QStringLiteral("myPicsFilters.txt");
}

QStringList ParseFilterList(const QString& text)
{
    QStringList filters;
    for (const QString& read : SplitLines(text)) {
        const QString line = WithoutByteOrderMarks(read);
        // Trimming serves the test only: a kept filter retains its own blanks, and "#1#2" counts
        // as a filter.
        if (!line.trimmed().isEmpty())
            filters << line;
    }
    return filters;
}

QStringList ReadFilterList(const QString& path)
{
    return ParseFilterList(ReadTextFile(path));
}

WriteResult WriteFilterList(const QString& path, const QStringList& filters)
{
    return WriteFileSafely(path, crawler::ListFileBytes(filters), false);
}
