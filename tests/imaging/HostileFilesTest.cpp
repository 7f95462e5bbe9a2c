// Files a fuzzing run of the readers found: each is refused (or read) without
// allocating what its data cannot fill, without minutes of work and without
// leaking; the sanitizer build stops on any undefined behaviour.
#include "ImageFileFixtures.h"
#include "imaging/GifFile.h"
#include "imaging/ImageLimits.h"
#include "imaging/JpegDecoder.h"
#include "imaging/WindowsBitmap.h"
#include "imaging/WmfFile.h"
#include "support/AllocationMeter.h"
#include "support/TestHome.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

using testing_support::peakAllocationOf;

namespace {

constexpr std::size_t kMiB = 1 << 20;

QString hostilePath(const char* name)
{
    return testing_support::sourceDir() + QStringLiteral("/tests/fixtures/hostile/") + QLatin1String(name);
}

QByteArray hostile(const char* name)
{
    QFile file(hostilePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

JpegDecodeResult decode(const QByteArray& data, int scaleEighths, Bitmap24& out)
{
    JpegDecodeOptions options;
    options.scaleEighths = scaleEighths;
    return DecodeJpeg(reinterpret_cast<const uint8_t*>(data.constData()), std::size_t(data.size()), out, options);
}

// A 200 x 2 RLE8 bitmap: a row of red then blue runs, then a row of red.
QByteArray rle8Bmp()
{
    const QByteArray runs("\xC8\x01\x00\x00" // bottom row: 200 x colour 1, end of line
                          "\x64\x01\x64\x02\x00\x01", // top row: 100 x 1, 100 x 2, end of bitmap
                          10);
    QByteArray bmp(14 + 40 + 3 * 4, '\0');
    const auto put32 = [&bmp](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, uint32_t(bmp.size() + runs.size()));
    put32(10, uint32_t(bmp.size()));
    put32(14, 40);
    put32(18, 200);
    put32(22, 2);
    bmp[26] = 1;
    bmp[28] = 8;
    put32(30, 1); // RLE8
    put32(34, uint32_t(runs.size()));
    put32(46, 3); // colours used
    put32(54 + 4, 0x00FF0000); // colour 1: red (blue, green, red, 0)
    put32(54 + 8, 0x000000FF); // colour 2: blue
    return bmp + runs;
}

} // namespace

TEST(HostileFiles, JpegFilesAreRefusedWithoutLargeAllocations)
{
    for (const char* name : {"jpeg-arith-bomb-108B.jpg", "jpeg-oom-fuzzer-found-412B.jpg", "jpeg-truncated-arith-loads.jpg"}) {
        const QByteArray data = hostile(name);
        ASSERT_FALSE(data.isEmpty()) << name;
        for (int scale : {1, 8}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(scale) + "/8");
            Bitmap24 out(2, 2);
            bool ok = true;
            const std::size_t peak = peakAllocationOf([&] { ok = decode(data, scale, out).ok; });
            EXPECT_FALSE(ok);
            EXPECT_TRUE(out.isNull());
            EXPECT_LT(peak, 16 * kMiB);
        }
    }
}

// What the limits must keep: arithmetic-coded photos load, progressive or
// not; cut short they fail, with or without an end marker after the cut.
TEST(HostileFiles, ArithmeticCodedPhotosLoadWholeAndFailCut)
{
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "sequential");
        const QByteArray whole = image_fixtures::LibjpegJpegOf(160, 120, progressive, true);
        const QByteArray reference = image_fixtures::LibjpegJpegOf(160, 120, progressive, false);
        Bitmap24 ours, huffman;
        ASSERT_TRUE(decode(whole, 8, ours).ok);
        ASSERT_TRUE(decode(reference, 8, huffman).ok);
        EXPECT_EQ(ours, huffman); // the same coefficients, coded two ways
        const QByteArray cut = whole.left(whole.size() * 2 / 3);
        EXPECT_FALSE(decode(cut, 8, ours).ok);
        EXPECT_FALSE(decode(cut + QByteArray("\xFF\xD9", 2), 8, ours).ok);
        EXPECT_FALSE(decode(cut + QByteArray("\xFF\xD9", 2), 1, ours).ok);
    }
}

TEST(HostileFiles, BitmapAndGifThatCannotFillTheirPictureAreRefused)
{
    for (const char* name : {"bmp-63B-rle8-4102x61449.bmp", "bmp-rle8-16000x16000-1KB.bmp"}) {
        SCOPED_TRACE(name);
        Picture picture;
        bool ok = true;
        const std::size_t peak = peakAllocationOf([&] { ok = DecodeWindowsBitmap(hostile(name), picture); });
        EXPECT_FALSE(ok);
        EXPECT_LT(peak, 4 * kMiB);
    }
    Bitmap24 frame;
    bool ok = true;
    const std::size_t peak =
        peakAllocationOf([&] { ok = DecodeGifFirstFrame(hostile("gif-28B-decodes-17920x14085-3.4GB.gif"), frame); });
    EXPECT_FALSE(ok);
    EXPECT_LT(peak, 4 * kMiB);
    // Ordinary files still read, run-length coded ones included.
    EXPECT_TRUE(DecodeGifFirstFrame(image_fixtures::TwoFrameGif(), frame));
    EXPECT_EQ(frame.width(), 3);
    Picture picture;
    ASSERT_TRUE(DecodeWindowsBitmap(rle8Bmp(), picture));
    EXPECT_EQ(picture.width(), 200);
    EXPECT_EQ(picture.toQImage().pixel(199, 0), qRgb(0, 0, 255));
    EXPECT_EQ(picture.toQImage().pixel(0, 1), qRgb(255, 0, 0));
}

TEST(HostileFiles, MetafilesAreDrawnWithinTheirBudgetAndLeakNothing)
{
    Bitmap24 out;
    QString error;
    // A thick pen, and one whose width is negative (drawn at its size).
    for (const char* name : {"wmf-126B-thick-pen-85s.wmf", "fuzz-wmf-negative-pen-width.wmf"}) {
        EXPECT_FALSE(RenderWmfFile(hostilePath(name), out, &error)) << name;
        EXPECT_EQ(error, QStringLiteral("Metafile too costly to draw")) << name;
    }

    // A 4000 x 3000 drawing: its surface (48 MB) is freed with the player.
    const QString big = hostilePath("wmf-leak-48MB-per-load.wmf");
    ASSERT_TRUE(RenderWmfFile(big, out));
    out = Bitmap24();
    const std::size_t before = testing_support::allocatedBytes();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(RenderWmfFile(big, out));
        EXPECT_EQ(out.width(), 4000);
        out = Bitmap24();
    }
    EXPECT_LT(testing_support::allocatedBytes(), before + 4 * kMiB); // 48 MB a load before
    // An ordinary drawing is unchanged.
    ASSERT_TRUE(RenderWmfFile(testing_support::writeHomeFile(QStringLiteral("red.wmf"), image_fixtures::RedRectangleWmf()), out));
    EXPECT_EQ(out.width(), 40);
}

// Found by the fuzz targets: a PNG whose few compressed bytes declare a huge
// picture, and a metafile of a few bytes declaring a third of a gigapixel.
TEST(HostileFiles, PngAndMetafilePicturesAreHeldToTheirData)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    EXPECT_TRUE(PngDataCanFill(png));
    QByteArray huge = png;
    for (int at : {16, 20}) { // IHDR width and height: 40000 x 40000
        huge[at + 2] = char(0x9C);
        huge[at + 3] = char(0x40);
    }
    EXPECT_FALSE(PngDataCanFill(huge));
    EXPECT_TRUE(PngDataCanFill(QByteArray("not a PNG at all")));

    // The leak fixture's frame (4000 x 3000 at 96 dpi) doubled: 48 megapixels
    // from 80 bytes.
    QByteArray wmf = hostile("wmf-leak-48MB-per-load.wmf");
    const auto put16 = [&wmf](int at, int v) {
        wmf[at] = char(v & 0xFF);
        wmf[at + 1] = char((v >> 8) & 0xFF);
    };
    put16(10, 8000); // placeable frame's right and bottom
    put16(12, 6000);
    int checksum = 0; // of the ten words before it
    for (int at = 0; at < 20; at += 2)
        checksum ^= uchar(wmf[at]) | uchar(wmf[at + 1]) << 8;
    put16(20, checksum);
    Bitmap24 out;
    QString error;
    EXPECT_FALSE(RenderWmfBytes(wmf, out, &error));
    EXPECT_EQ(error, QStringLiteral("Metafile picture size out of range"));
}

// What the fuzz targets found after the first fixes, each refused (or drawn
// small) without a large allocation; the sanitizers stop on undefined
// behaviour (an IHDR size whose row arithmetic overflowed).
TEST(HostileFiles, FuzzFindingsAreRefusedOrStaySmall)
{
    const auto small = [](const std::function<void()>& work) { return peakAllocationOf(work) < 64 * kMiB; };
    Bitmap24 out;
    bool ok = true;
    EXPECT_TRUE(small([&] { ok = DecodeGifFirstFrame(hostile("fuzz-gif-empty-frame-far-offset.gif"), out); }));
    EXPECT_FALSE(ok);
    for (const char* png : {"fuzz-png-rows-without-data.png", "fuzz-png-size-overflow.png"})
        EXPECT_FALSE(PngDataCanFill(hostile(png))) << png;
    QString error;
    EXPECT_FALSE(RenderWmfBytes(hostile("fuzz-wmf-record-larger-than-file.wmf"), out, &error));
    EXPECT_EQ(error, QStringLiteral("Not a metafile"));
    EXPECT_TRUE(small([&] { ok = RenderWmfBytes(hostile("fuzz-wmf-huge-picture.wmf"), out, &error); }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, QStringLiteral("Metafile picture size out of range"));
    // An empty placeable frame: the drawn extent is used instead of an
    // endless scale.
    EXPECT_TRUE(small([&] { RenderWmfBytes(hostile("fuzz-wmf-empty-frame.wmf"), out); }));
}
