/*
 * Tests the cache's index and its trimming by writing files of exact sizes into the cache folder,
 * registering some of them and comparing what is left on disk and in the index. The order of
 * registration stands for age, so the first file registered is the first to go. The limit comes
 * from the cache_size setting, which each trimming test writes before it calls TrimCache. A newly
 * built CLCache reads the index from disk and so shows what was really saved.
 */
#include "ThumbnailsTestSupport.h"
#include "batch/TfrmProgress.h"
#include "core/AppError.h"
#include "core/ConfigStore.h"

#include <QPushButton>
#include <QTimer>

using testing_support::home;
using testing_support::readHomeFile;
using testing_support::writeHomeFile;
using namespace thumbs_test;

namespace {

class Cache : public WithDataModule {
protected:
    QString folder() const { return CLCache::CacheFolder(); }
    // A cache file of the given size, registered (oldest first) unless told.
    QString addFile(const QString& name, int bytes, bool registered = true)
    {
        // Only the size matters to these tests, so the file is a run of one letter and no real
        // JPEG.
        const QString path = writeBytes(folder() + name, QByteArray(bytes, 'j'));
        if (registered)
            cache().Register(path);
        return path;
    }
    static bool exists(const QString& path) { return QFile::exists(path); }
};

} // namespace

TEST_F(Cache, IndexRegistersOnceIgnoringCaseAndRoundTrips)
{
    const QString a = folder() + QStringLiteral("1_a.jpg");
    cache().Register(a);
    // Differs from the first path only in case and adds no entry; the prefixed name below is a
    // different file, hence 2 entries.
    cache().Register(folder() + QStringLiteral("1_A.JPG"));
    cache().Register(folder() + QStringLiteral("[pcvmf]1_a.jpg"));
    EXPECT_EQ(cache().Index().size(), 2);
    EXPECT_TRUE(cache().IsIndexed(folder() + QStringLiteral("1_A.jpg")));
    cache().SaveIndex();
    // The file holds one full path per line, ended by CR LF, in order of registration and with the
    // spelling registered first.
    EXPECT_EQ(readHomeFile(QStringLiteral("cache/cache.txt")),
              (a + QStringLiteral("\r\n") + folder() + QStringLiteral("[pcvmf]1_a.jpg\r\n")).toUtf8());
    CLCache loaded;
    EXPECT_EQ(loaded.Index(), cache().Index());
}

TEST_F(Cache, MissingIndexIsEmptyAndSizeCountsEveryFile)
{
    EXPECT_TRUE(cache().Index().isEmpty());
    EXPECT_EQ(cache().CacheSizeKB(), 0);
    addFile(QStringLiteral("a.jpg"), 3000);
    addFile(QStringLiteral("sub/b.jpg"), 2000, false);
    cache().SaveIndex();
    // The size covers the unregistered file in the subfolder and the index file too, so the index
    // is saved before its size is read.
    const int64_t total = 5000 + QFileInfo(CLCache::IndexFilePath()).size();
    EXPECT_EQ(cache().CacheSizeKB(), total / 1024);
    EXPECT_EQ(cache().Total, total);
}

TEST_F(Cache, TrimDeletesTheOldestThenTheUnindexed)
{
    // 3000 KB in all: 600 indexed files, three placed by hand, and the index.
    WriteSysConfig(QStringLiteral("cache_size"), QStringLiteral("1"));
    QStringList indexed;
    for (int i = 0; i < 600; ++i)
        indexed << addFile(QStringLiteral("%1_foto.jpg").arg(i, 4, 10, QLatin1Char('0')), 5000);
    QStringList unindexed;
    for (int i = 0; i < 3; ++i)
        unindexed << addFile(QStringLiteral("manual%1.jpg").arg(i), 100, false);
    // The index takes up space in the folder, so it must be written before the padding is worked
    // out.
    cache().SaveIndex();
    const int64_t sofar = 600 * 5000 + 300 + QFileInfo(CLCache::IndexFilePath()).size();
    // 3000 KB are 3,072,000 bytes; the files so far take 3,000,300, so the padding is 71,700 bytes
    // less the size of the index.
    unindexed << addFile(QStringLiteral("padding.jpg"), int(3000 * 1024 - sofar), false);
    ASSERT_EQ(cache().CacheSizeKB(), 3000);

    // The limit of 1 gives 1024 KB, so 1976 KB are too much: 204 + 1976 = 2180, and 2180 div 5 =
    // 436. Entries 0 to 435 go and 164 stay.
    cache().TrimCache();

    // (1024 div 5 + 1976) div 5 = 436 of the oldest go, then every unindexed file.
    EXPECT_EQ(cache().Index(), indexed.mid(436));
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(exists(indexed.at(i)), i >= 436) << i;
    for (const QString& path : unindexed)
        EXPECT_FALSE(exists(path));
    EXPECT_TRUE(exists(CLCache::IndexFilePath()));
    EXPECT_EQ(CLCache(/*reload*/).Index(), indexed.mid(436));
    EXPECT_FALSE(frmProgress().isVisible());
}

TEST_F(Cache, TrimLimits)
{
    struct Case {
        const char* name;
        const char* cacheSize;
        int indexedFiles;
        int expectIndexed;
        bool expectUnindexedKept;
    };
    const Case cases[] = {
        {"large limit deletes nothing, not even unindexed files", "100", 5, 5, true},
        {"a single entry is never trimmed away", "0", 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the files and the saved index of the case before, which the new CLCache would
        // otherwise load.
        QDir(folder()).removeRecursively();
        CLCache fresh;
        WriteSysConfig(QStringLiteral("cache_size"), QLatin1String(c.cacheSize));
        QStringList paths;
        for (int i = 0; i < c.indexedFiles; ++i) {
            paths << writeBytes(folder() + QStringLiteral("%1.jpg").arg(i), QByteArray(40000, 'x'));
            fresh.Register(paths.last());
        }
        const QString manual = writeBytes(folder() + QStringLiteral("manual.jpg"), "x");
        fresh.TrimCache();
        EXPECT_EQ(fresh.Index().size(), c.expectIndexed);
        EXPECT_EQ(exists(manual), c.expectUnindexedKept);
        for (const QString& path : fresh.Index())
            EXPECT_TRUE(exists(path));
    }
}

TEST_F(Cache, TrimNeverDeletesOutsideTheCacheFolder)
{
    WriteSysConfig(QStringLiteral("cache_size"), QStringLiteral("0"));
    const QString outside = writeBytes(home() + QStringLiteral("fotos/importante.jpg"), QByteArray(50000, 'x'));
    // Registered first, the outside file is the oldest entry and so the first candidate for
    // deletion; it must keep both its file and its place in the index.
    cache().Register(outside);
    cache().Register(addFile(QStringLiteral("a.jpg"), 50000, false));
    // No file is written for this entry, so the trim also has to get past an indexed path with
    // nothing behind it.
    cache().Register(folder() + QStringLiteral("b.jpg"));
    cache().TrimCache();
    EXPECT_TRUE(exists(outside));
    EXPECT_TRUE(cache().IsIndexed(outside));
}

TEST_F(Cache, CacheSizeThatIsNoNumberFailsAfterClosingUp)
{
    WriteSysConfig(QStringLiteral("cache_size"), QStringLiteral("muito"));
    addFile(QStringLiteral("a.jpg"), 10);
    // The error must reach the caller, but only after the progress window is closed and the index
    // saved.
    EXPECT_THROW(cache().TrimCache(), AppError);
    EXPECT_FALSE(frmProgress().isVisible());
    EXPECT_TRUE(exists(CLCache::IndexFilePath())); // saved all the same
    EXPECT_TRUE(exists(folder() + QStringLiteral("a.jpg")));
}

TEST_F(Cache, PararStopsTrimmingAndSavesTheIndex)
{
    WriteSysConfig(QStringLiteral("cache_size"), QStringLiteral("0"));
    QStringList indexed;
    // 50 files of 20,000 bytes against a limit of 0 leave far more than three to delete, so the
    // trim is still busy when the button is pressed.
    for (int i = 0; i < 50; ++i)
        indexed << addFile(QStringLiteral("%1.jpg").arg(i, 3, 10, QLatin1Char('0')), 20000);
    const QString manual = addFile(QStringLiteral("manual.jpg"), 10, false);
    // "&Parar" pressed once three files are gone.
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [&] {
        // Files go oldest first, so once the third is missing the first two are gone as well.
        if (!exists(indexed.at(2))) {
            presser.stop();
            frmProgress().btnParar->click();
        }
    });
    // An interval of 0 fires each time events are processed. The exact count of three below holds
    // only if TrimCache lets events run after each deletion.
    presser.start(0);
    cache().TrimCache();
    // The request must be cleared again, or it would still be standing for whatever next looks at
    // the flag.
    EXPECT_FALSE(dm->StopRequested);
    EXPECT_EQ(cache().Index(), indexed.mid(3));
    EXPECT_TRUE(exists(manual)); // the integrity check did not run
    EXPECT_EQ(CLCache().Index(), indexed.mid(3));
    EXPECT_FALSE(frmProgress().isVisible());
}
