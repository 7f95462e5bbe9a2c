/*
 * Reads the crawler's list file and merges the folders visited during the run into it. Both
 * methods use the same path, and the merge reads the file afresh instead of building on an earlier
 * ReadList.
 */
#include "catalog/myphotos/CLMyPhotos.h"

#include "catalog/crawler/CrawlerSettings.h"
#include "catalog/crawler/ListFile.h"
#include "core/FileHelpers.h"
#include "core/TextCodec.h"

#include <QLocale>

QStringList CLMyPhotos::ReadList() const
{
    return ReadTextLines(crawler::CrawlerListPath());
}

bool CLMyPhotos::AppendVisitedFolders()
{
    if (VisitedFolders.isEmpty())
        return true;
    bool read = false;
    const QString text = ReadTextFile(crawler::CrawlerListPath(), &read);
    if (!read)
        return true;
    QStringList lines = SplitLines(text);
    const QString separator = crawler::DateSeparator(QLocale());
    bool added = false;
    for (const QString& folder : std::as_const(VisitedFolders)) {
        const QString line = crawler::ListLine(FileDay(folder), folder, separator);
        // Lines are compared whole, so a folder listed under another day still gets a new line.
        // Because lines grows inside the loop, a folder visited twice is added once.
        if (!lines.contains(line)) {
            lines << line;
            added = true;
        }
    }
    if (!added)
        return true;
    return crawler::WriteFoundFolders(crawler::CrawlerListPath(), lines).ok;
}
