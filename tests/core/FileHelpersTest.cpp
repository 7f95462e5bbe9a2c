/*
 * Checks the helpers for paths, folders, drives and file attributes, mostly against real files in
 * the test home. Modification times are set explicitly so that the day and the packed stamp have
 * known values. Missing files must give fixed fallback values rather than an error.
 */
#include "core/FileHelpers.h"
#include "support/TestHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

using testing_support::home;
using testing_support::writeHomeFile;

namespace {

void setModified(const QString& path, const QDateTime& when)
{
    struct utimbuf times {};
    times.actime = times.modtime = static_cast<time_t>(when.toSecsSinceEpoch());
    // A failed ASSERT leaves only this helper; the calling test records the failure and goes on.
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

} // namespace

TEST(FileHelpers, ParentFolder)
{
    // A trailing slash adds no level, so "/a/b/" and "/a/b" share a parent. The root is its own
    // parent and a name without a slash comes back unchanged, so a loop that climbs must stop once
    // the path no longer changes.
    const struct {
        const char* path;
        const char* parent;
    } cases[] = {
        {"/a/b/", "/a/"},
        {"/a/b", "/a/"},
        {"/a/", "/"},
        {"/a", "/"},
        {"/", "/"},
        {"//server/share/photos/", "//server/share/"},
        {"name", "name"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ParentFolder(QString::fromUtf8(c.path)), QString::fromUtf8(c.parent));
    }
}

TEST(FileHelpers, ForceFoldersCreatesMissingParentsAndAcceptsExistingFolders)
{
    const QString deep = home() + QStringLiteral("x/y/z/");
    EXPECT_TRUE(ForceFolders(deep));
    EXPECT_TRUE(QDir(deep).exists());

    // An existing folder: nothing created, nothing touched.
    writeHomeFile(QStringLiteral("x/y/z/keep.txt"), "k");
    EXPECT_TRUE(ForceFolders(deep));
    EXPECT_TRUE(QFile::exists(deep + QStringLiteral("keep.txt")));

    // A file in the way cannot become a folder.
    const QString file = writeHomeFile(QStringLiteral("plain"), "p");
    EXPECT_FALSE(ForceFolders(file + QStringLiteral("/sub/")));
}

TEST(FileHelpers, DriveListStartsAtTheRootAndListsOnlyFolders)
{
    const QStringList drives = DriveList().split(QStringLiteral("\r\n"));
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(drives.first(), QStringLiteral("/"));
    // The entries after "/" depend on the machine, so the loop checks rules instead of names.
    for (const QString& d : drives) {
        SCOPED_TRACE(d.toStdString());
        EXPECT_TRUE(d.endsWith(QLatin1Char('/')));
        EXPECT_TRUE(QFileInfo(d).isDir());
        EXPECT_FALSE(d.startsWith(QLatin1String("/proc/")) || d.startsWith(QLatin1String("/sys/"))
                     || d.startsWith(QLatin1String("/dev/")));
        EXPECT_EQ(drives.count(d), 1);
    }
}

TEST(FileHelpers, DatesStampsAndSizes)
{
    const QString path = writeHomeFile(QStringLiteral("f.jpg"), QByteArray(1234, 'x'));
    const QDateTime when(QDate(2021, 7, 14), QTime(13, 45, 31)); // local time
    setModified(path, when);

    EXPECT_EQ(FileDay(path), QDate(2021, 7, 14));
    EXPECT_EQ(FileSizeOf(path), 1234);
    // The date and time are packed into 32 bits: years since 1980 (2021 - 1980 = 41), month, day,
    // hour, minute and seconds halved. 31 seconds become 15, so times one second apart can share a
    // stamp.
    const uint32_t expected = (41u << 25) | (7u << 21) | (14u << 16) | (13u << 11) | (45u << 5) | 15u;
    EXPECT_EQ(FileStampOf(path), expected);

    // A folder has a date and a stamp too; one trailing "/" is ignored.
    QDir().mkpath(home() + QStringLiteral("d"));
    setModified(home() + QStringLiteral("d"), when);
    EXPECT_EQ(FileDay(home() + QStringLiteral("d/")), QDate(2021, 7, 14));
    EXPECT_EQ(FileStampOf(home() + QStringLiteral("d/")), expected);
    EXPECT_EQ(FileSizeOf(home() + QStringLiteral("d/")), 0);

    const QString missing = home() + QStringLiteral("missing.jpg");
    // The fallback is a valid QDate, so isValid() does not reveal a missing file.
    EXPECT_EQ(FileDay(missing), QDate(1899, 12, 30));
    EXPECT_EQ(FileSizeOf(missing), 0);
    EXPECT_EQ(FileStampOf(missing), 0u);
}

TEST(FileHelpers, FileSizeOfDoesNotWrapPastFourGigabytes)
{
    // A sparse file: 5 GiB of size, no disk space used.
    const QString path = writeHomeFile(QStringLiteral("video.avi"), {});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // 5 GiB kept in 32 bits would wrap to 1 GiB. The LL is needed because 5 << 30 does not fit an
    // int.
    ASSERT_TRUE(f.resize(5LL << 30));
    f.close();
    EXPECT_EQ(FileSizeOf(path), 5LL << 30);
}
