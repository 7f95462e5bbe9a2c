#include "imaging/Bitmap24.h"
#include "imaging/PictureMemory.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

// Blocks below and above the size that is mapped on its own: each byte can be
// written and read back, copies and moves keep the pixels, and a block let go
// leaves the rest untouched.
TEST(PictureMemory, SmallAndLargeBlocksHoldTheirBytes)
{
    for (const std::size_t bytes : {std::size_t(1), std::size_t(100'000), std::size_t(2) << 20, (std::size_t(9) << 20) + 7}) {
        SCOPED_TRACE(bytes);
        PictureBytes block = AllocatePictureBytes(bytes);
        ASSERT_TRUE(block);
        std::memset(block.get(), 0x5A, bytes);
        EXPECT_EQ(block[0], 0x5A);
        EXPECT_EQ(block[bytes - 1], 0x5A);
    }
    // 2,400 x 1,000 pixels: 7.2 MB.
    Bitmap24 large(2400, 1000);
    EXPECT_EQ(large.row(999)[2400 * 3 - 1], 0); // zeroed
    large.fill(1, 2, 3);
    Bitmap24 copy = large;
    EXPECT_EQ(copy, large);
    Bitmap24 moved = std::move(copy);
    EXPECT_EQ(moved, large);
    moved.row(500)[9] = 200;
    EXPECT_NE(moved, large);
    large = Bitmap24();
    EXPECT_EQ(moved.row(999)[2400 * 3 - 1], 3);
}

TEST(PictureMemory, ReadsAWholeFileOrNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QByteArray large(3 << 20, '\0');
    for (int i = 0; i < large.size(); ++i)
        large[i] = char(i * 7 + i / 4096);
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {{"small.jpg", QByteArray("\xFF\xD8 a few bytes")}, {"large.jpg", large}, {"empty.jpg", QByteArray()}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        QFile out(folder.filePath(QLatin1String(file.name)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.bytes);
        out.close();
        const WholeFile read = ReadWholeFile(out.fileName());
        ASSERT_EQ(read.size, std::size_t(file.bytes.size()));
        EXPECT_TRUE(read.isEmpty() || std::memcmp(read.data.get(), file.bytes.constData(), read.size) == 0);
    }
    EXPECT_TRUE(ReadWholeFile(folder.filePath(QStringLiteral("missing.jpg"))).isEmpty());
    EXPECT_TRUE(ReadWholeFile(folder.path()).isEmpty()); // a folder

    // One buffer for file after file: the large one, a small one in its
    // memory, then nothing.
    WholeFile reused;
    ASSERT_TRUE(ReadWholeFileInto(folder.filePath(QStringLiteral("large.jpg")), reused));
    const uint8_t* memory = reused.data.get();
    ASSERT_TRUE(ReadWholeFileInto(folder.filePath(QStringLiteral("small.jpg")), reused));
    EXPECT_EQ(reused.data.get(), memory);
    ASSERT_EQ(reused.size, std::size_t(files[0].bytes.size()));
    EXPECT_EQ(std::memcmp(reused.data.get(), files[0].bytes.constData(), reused.size), 0);
    EXPECT_FALSE(ReadWholeFileInto(folder.filePath(QStringLiteral("missing.jpg")), reused));
    EXPECT_TRUE(reused.isEmpty());
}
