// Writes over user data: whole or not at all, and none when the file already
// holds the bytes (its inode shows whether it was replaced).
#include "core/SafeWrite.h"
#include "support/TestHome.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testing_support::home;
using testing_support::readHomeFile;
using testing_support::writeHomeFile;

namespace {
ino_t inodeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}
} // namespace

TEST(WriteFileSafely, ReplacesOnlyWhatChanges)
{
    const QString path = writeHomeFile(QStringLiteral("lista.txt"), "a\r\nb\r\n");
    const ino_t before = inodeOf(path);
    ASSERT_TRUE(WriteFileSafely(path, "a\r\nb\r\n", false).ok);
    EXPECT_EQ(inodeOf(path), before) << "the same bytes are not written again";

    ASSERT_TRUE(WriteFileSafely(path, "a\r\nc\r\n", false).ok) << "same size, other bytes";
    EXPECT_EQ(readHomeFile(QStringLiteral("lista.txt")), QByteArray("a\r\nc\r\n"));
    EXPECT_NE(inodeOf(path), before);

    const QString empty = home() + QStringLiteral("vazio.txt");
    ASSERT_TRUE(WriteFileSafely(empty, QByteArray()).ok) << "a missing file is made even when empty";
    EXPECT_TRUE(QFile::exists(empty));

    EXPECT_FALSE(WriteFileSafely(home() + QStringLiteral("sem/pasta.txt"), "x").ok);
}
