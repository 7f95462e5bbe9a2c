/*
 * Checks turning and mirroring of 24-bit bitmaps: exact quarter turns, flips, and rotation by a
 * free angle about the centre. Quarter turns are first proved pixel by pixel, and later tests use
 * Rotate90 and FlipCopy as the yardstick for the in-place and free-angle versions. The two
 * families turn in opposite directions: 90 is counter-clockwise for Rotate90 and clockwise for
 * RotateArbitrary. Refused input must raise an AppError with a fixed text and leave the
 * destination alone.
 */
#include "ImagingTestUtil.h"
#include "core/AppError.h"
#include "imaging/Picture.h"
#include "imaging/Rotate.h"

#include <gtest/gtest.h>

using imaging_test::Noise;
using imaging_test::PixelAt;
using imaging_test::Rgb;

namespace {

// Throws the AppError the call should throw, with exactly this text.
template <class Call>
void expectError(Call&& call, const char* text)
{
    // Only AppError is caught; another exception type leaves the helper and fails the test by
    // itself. The text is compared in full, so a changed space or capital counts as a failure.
    try {
        call();
        ADD_FAILURE() << "no error, expected: " << text;
    } catch (const AppError& e) {
        EXPECT_EQ(e.text().toStdString(), text);
    }
}

const char* const kAngleText = "Rotate90:  Angle not positive multiple of 90 degrees";

} // namespace

// Each case gives the output size and two functions that map a source pixel to its place in the
// output. For 90 the pixel (4, 0) of the 5 × 3 source goes to (0, 5 - 1 - 4) = (0, 0). An angle of
// 0 is accepted, and 450 must act like 90.
TEST(Rotate90, QuarterTurnsMapEveryPixel)
{
    // Odd sizes so that rows carry padding on both sides of the turn.
    const Bitmap24 src = Noise(5, 3);
    const int w = src.width();
    const int h = src.height();
    struct Case {
        int angle;
        int outWidth, outHeight;
        int (*toX)(int x, int y, int w, int h);
        int (*toY)(int x, int y, int w, int h);
    };
    const Case cases[] = {
        {0, 5, 3, [](int x, int, int, int) { return x; }, [](int, int y, int, int) { return y; }},
        {90, 3, 5, [](int, int y, int, int) { return y; }, [](int x, int, int w, int) { return w - 1 - x; }},
        {180, 5, 3, [](int x, int, int w, int) { return w - 1 - x; }, [](int, int y, int, int h) { return h - 1 - y; }},
        {270, 3, 5, [](int, int y, int, int h) { return h - 1 - y; }, [](int x, int, int, int) { return x; }},
        {360, 5, 3, [](int x, int, int, int) { return x; }, [](int, int y, int, int) { return y; }},
        {450, 3, 5, [](int, int y, int, int) { return y; }, [](int x, int, int w, int) { return w - 1 - x; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const Bitmap24 out = Rotate90(c.angle, src);
        ASSERT_EQ(out.width(), c.outWidth);
        ASSERT_EQ(out.height(), c.outHeight);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(PixelAt(out, c.toX(x, y, w, h), c.toY(x, y, w, h)), PixelAt(src, x, y)) << x << "," << y;
        // Starts as a null bitmap, so RotateInto has to give it the right size itself.
        Bitmap24 into;
        RotateInto(c.angle, src, into);
        EXPECT_EQ(into, out);
    }
}

TEST(Rotate90, SmallCasesOfTheTurnDirection)
{
    // 3 × 2: a quarter turn of 90 puts the top-right pixel at the top-left,
    // one of 270 puts the top-left pixel at the top-right.
    const Bitmap24 src = Noise(3, 2, 7);
    const Bitmap24 ccw = Rotate90(90, src);
    EXPECT_EQ(ccw.width(), 2);
    EXPECT_EQ(ccw.height(), 3);
    EXPECT_EQ(PixelAt(ccw, 0, 0), PixelAt(src, 2, 0));
    const Bitmap24 cw = Rotate90(270, src);
    EXPECT_EQ(PixelAt(cw, 1, 0), PixelAt(src, 0, 0));
    EXPECT_EQ(Rotate90(360, src), src);
}

// Turning there and back would also pass if both directions shared an error that cancels out, so
// two turns of 90 are compared with one of 180 as well.
TEST(Rotate90, LargeBitmapCrossesTileBorders)
{
    const Bitmap24 src = Noise(131, 300, 3);
    const Bitmap24 back = Rotate90(270, Rotate90(90, src));
    EXPECT_EQ(back, src);
    EXPECT_EQ(Rotate90(90, Rotate90(90, src)), Rotate90(180, src));
}

TEST(Rotate90, RefusesAnglesThatAreNotPositiveQuarterTurns)
{
    const Bitmap24 src = Noise(3, 2);
    for (int angle : {45, -90, -1, 91, 1}) {
        SCOPED_TRACE(angle);
        expectError([&] { Rotate90(angle, src); }, kAngleText);
        Bitmap24 dest = Noise(2, 2);
        expectError([&] { RotateInto(angle, src, dest); }, kAngleText);
        // The angle has to be checked before the destination is resized or written.
        EXPECT_EQ(dest, Noise(2, 2));
    }
}

TEST(Rotate90, PicturesOfOtherDepthsAreRefused)
{
    QImage indexed(3, 2, QImage::Format_Indexed8);
    // The colour table comes before the fill, so that index 1 refers to an existing entry.
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    indexed.fill(1);
    const Picture eightBit = Picture::fromImage(indexed, 8);
    expectError([&] { Rotate90(90, eightBit); }, "Can Rotate90 only 24-bit bitmap");
    expectError([&] { FlipCopy(true, false, eightBit); }, "Can Flip/Reverse only 24-bit bitmap");

    const Bitmap24 src = Noise(3, 2);
    const Picture twentyFour(src);
    EXPECT_EQ(Rotate90(90, twentyFour), Rotate90(90, src));
    EXPECT_EQ(FlipCopy(true, true, twentyFour), FlipCopy(true, true, src));
}

// For a 5 × 3 picture, mirroring reads column 4 - x and flipping reads row 2 - y. The three
// in-place functions must then match the copy with the same flags.
TEST(FlipCopy, ReversesRowsAndColumnsAsAsked)
{
    const Bitmap24 src = Noise(5, 3);
    for (const bool flip : {false, true})
        for (const bool mirror : {false, true}) {
            SCOPED_TRACE(testing::Message() << "flip " << flip << " mirror " << mirror);
            const Bitmap24 out = FlipCopy(flip, mirror, src);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 5; ++x)
                    ASSERT_EQ(PixelAt(out, x, y), PixelAt(src, mirror ? 4 - x : x, flip ? 2 - y : y));
        }
    Bitmap24 b = src;
    FlipVertical(b);
    EXPECT_EQ(b, FlipCopy(true, false, src));
    b = src;
    MirrorHorizontal(b);
    EXPECT_EQ(b, FlipCopy(false, true, src));
    b = src;
    Rotate180(b);
    EXPECT_EQ(b, FlipCopy(true, true, src));
}

// The result is 3 × 5 while the source is 5 × 3, so rows written straight into the shared bitmap
// would destroy pixels still to be read.
TEST(RotateInto, SourceMayBeTheDestination)
{
    const Bitmap24 src = Noise(5, 3);
    Bitmap24 b = src;
    RotateInto(90, b, b);
    EXPECT_EQ(b, Rotate90(90, src));
}

TEST(RotateArbitrary, WholeTurnsAroundTheCentre)
{
    // Even sides: the centre (w div 2, h div 2) is a pixel corner in the middle,
    // so half and quarter turns land exactly on pixels.
    const Bitmap24 src = Noise(4, 4);
    Bitmap24 out;
    RotateArbitrary(src, out, 0);
    EXPECT_EQ(out, src);
    RotateArbitrary(src, out, 180);
    EXPECT_EQ(out, FlipCopy(true, true, src));
    // A positive angle turns clockwise on screen (rows run downwards).
    RotateArbitrary(src, out, 90);
    EXPECT_EQ(out, Rotate90(270, src));
}

// Output (x, y) takes source (y, 3 - x). For x = 4 that is row -1, which does not exist, hence the
// white column; the other four columns are exact copies.
TEST(RotateArbitrary, PixelsFromOutsideTheSourceAreWhite)
{
    // Odd sides: a quarter turn about (2, 2) moves the content by one pixel,
    // so the right column samples above the source.
    const Bitmap24 src = Noise(5, 5);
    Bitmap24 out;
    RotateArbitrary(src, out, 90);
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(PixelAt(out, 4, y), (Rgb{255, 255, 255}));
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(PixelAt(out, x, y), PixelAt(src, y, 3 - x));
    }
}

// A pixel must be either pure white or exactly the flat colour. This rules out a blended edge
// between picture and background as well as rounding loss in the bilinear weights.
TEST(RotateArbitrary, BilinearSamplingOfAFlatPictureKeepsItsColour)
{
    const Bitmap24 src = imaging_test::Flat(9, 7, {90, 120, 30});
    Bitmap24 out;
    RotateArbitrary(src, out, 30);
    ASSERT_EQ(out.width(), 9);
    ASSERT_EQ(out.height(), 7);
    int white = 0;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
            const Rgb p = PixelAt(out, x, y);
            if (p == Rgb{255, 255, 255})
                ++white;
            else
                ASSERT_EQ(p, (Rgb{90, 120, 30})) << x << "," << y;
        }
    // At 30 degrees the corners sample outside the picture. Without this check, a rotation that
    // did nothing would pass the loop.
    EXPECT_GT(white, 0);
    EXPECT_EQ(PixelAt(out, 4, 3), (Rgb{90, 120, 30}));
}

TEST(Rotate90, NewBitmapsHaveZeroRowPadding)
{
    // Padding ends up in written files, so it must not be left undefined.
    const auto paddingIsZero = [](const Bitmap24& b) {
        // Looks at the bytes from width * 3 up to the stride, which pixel comparisons through
        // PixelAt do not reach.
        for (int y = 0; y < b.height(); ++y)
            for (int i = b.width() * 3; i < b.stride(); ++i)
                if (b.row(y)[i] != 0)
                    return false;
        return true;
    };
    const Bitmap24 src = Noise(5, 3);
    // The 90 and 270 results are three pixels wide and the 180 result five, so two different row
    // lengths are covered.
    for (int angle : {90, 180, 270})
        EXPECT_TRUE(paddingIsZero(Rotate90(angle, src))) << angle;
    EXPECT_TRUE(paddingIsZero(FlipCopy(false, true, src)));
    Bitmap24 turned;
    RotateArbitrary(src, turned, 30);
    EXPECT_TRUE(paddingIsZero(turned));
}
