/*
 * Runs CLFileFind over small folder trees built under the test home and checks the line-separated
 * text lists that a walk leaves behind. Find fills FileList, SizeList and FolderList, and the
 * SetOnFile callback reads the current entry from the finder's own fields while the walk is
 * running. Directory order can vary, so lists of several files are sorted before comparing, and
 * folder order is checked only where one folder lies inside another.
 */
#include "core/CLFileFind.h"
#include "core/TextCodec.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testing_support::home;
using testing_support::writeHomeFile;

namespace {

// Works on a copy: files must keep the order of the walk, because sizes is matched to it by index.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

TEST(CLFileFind, ListsFilesSizesAndFoldersDeepestFirst)
{
    writeHomeFile(QStringLiteral("root/a.jpg"), "12345");
    writeHomeFile(QStringLiteral("root/S1/b.jpg"), "1");
    writeHomeFile(QStringLiteral("root/S1/S2/c.jpg"), "123");
    QDir().mkpath(home() + QStringLiteral("root/Empty"));
    const QString root = home() + QStringLiteral("root");

    CLFileFind finder;
    QStringList seen;
    finder.SetOnFile([&] {
        // The date differs from run to run, so only its presence is recorded: a.jpg with its five
        // bytes gives "a.jpg|5|date".
        seen << finder.CurrentPath + QLatin1Char('|') + finder.CurrentSize + QLatin1Char('|')
                    + (finder.CurrentDate.isEmpty() ? QString() : QStringLiteral("date"));
    });
    finder.Find(root); // without the trailing "/": the walk adds it

    const QStringList files = SplitLines(finder.FileList);
    EXPECT_TRUE(finder.FileList.endsWith(QStringLiteral("\r\n")));
    EXPECT_EQ(sorted(files), QStringList({root + "/S1/S2/c.jpg", root + "/S1/b.jpg", root + "/a.jpg"}));
    // SizeList is parallel to FileList.
    const QStringList sizes = SplitLines(finder.SizeList);
    ASSERT_EQ(sizes.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sizes[i].toLongLong(), QFileInfo(files[i]).size());
    EXPECT_EQ(sorted(seen), QStringList({root + "/S1/S2/c.jpg|3|date", root + "/S1/b.jpg|1|date",
                                         root + "/a.jpg|5|date"}));

    const QStringList folders = SplitLines(finder.FolderList);
    ASSERT_EQ(folders.size(), 3);
    // A subfolder is listed before its parent; Empty may stand anywhere.
    EXPECT_LT(folders.indexOf(root + "/S1/S2"), folders.indexOf(root + "/S1"));
    EXPECT_TRUE(folders.contains(root + "/Empty"));

    // Find empties the file lists but keeps adding to FolderList.
    finder.Find(root + "/S1/");
    EXPECT_EQ(sorted(SplitLines(finder.FileList)), QStringList({root + "/S1/S2/c.jpg", root + "/S1/b.jpg"}));
    // The first walk left three folders. The second adds S1/S2 but not its starting folder S1, so
    // 3 + 1 = 4.
    EXPECT_EQ(SplitLines(finder.FolderList).size(), 4);
}

TEST(CLFileFind, SkipsDotNamesDevicesAndLinksToFolders)
{
    writeHomeFile(QStringLiteral("root/photo.jpg"), "p");
    writeHomeFile(QStringLiteral("root/.jpg"), "hidden");
    writeHomeFile(QStringLiteral("root/.thumbs/inner.jpg"), "hidden");
    writeHomeFile(QStringLiteral("outside/far.jpg"), "far");
    const QString root = home() + QStringLiteral("root/");
    // A link to a file counts as that file; a link to a folder and a dangling
    // link are not followed.
    ASSERT_TRUE(QFile::link(root + "photo.jpg", root + "alias.jpg"));
    ASSERT_TRUE(QFile::link(home() + "outside", root + "elsewhere"));
    ASSERT_TRUE(QFile::link(root + "gone.jpg", root + "dangling.jpg"));
    // The pipe has a .jpg name but is no regular file. Opening one to read can block until
    // something writes to it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(root + "pipe.jpg").constData(), 0600), 0);

    CLFileFind finder;
    finder.Find(root);
    EXPECT_EQ(sorted(SplitLines(finder.FileList)), QStringList({root + "alias.jpg", root + "photo.jpg"}));
    // Neither .thumbs nor the linked folder may be listed, even though both exist.
    EXPECT_TRUE(finder.FolderList.isEmpty());
}

TEST(CLFileFind, LinkLoopIsWalkedOnce)
{
    writeHomeFile(QStringLiteral("root/sub/deep.jpg"), "d");
    const QString root = home() + QStringLiteral("root/");
    // sub/back points at root: following it would never end.
    ASSERT_TRUE(QFile::link(root, root + "sub/back"));
    // A second way into sub: if it were followed, deep.jpg would be listed twice.
    ASSERT_TRUE(QFile::link(root + "sub", root + "again"));

    CLFileFind finder;
    finder.Find(root);
    EXPECT_EQ(SplitLines(finder.FileList), QStringList({root + "sub/deep.jpg"}));
    EXPECT_EQ(SplitLines(finder.FolderList), QStringList({root + "sub"}));
}

TEST(CLFileFind, StopEndsTheWalkAfterTheCurrentEntry)
{
    for (int i = 0; i < 5; ++i)
        writeHomeFile(QStringLiteral("root/f%1.jpg").arg(i), "x");
    writeHomeFile(QStringLiteral("root/sub/g.jpg"), "x");

    CLFileFind finder;
    int calls = 0;
    finder.SetOnFile([&] {
        // Stop is set from inside the callback, during the second file. That file still counts, so
        // FileList ends with two of the six files, whichever the walk meets first.
        if (++calls == 2)
            finder.Stop = true;
    });
    finder.Find(home() + QStringLiteral("root/"));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(SplitLines(finder.FileList).size(), 2);
}

TEST(CLFileFind, UnreadableOrMissingFolderYieldsNothing)
{
    CLFileFind finder;
    finder.Find(home() + QStringLiteral("does-not-exist/"));
    EXPECT_TRUE(finder.FileList.isEmpty());
    EXPECT_TRUE(finder.FolderList.isEmpty());
}
