#pragma once
// "mypicsconfig.txt": the settings the catalog wizard writes for the crawler,
// one value per line (line 0 first).
#include <QString>
#include <QStringList>

namespace crawler {

struct CrawlerSettings {
    int MinCount = 0;          // line 0: qualifying files a folder needs to be listed
    int MinSizeKB = 0;         // line 1: a qualifying file is larger than this many KB
    QString SearchFolder;      // line 2, trimmed: one folder to walk instead of the drives
    QStringList Drives;        // line 3 split at "; " (empty when SearchFolder is set)
    QString AcceptedTypes;     // line 4 as written, e.g. " JPG / JPEG; GIF"
    QStringList Exclusions;    // line 5 split at "; "
    bool IdleMode = false;     // line 6 is exactly "1"
};

// AppFolder() + "mypicsconfig.txt" and AppFolder() + "mypicslist.txt".
QString CrawlerConfigPath();
QString CrawlerListPath();

// Splits a settings line at "; " (the items keep their blanks otherwise).
QStringList SplitItems(const QString& line);

// Reads the settings file. A missing file, or a line that is missing or not a
// number where one is due, ends the reading there: what was read is kept and
// the rest keeps its default (numbers 0, texts empty, idle mode off).
CrawlerSettings LoadCrawlerSettings(const QString& path);

} // namespace crawler
