/*
 * Turns the wizard's settings into the lines of the crawler's configuration file and reads those
 * lines back unparsed. A line is known only by its position, so the order here and the indexes
 * used by the readers must change together.
 */
#include "catalog/myphotos/CatalogConfig.h"

#include "catalog/crawler/CrawlerSettings.h"
#include "catalog/crawler/ListFile.h"
#include "core/TextCodec.h"

QString JoinItems(const QStringList& items)
{
    QString line;
    for (const QString& item : items)
        line += QStringLiteral("; ") + item;
    // Drops just the first semicolon: "/" and "/home" give "; /; /home" and then " /; /home".
    // Without items the result stays empty.
    return line.mid(1);
}

QStringList CatalogConfigLines(const CatalogConfig& c)
{
    return {c.minCount,          c.minSizeKB,           c.searchFolder.trimmed(),
            JoinItems(c.drives), JoinItems(c.types),    JoinItems(c.exclusions),
            c.idle ? QStringLiteral("1") : QStringLiteral("0")};
}

QStringList DefaultExclusions()
{
    return {QStringLiteral("/proc/"), QStringLiteral("/sys/"),  QStringLiteral("/dev/"),
            QStringLiteral("/run/"),  QStringLiteral("/usr/"),  QStringLiteral("/var/"),
            QStringLiteral("/tmp/"),  QStringLiteral("/snap/"), QStringLiteral("/.cache/"),
            QStringLiteral("/trash/")};
}

QStringList ReadCatalogConfigLines()
{
    return ReadTextLines(crawler::CrawlerConfigPath());
}

bool WriteCatalogConfig(const CatalogConfig& config)
{
    return WriteFileSafely(crawler::CrawlerConfigPath(), crawler::ListFileBytes(CatalogConfigLines(config)), false).ok;
}
