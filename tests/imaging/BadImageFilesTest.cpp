// Damaged, hostile and empty files: each is a failed load (or, for GIF, a
// swallowed one) that leaves the target as it was, without a crash, an exit
// or a huge allocation (the sanitiser build aborts on multi-gigabyte ones).
#include "ImageFileFixtures.h"
#include "imaging/JpegDecoder.h"
#include "imaging/TImageFunctions.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace image_fixtures;
using testing_support::writeHomeFile;

namespace {

void put16be(QByteArray& b, int at, int v)
{
    b[at] = char((v >> 8) & 0xFF);
    b[at + 1] = char(v & 0xFF);
}

void put32le(QByteArray& b, int at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A small JPEG whose frame header claims 65,500 x 65,500 pixels.
QByteArray hugeHeaderJpeg()
{
    QByteArray jpeg = JpegOf(16, 16);
    const qsizetype sof = jpeg.indexOf("\xFF\xC0");
    put16be(jpeg, int(sof) + 5, 65500);
    put16be(jpeg, int(sof) + 7, 65500);
    return jpeg;
}

// A progressive JPEG whose last scan is repeated 600 times.
QByteArray endlessScansJpeg()
{
    const QByteArray jpeg = ProgressiveJpegOf(16, 16);
    const qsizetype lastScan = jpeg.lastIndexOf("\xFF\xDA");
    const qsizetype end = jpeg.lastIndexOf("\xFF\xD9");
    const QByteArray scan = jpeg.mid(lastScan, end - lastScan);
    return jpeg.left(end) + scan.repeated(600) + jpeg.mid(end);
}

// A 24-bit bitmap header that promises 3000 x 2000 pixels with 100 bytes of data.
QByteArray lyingBmp(int bitCount, int width, int height)
{
    QByteArray bmp(54 + 100, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32le(bmp, 2, uint32_t(bmp.size()));
    put32le(bmp, 10, 54);
    put32le(bmp, 14, 40);
    put32le(bmp, 18, uint32_t(width));
    put32le(bmp, 22, uint32_t(height));
    bmp[26] = 1;
    bmp[28] = char(bitCount);
    return bmp;
}

Picture marker()
{
    Bitmap24 b(3, 2);
    b.fill(9, 8, 7);
    return Picture(std::move(b));
}

} // namespace

TEST(BadImageFiles, LoadFailsOrSwallowsAndKeepsTheTarget)
{
    const QByteArray jpeg = JpegOf(64, 48);
    const struct {
        const char* name;
        QByteArray bytes;
        bool result;
    } cases[] = {
        {"truncated.jpg", jpeg.left(jpeg.size() / 2), false},
        {"header-only.jpg", jpeg.left(jpeg.indexOf("\xFF\xDA")), false},
        {"huge.jpg", hugeHeaderJpeg(), false},
        {"endless-scans.jpg", endlessScansJpeg(), false},
        {"garbage.jpeg", QByteArray(5000, 'x'), false},
        {"empty.jpg", {}, false},
        {"empty.jpeg", {}, false},
        {"empty.bmp", {}, false},
        {"empty.wmf", {}, false},
        {"empty.gif", {}, true},
        {"empty.png", {}, true},
        {"empty.ico", {}, true},
        {"garbage.gif", QByteArray("GIF89a\x10\x00\x10\x00\xF7\x00\x00") + QByteArray(300, '\xAB'), true},
        {"huge.gif", QByteArray("GIF89a\xFF\xFF\xFF\xFF\x00\x00\x00", 13) + QByteArray(64, '\0'), true},
        {"lying24.bmp", lyingBmp(24, 3000, 2000), false},
        {"lying8.bmp", lyingBmp(8, 20000, 20000), false},
        {"huge.bmp", lyingBmp(24, 100000, 100000), false},
        {"bad-depth.bmp", lyingBmp(7, 2, 2), false},
        {"not-a-metafile.wmf", QByteArray("this is plain text, not a metafile\n").repeated(20), false},
        {"jpeg-inside.wmf", jpeg, false},
    };
    TImageFunctions f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p = marker();
        EXPECT_EQ(f.LoadImageFile(p, writeHomeFile(QString::fromLatin1(c.name), c.bytes)), c.result);
        EXPECT_TRUE(p.is24Bit() && p.bitmap() == marker().bitmap());
    }
}

TEST(BadImageFiles, OversizedJpegIsRefusedBeforeDecoding)
{
    const QByteArray jpeg = hugeHeaderJpeg();
    Bitmap24 out(2, 2);
    const JpegDecodeResult r = DecodeJpeg(reinterpret_cast<const uint8_t*>(jpeg.constData()),
                                          std::size_t(jpeg.size()), out);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.tooLarge);
    EXPECT_TRUE(out.isNull());
    // At one eighth the same header fits and is decoded (the data is short,
    // so it fails later, as damaged rather than too large).
    JpegDecodeOptions eighth;
    eighth.scaleEighths = 1;
    const JpegDecodeResult small = DecodeJpeg(reinterpret_cast<const uint8_t*>(jpeg.constData()),
                                              std::size_t(jpeg.size()), out, eighth);
    EXPECT_FALSE(small.ok);
    EXPECT_FALSE(small.tooLarge);
}

TEST(BadImageFiles, EditorLoadFailsAndKeepsTheBitmap)
{
    const QByteArray jpeg = JpegOf(64, 48);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"truncated.JPG", jpeg.left(jpeg.size() / 2)},
        {"huge.JPG", hugeHeaderJpeg()},
        {"empty.JPG", {}},
        {"empty.bmp", {}},
        {"lying.bmp", lyingBmp(24, 3000, 2000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap24 b = marker().bitmap();
        EXPECT_FALSE(LoadBitmapFile(b, writeHomeFile(QString::fromLatin1(c.name), c.bytes)));
        EXPECT_EQ(b, marker().bitmap());
    }
}
