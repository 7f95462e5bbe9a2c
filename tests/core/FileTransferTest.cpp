// Renames that never replace a file and copies that never leave a partial one.
#include "core/FileTransfer.h"
#include "support/TestHome.h"

#include <QDir>
#include <gtest/gtest.h>

using testing_support::home;
using testing_support::readHomeFile;
using testing_support::writeHomeFile;

// Each refused rename is followed by a look at the files themselves, since a return of false alone
// would not show that both were left as they were.
TEST(RenameNoReplace, RenamesOnlyOntoAFreeName)
{
    const QString a = writeHomeFile(QStringLiteral("a.jpg"), "aaa");
    const QString b = writeHomeFile(QStringLiteral("b.jpg"), "bbb");
    EXPECT_FALSE(RenameNoReplace(a, b));
    EXPECT_EQ(readHomeFile(QStringLiteral("a.jpg")), QByteArray("aaa"));
    EXPECT_EQ(readHomeFile(QStringLiteral("b.jpg")), QByteArray("bbb"));

    // From here on a.jpg is gone, and the missing-file case below depends on that.
    EXPECT_TRUE(RenameNoReplace(a, home() + QStringLiteral("c.jpg")));
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_EQ(readHomeFile(QStringLiteral("c.jpg")), QByteArray("aaa"));

    EXPECT_TRUE(RenameNoReplace(b, b)) << "the same name is already done";
    EXPECT_FALSE(RenameNoReplace(a, home() + QStringLiteral("d.jpg"))) << "a missing file";
    // The folder "sem" does not exist, so the rename must fail and leave b.jpg in its place with
    // its bytes.
    EXPECT_FALSE(RenameNoReplace(b, home() + QStringLiteral("sem/pasta.jpg")));
    EXPECT_EQ(readHomeFile(QStringLiteral("b.jpg")), QByteArray("bbb"));
}

TEST(CopyFileSafely, CopiesAndReplacesWholeOrNotAtAll)
{
    // 3 << 20 is 3,145,728 bytes; with "end" the file has 3,145,731, so a copy cut at a round
    // block size would lose the tail and differ.
    const QString source = writeHomeFile(QStringLiteral("src/a.jpg"), QByteArray(3 << 20, 'x') + "end");
    const QString target = home() + QStringLiteral("dst/a.jpg");
    QDir().mkpath(home() + QStringLiteral("dst"));
    ASSERT_TRUE(CopyFileSafely(source, target));
    EXPECT_EQ(readHomeFile(QStringLiteral("dst/a.jpg")), readHomeFile(QStringLiteral("src/a.jpg")));

    writeHomeFile(QStringLiteral("dst/b.jpg"), "old");
    ASSERT_TRUE(CopyFileSafely(source, home() + QStringLiteral("dst/b.jpg")));
    EXPECT_EQ(readHomeFile(QStringLiteral("dst/b.jpg")), readHomeFile(QStringLiteral("src/a.jpg")));

    // The old contents must outlive a copy whose source cannot be read.
    writeHomeFile(QStringLiteral("dst/c.jpg"), "keep");
    QString error;
    EXPECT_FALSE(CopyFileSafely(home() + QStringLiteral("src/missing.jpg"), home() + QStringLiteral("dst/c.jpg"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readHomeFile(QStringLiteral("dst/c.jpg")), QByteArray("keep"));
    // The three are a.jpg, b.jpg and c.jpg; QDir::Hidden also counts a leftover whose name starts
    // with a dot.
    EXPECT_EQ(QDir(home() + QStringLiteral("dst")).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no temporary file left";
}
