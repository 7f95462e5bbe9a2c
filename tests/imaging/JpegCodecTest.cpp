/*
 * Runs JPEG files held in memory through DecodeJpeg and checks size and pixels, with JpegEncoder,
 * Qt or libjpeg as the writer. Since JPEG is lossy, pixel checks allow a small difference, while
 * sizes and quantisation tables must match exactly. The tests are independent of each other and
 * take most of their input from the fixtures.
 */
#include "ImageFileFixtures.h"
#include "imaging/JpegDecoder.h"
#include "imaging/JpegEncoder.h"

#include <QBuffer>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <jpeglib.h>

using namespace image_fixtures;

namespace {

JpegDecodeResult decode(const QByteArray& jpeg, Bitmap24& out, const JpegDecodeOptions& options = {})
{
    return DecodeJpeg(reinterpret_cast<const uint8_t*>(jpeg.constData()), std::size_t(jpeg.size()), out, options);
}

// Largest channel difference between two pictures of the same size.
int maxDifference(const Bitmap24& a, const Bitmap24& b)
{
    // Loops over the size of a, so b must be at least as large; row padding is left out. An empty
    // a gives 0.
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width() * 3; ++x)
            worst = std::max(worst, std::abs(int(a.row(y)[x]) - int(b.row(y)[x])));
    return worst;
}

} // namespace

TEST(JpegCodec, RoundTripKeepsChannelOrderAndPadding)
{
    // A flat colour survives JPEG almost exactly, so a swapped red and blue
    // would show; width 13 leaves a padded row.
    Bitmap24 flat(13, 9);
    // The order is blue, green, red. Swapping red and blue would give a difference of 200 - 30 =
    // 170, far above the 2 allowed below.
    flat.fill(200, 100, 30);
    JpegEncoder encoder;
    encoder.setQuality(95);
    QByteArray jpeg;
    ASSERT_TRUE(encoder.encode(flat, jpeg));
    Bitmap24 back;
    ASSERT_TRUE(decode(jpeg, back).ok);
    // The sizes are asserted before the pixels because maxDifference relies on them being equal.
    ASSERT_EQ(back.width(), 13);
    ASSERT_EQ(back.height(), 9);
    EXPECT_LE(maxDifference(back, flat), 2);
    // 13 pixels use bytes 0 to 38, so byte 39 is the first one of the padding.
    for (int y = 0; y < back.height(); ++y)
        EXPECT_EQ(back.row(y)[39], 0) << "padding of row " << y;
}

TEST(JpegCodec, ScaledDecoding)
{
    // Both sides divide by 8, into 25 and 15, so each scale in eighths gives a whole size and
    // rounding plays no part.
    const QByteArray jpeg = JpegOf(200, 120);
    const struct {
        int scale, atLeastWidth, atLeastHeight, width, height;
    } cases[] = {
        {8, 0, 0, 200, 120},
        {4, 0, 0, 100, 60},   // half scale (thumbnails)
        {1, 0, 0, 25, 15},
        {8, 110, 110, 200, 120}, // no smaller scale reaches 110 high
        {8, 50, 30, 50, 30},     // 2/8
        {8, 51, 30, 75, 45},     // 3/8
        {8, 1, 1, 25, 15},       // 1/8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.atLeastWidth << "x" << c.atLeastHeight);
        JpegDecodeOptions options;
        // The rows with a minimum size ask for scale 8 and still expect less: the smallest scale
        // that meets both minimums is used. For 51 x 30, 2/8 is only 50 wide, so 3/8 gives 75 x
        // 45; for 110 high, 7/8 gives only 105.
        options.scaleEighths = c.scale;
        options.atLeastWidth = c.atLeastWidth;
        options.atLeastHeight = c.atLeastHeight;
        Bitmap24 out;
        ASSERT_TRUE(decode(jpeg, out, options).ok);
        EXPECT_EQ(out.width(), c.width);
        EXPECT_EQ(out.height(), c.height);
    }
}

TEST(JpegCodec, FastDctStaysCloseToTheAccurateOne)
{
    // Both decodes read the same bytes, so encoding loss cancels out and only the two transforms
    // are compared.
    const QByteArray jpeg = JpegOf(64, 64, 95);
    Bitmap24 accurate, fast;
    ASSERT_TRUE(decode(jpeg, accurate).ok);
    JpegDecodeOptions options;
    options.fastDct = true;
    ASSERT_TRUE(decode(jpeg, fast, options).ok);
    EXPECT_LE(maxDifference(accurate, fast), 12);
}

TEST(JpegCodec, ProgressiveGreyAndReusedEncoder)
{
    // The same bitmap receives every decode in this test, so it must also take on a new size each
    // time.
    Bitmap24 out;
    ASSERT_TRUE(decode(ProgressiveJpegOf(40, 30), out).ok);
    EXPECT_EQ(out.width(), 40);

    // Qt writes a one-channel JPEG for a grey image; it comes out as 24 bits.
    QImage grey(8, 8, QImage::Format_Grayscale8);
    grey.fill(77);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(grey.save(&buffer, "JPEG", 100));
    }
    // The inner block has closed the buffer by now, so bytes holds the complete file.
    ASSERT_TRUE(decode(bytes, out).ok);
    EXPECT_NEAR(out.row(3)[0], 77, 1);
    EXPECT_EQ(out.row(3)[0], out.row(3)[2]);

    // One encoder, several pictures and qualities: nothing carries over.
    JpegEncoder encoder;
    // The widths differ too: 20 + 10 = 30 at quality 100 and 20 + 6 = 26 at 60. Tables or a size
    // left from the first picture would fail the second round.
    for (int quality : {100, 60}) {
        encoder.setQuality(quality);
        QByteArray jpeg;
        ASSERT_TRUE(encoder.encode(Gradient(20 + quality / 10, 10), jpeg));
        EXPECT_EQ(QuantTablesOf(jpeg), QuantTablesForQuality(quality));
        ASSERT_TRUE(decode(jpeg, out).ok);
        EXPECT_EQ(out.width(), 20 + quality / 10);
    }
    QByteArray none;
    // An empty bitmap is refused through the return value.
    EXPECT_FALSE(encoder.encode(Bitmap24(), none));
}

TEST(JpegCodec, AdobeCmykComesOutAsRgb)
{
    // Inverted CMYK as Adobe applications store it: stored C = 255 means no
    // cyan ink. No cyan, full magenta and yellow, no black: red.
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = 8;
    cinfo.image_height = 8;
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    // For JCS_CMYK the defaults keep the four channels unconverted and switch on libjpeg's Adobe
    // marker, so no separate call is needed.
    jpeg_set_defaults(&cinfo);
    // At quality 100 every quantiser is 1, which leaves little more than rounding error and allows
    // the tight limits below.
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    unsigned char row[8 * 4];
    for (int x = 0; x < 8; ++x) {
        row[x * 4 + 0] = 255;
        row[x * 4 + 1] = 0;
        row[x * 4 + 2] = 0;
        row[x * 4 + 3] = 255;
    }
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW r = row;
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    const QByteArray jpeg(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);

    Bitmap24 out;
    ASSERT_TRUE(decode(jpeg, out).ok);
    // Pixel (4, 4). Were the stored values taken as ink amounts, the full black channel would make
    // it dark and the check on red would fail.
    const uint8_t* p = out.row(4) + 4 * 3;
    EXPECT_LE(p[0], 3);   // blue
    EXPECT_LE(p[1], 3);   // green
    EXPECT_GE(p[2], 252); // red
}
