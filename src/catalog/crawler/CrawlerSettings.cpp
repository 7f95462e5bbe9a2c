/*
 * Builds the crawler's two file paths in the application folder and turns the settings file into a
 * CrawlerSettings, line by line and purely by position.
 */
#include "catalog/crawler/CrawlerSettings.h"

#include "core/AppError.h"
#include "core/ConfigStore.h"
#include "core/Conversions.h"
#include "core/TextCodec.h"

#include <QFileInfo>

namespace crawler {

QString CrawlerConfigPath()
{
    return AppFolder() + QStringLiteral("mypicsconfig.txt");
}

QString CrawlerListPath()
{
    return AppFolder() + QStringLiteral("mypicslist.txt");
}

QStringList SplitItems(const QString& line)
{
    return line.split(QStringLiteral("; "));
}

CrawlerSettings LoadCrawlerSettings(const QString& path)
{
    CrawlerSettings s;
    if (!QFileInfo(path).isFile())
        return s;
    const QStringList lines = ReadTextLines(path);
    const auto has = [&](int n) { return lines.size() > n; };
    // Each field is assigned only after its line is converted, so an exception leaves it at its
    // default: "5" followed by "x" gives MinCount 5, MinSizeKB 0 and nothing from the later lines.
    try {
        if (!has(0)) return s;
        s.MinCount = StrToIntText(lines[0]);
        if (!has(1)) return s;
        s.MinSizeKB = StrToIntText(lines[1]);
        if (!has(2)) return s;
        s.SearchFolder = lines[2].trimmed();
        if (!has(3)) return s;
        if (s.SearchFolder.isEmpty())
            s.Drives = SplitItems(lines[3]);
        if (!has(4)) return s;
        s.AcceptedTypes = lines[4];
        if (!has(5)) return s;
        s.Exclusions = SplitItems(lines[5]);
        if (!has(6)) return s;
        s.IdleMode = lines[6] == QLatin1String("1");
    } catch (const AppError&) {
        // A line that is not a number: the settings read so far stand.
    }
    return s;
}

} // namespace crawler
