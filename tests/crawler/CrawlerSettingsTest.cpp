/*
 * Checks how the crawler's settings file is parsed: a table row is written as mypicsconfig.txt in
 * the test home, loaded, and compared field by field. The lines come in a fixed order (count,
 * size, folder, drives, types, exclusions, idle flag), and the first missing or unreadable one
 * ends the reading, with the later fields left unset. A second test pins the two paths in the data
 * folder.
 */
#include "catalog/crawler/CrawlerSettings.h"

#include "support/TestHome.h"

#include <QFile>
#include <gtest/gtest.h>

using crawler::CrawlerSettings;
using crawler::LoadCrawlerSettings;

namespace {

struct SettingsCase {
    const char* name;
    const char* file;  // nullptr: no file
    CrawlerSettings expected;
};

CrawlerSettings Make(int count, int size, QString folder, QStringList drives, QString types, QStringList exclusions,
                     bool idle)
{
    return {count, size, folder, drives, types, exclusions, idle};
}

TEST(CrawlerSettings, ReadsUntilTheFirstMissingOrBadLine)
{
    // The folder is trimmed, but the types keep their leading blank. Lists are split at "; ", so "
    // temp; Recycle" gives " temp" and "Recycle". A blank exclusions line gives one empty entry, a
    // missing line gives none.
    const SettingsCase cases[] = {
        {"missing file", nullptr, {}},
        {"empty file", "", {}},
        {"complete, search folder wins over the drives",
         "3\r\n20\r\n  /fotos/viagem  \r\n /; /home/\r\n JPG / JPEG; GIF\r\n temp; Recycle\r\n1\r\n",
         Make(3, 20, "/fotos/viagem", {}, " JPG / JPEG; GIF", {" temp", "Recycle"}, true)},
        {"drives when no folder, LF endings", "5\n100\n\n /; /media/disco/\n BMP\n\n0\n",
         Make(5, 100, "", {" /", "/media/disco/"}, " BMP", {""}, false)},
        {"idle mode only for exactly 1", "3\n20\n/f\n\n JPG\n x\n 1\n",
         Make(3, 20, "/f", {}, " JPG", {" x"}, false)},
        {"count not a number stops at once", "três\r\n20\r\n/f\r\n", {}},
        {"size not a number keeps the count", "3\r\n20kb\r\n/f\r\n /\r\n JPG\r\n\r\n1\r\n", Make(3, 0, "", {}, "", {}, false)},
        {"file ends after the folder", "3\r\n20\r\n/f\r\n", Make(3, 20, "/f", {}, "", {}, false)},
        {"file ends after the types", "2\r\n1\r\n\r\n /\r\n GIF\r\n", Make(2, 1, "", {" /"}, " GIF", {}, false)},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = testing_support::home() + "mypicsconfig.txt";
        // Without this, a file left in the home would be read by the row that stands for a missing
        // one.
        QFile::remove(path);
        // "" is not null, so that row does create a file, an empty one.
        if (c.file)
            testing_support::writeHomeFile("mypicsconfig.txt", QByteArray(c.file));
        const CrawlerSettings s = LoadCrawlerSettings(path);
        EXPECT_EQ(s.MinCount, c.expected.MinCount);
        EXPECT_EQ(s.MinSizeKB, c.expected.MinSizeKB);
        EXPECT_EQ(s.SearchFolder, c.expected.SearchFolder);
        EXPECT_EQ(s.Drives, c.expected.Drives);
        EXPECT_EQ(s.AcceptedTypes, c.expected.AcceptedTypes);
        EXPECT_EQ(s.Exclusions, c.expected.Exclusions);
        EXPECT_EQ(s.IdleMode, c.expected.IdleMode);
    }
}

TEST(CrawlerSettings, FilesLiveInTheDataFolder)
{
    EXPECT_EQ(crawler::CrawlerConfigPath(), testing_support::home() + "mypicsconfig.txt");
    EXPECT_EQ(crawler::CrawlerListPath(), testing_support::home() + "mypicslist.txt");
}

} // namespace
