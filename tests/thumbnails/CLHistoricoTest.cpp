/*
 * Drives the viewing history from end to end: image views become list entries, the entries are
 * written to history.txt and read back, and a page shows, opens and deletes them. The History
 * tests share a fixture that replaces the clock and the "my photos" callback, so dates are
 * predictable and calls can be counted. An entry's text is its caption, sub-item 0 its date and
 * sub-item 1 its folder path. Threshold and maximum are set before views are fed in, because they
 * decide what a view adds and what the list keeps.
 */
#include "ThumbnailsTestSupport.h"
#include "thumbnails/CacheNames.h"
#include "thumbnails/DateTimeText.h"
#include "thumbnails/HistoryItems.h"
#include "thumbnails/TfrHistorico.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

using testing_support::home;
using testing_support::readHomeFile;
using testing_support::writeHomeFile;
using namespace thumbs_test;

namespace {

// Both callbacks capture this, so they may run only while the fixture is alive. A test may replace
// the clock, as the page test does to get a fixed date.
class History : public WithDataModule {
protected:
    History()
    {
        // Each view happens a minute after the one before.
        history().Now = [this] { return QDateTime(QDate(2024, 5, 1), QTime(10, 0)).addSecs(60 * ++m_ticks); };
        history().AddToMyPhotos = [this](const QString& folder) { myPhotos << folder; };
    }
    // Reads the rows from the top, so comparing the result with an expected list checks the order
    // as well as the members.
    QStringList paths() const
    {
        QStringList result;
        for (int i = 0; i < list.count(); ++i)
            result << HistoryItems::SubItem(list.item(i), 1);
        return result;
    }
    QListWidget list;
    QStringList myPhotos;

private:
    // Raised before it is used: the first reading is 10:01:00 and the second 10:02:00, the times
    // the save test expects in the file.
    int m_ticks = 0;
};

} // namespace

// A run is an unbroken series of views in one folder, and the view that brings it to the threshold
// adds the folder. In "AAABAAA" with threshold 3, the third A adds, B breaks the run, and the last
// A adds again: two calls but one row, because a folder is listed once.
TEST_F(History, ThresholdRunsAddAFolderOncePerRun)
{
    struct Case {
        int threshold;
        const char* views; // one letter per image viewed, its folder
        QStringList expected;
        int myPhotoCalls;
    };
    const Case cases[] = {
        {3, "AAABAAA", {"/f/A"}, 2},         // A added twice: moved to the top with a new date
        {3, "AAAAAAB", {"/f/A"}, 1},         // more views in the same run add nothing
        {3, "AABAAC", {}, 0},
        {1, "ABA", {"/f/A", "/f/B"}, 3},     // every first image of a run
        {0, "AAAA", {}, 0},                  // 0 never adds
        {3, "AAABBB", {"/f/B", "/f/A"}, 2},  // newest first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.views);
        list.clear();
        myPhotos.clear();
        CLHistorico& h = history();
        // The history object outlives each case. The first case ends on A and the second begins
        // with A, so a remembered folder could join the two runs.
        h.LastFolder.clear();
        h.SetThreshold(c.threshold);
        h.SetMaxEntries(20);
        for (const char* v = c.views; *v; ++v)
            h.ImageViewed(QStringLiteral("/f/") + QLatin1Char(*v) + QLatin1Char('/'), list);
        // Views are given as "/f/A/" but the entry holds "/f/A", without the trailing slash.
        EXPECT_EQ(paths(), c.expected);
        EXPECT_EQ(myPhotos.size(), c.myPhotoCalls);
    }
    // The list still holds the result of the last case, B above A.
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("B"));
    EXPECT_EQ(HistoryItems::IconIndex(list.item(0)), 0);
    // A new entry leaves the icons out of date; the page test sees the flag turn true once they
    // are built.
    EXPECT_FALSE(history().IconsCurrent);
}

// With room for two, viewing A, B and C leaves C and B: the newest goes on top and A, the oldest,
// falls out.
TEST_F(History, FullListDropsItsOldestEntry)
{
    CLHistorico& h = history();
    h.SetThreshold(1);
    h.SetMaxEntries(2);
    for (const char* folder : {"/f/A/", "/f/B/", "/f/C/"})
        h.ImageViewed(QLatin1String(folder), list);
    EXPECT_EQ(paths(), (QStringList{"/f/C", "/f/B"}));
    // A maximum of 0 keeps nothing.
    list.clear();
    h.SetMaxEntries(0);
    h.ImageViewed(QStringLiteral("/f/D/"), list);
    EXPECT_EQ(list.count(), 0);
}

// Sorting depends on how loading ends. Reaching the maximum sorts the rows newest first, while the
// end of the file or a damaged line leaves them in file order.
TEST_F(History, LoadingStopsAtTheEndOrAtADamagedLine)
{
    struct Item {
        QString caption, date;
        // No value means the row has no sub-item 1 at all, which is different from an empty path.
        std::optional<QString> path;
    };
    struct Case {
        const char* name;
        QByteArray file;
        int maxEntries;
        std::vector<Item> expected;
    };
    const Case cases[] = {
        {"end of file: loaded in file order, not sorted",
         "A|01/05/2024 10:00:00|/f/A\r\nB|02/05/2024 10:00:00|/f/B\r\n", 5,
         {{"A", "01/05/2024 10:00:00", "/f/A"}, {"B", "02/05/2024 10:00:00", "/f/B"}}},
        {"MaxEntries lines read: sorted newest first",
         "A|01/05/2024 10:00:00|/f/A\nB|02/05/2024|/f/B\nC|03/05/2024 10:00:00|/f/C\n", 2,
         {{"B", "02/05/2024", "/f/B"}, {"A", "01/05/2024 10:00:00", "/f/A"}}},
        {"an empty middle field: the date holds the path, loading stops, no sort",
         "B|01/05/2024 10:00:00|/f/B\nA||/f/A\nC|03/05/2024 10:00:00|/f/C\n", 2,
         {{"B", "01/05/2024 10:00:00", "/f/B"}, {"A", "/f/A", std::nullopt}}},
        // Saved back, a name made of the mark alone would start the file with
        // a byte-order mark and vanish on the next load.
        {"a field holding only a stray byte-order mark is empty", "|\xEF\xBB\xBF||\n", 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.clear();
        writeHomeFile(QStringLiteral("history.txt"), c.file);
        history().SetMaxEntries(c.maxEntries);
        history().LoadHistory(list);
        // Must stop the test on a mismatch, since the loop below indexes expected by row.
        ASSERT_EQ(list.count(), int(c.expected.size()));
        for (int i = 0; i < list.count(); ++i) {
            const QListWidgetItem* item = list.item(i);
            EXPECT_EQ(item->text(), c.expected[i].caption);
            EXPECT_EQ(HistoryItems::SubItem(item, 0), c.expected[i].date);
            EXPECT_EQ(HistoryItems::HasSubItem(item, 1), c.expected[i].path.has_value());
            if (c.expected[i].path)
                EXPECT_EQ(HistoryItems::SubItem(item, 1), *c.expected[i].path);
        }
    }
    // A missing file gives an empty history.
    list.clear();
    QFile::remove(CLHistorico::HistoryFilePath());
    history().LoadHistory(list);
    EXPECT_EQ(list.count(), 0);
}

// Threshold 1 makes each of the two views an entry. The file has the newest first, one
// "caption|date|path" line each, ended by CR LF.
TEST_F(History, SavesNewestFirstAndShowsCachedIcons)
{
    CLHistorico& h = history();
    h.SetThreshold(1);
    h.SetMaxEntries(10);
    const QString withPreview = home() + QStringLiteral("Praia");
    QDir().mkpath(withPreview);
    h.ImageViewed(withPreview + QLatin1Char('/'), list);
    h.ImageViewed(QStringLiteral("/nada/Sem/"), list);
    h.SaveHistory(list);
    EXPECT_EQ(readHomeFile(QStringLiteral("history.txt")),
              ("Sem|01/05/2024 10:02:00|/nada/Sem\r\nPraia|01/05/2024 10:01:00|" + withPreview + "\r\n").toUtf8());

    // A cached preview of the first folder: a red picture.
    writeJpeg(CLCache::CacheFolder() + FolderCacheName(withPreview + QLatin1Char('/')), twoColours(120, 120, qRgb(220, 0, 0), 0, {}));
    list.clear();
    // Two lines are fewer than the maximum of 10, so file order stays: Sem is row 0 and Praia, the
    // folder with the cached preview, is row 1.
    h.LoadHistory(list);
    QList<QPixmap> images;
    h.BuildIcons(list, images);
    ASSERT_EQ(images.size(), 2);
    const QColor cached = images.at(1).toImage().pixelColor(60, 60);
    // JPEG is lossy, so the centre of the red tile is checked against limits around 220 and 0, not
    // for exact values.
    EXPECT_GT(cached.red(), 200);
    EXPECT_LT(cached.green(), 30);
    EXPECT_EQ(images.at(0).size(), QSize(120, 120)); // the folder picture
    EXPECT_NE(images.at(0).toImage().pixelColor(60, 60), cached);
    EXPECT_FALSE(list.item(1)->icon().isNull());
}

TEST(DateTimeText, MidnightLeavesTheTimeOut)
{
    // The default locale holds for the whole process. The expected texts put the day first: 1 May
    // is 01/05/2024.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(DateTimeText(QDateTime(QDate(2024, 5, 1), QTime(0, 0))), QStringLiteral("01/05/2024"));
    EXPECT_EQ(DateTimeText(QDateTime(QDate(2024, 5, 1), QTime(9, 3, 7))), QStringLiteral("01/05/2024 09:03:07"));
    EXPECT_EQ(ParseDateTimeText(QStringLiteral("01/05/2024 09:03:07")), QDateTime(QDate(2024, 5, 1), QTime(9, 3, 7)));
    // The omitted time is read back as midnight, so both forms survive a round trip.
    EXPECT_EQ(ParseDateTimeText(QStringLiteral("01/05/2024")), QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
    // This is the kind of text a damaged history line leaves in the date field; it gives an
    // invalid date.
    EXPECT_FALSE(ParseDateTimeText(QStringLiteral("/f/A")).isValid());
}

TEST_F(History, PageReloadsDeletesAndOpensFolders)
{
    TfrHistorico page(history());
    QStringList opened;
    page.OpenFolder = [&opened](const QString& folder) { opened << folder; };
    writeHomeFile(QStringLiteral("history.txt"), "A|01/05/2024 10:00:00|/f/A\nB|02/05/2024 10:00:00|/f/B\n");
    // Also loads the list: two lines against a maximum of 10 stay in file order, so row 0 is A.
    page.Configure(10, 1);
    ASSERT_EQ(page.lstHistorico->count(), 2);
    EXPECT_EQ(history().MaxEntries, 10);
    EXPECT_TRUE(page.lstHistorico->item(0)->toolTip().contains(QStringLiteral("Último acesso: 01/05/2024 10:00:00")));

    // A view adds C; choosing the page saves, reloads and builds the icons.
    history().Now = [] { return QDateTime(QDate(2024, 6, 1), QTime(8, 0)); };
    history().ImageViewed(QStringLiteral("/f/C/"), *page.lstHistorico);
    page.PageChosen();
    EXPECT_TRUE(history().IconsCurrent);
    EXPECT_EQ(page.Images.size(), 3);
    ASSERT_EQ(page.lstHistorico->count(), 3);
    EXPECT_EQ(HistoryItems::SubItem(page.lstHistorico->item(0), 1), QStringLiteral("/f/C"));
    EXPECT_FALSE(page.lstHistorico->item(0)->icon().isNull());

    // The first double click after choosing the page needs a click before it.
    page.show();
    page.lstHistorico->setCurrentRow(1);
    EXPECT_EQ(page.stbHistorico->text(), HistoryItems::SubItem(page.lstHistorico->item(1), 1));
    const QRect second = page.lstHistorico->visualItemRect(page.lstHistorico->item(1));
    // Emitting the signal directly leaves out the mouse press a real double click would bring, so
    // the page must ignore it.
    emit page.lstHistorico->itemDoubleClicked(page.lstHistorico->item(1));
    EXPECT_TRUE(opened.isEmpty());
    // Item views get their mouse events through the viewport, so the click goes there, at the
    // middle of row 1.
    QTest::mouseClick(page.lstHistorico->viewport(), Qt::LeftButton, {}, second.center());
    emit page.lstHistorico->itemDoubleClicked(page.lstHistorico->item(1));
    EXPECT_EQ(opened, QStringList{HistoryItems::SubItem(page.lstHistorico->item(1), 1)});
    page.btnAbrirPasta->click();
    EXPECT_EQ(opened.size(), 2);

    // Delete removes the selected items.
    page.lstHistorico->clearSelection();
    // The earlier click left row 1 selected; with the selection cleared first, only row 0 is
    // deleted and three rows become two.
    page.lstHistorico->item(0)->setSelected(true);
    page.lstHistorico->setFocus();
    QTest::keyClick(page.lstHistorico, Qt::Key_Delete);
    EXPECT_EQ(page.lstHistorico->count(), 2);
}
