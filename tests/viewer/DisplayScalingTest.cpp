// The scaled copies the image control draws from.
#include "DisplayTestUtil.h"
#include "imaging/ImagingTestUtil.h"
#include "viewer/DisplayScaling.h"

#include <gtest/gtest.h>

using display_test::Coded;
using imaging_test::Flat;
using imaging_test::PixelAt;
using imaging_test::Rgb;
using imaging_test::SetPixelAt;

TEST(DisplayScaling, ShrinkingAveragesTheCoveredPixels)
{
    // Columns of 4 and then 3 pixels: 0, 100, 200, 40 | 90, 91, 255 (blue).
    Bitmap24 source(7, 2);
    const int blues[] = {0, 100, 200, 40, 90, 91, 255};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 7; ++x)
            SetPixelAt(source, x, y, {y * 10, 50, blues[x]});
    // Destination 2 × 1: columns [0, 3) and [3, 7), both rows.
    const Bitmap24 scaled = ScaleForDisplay(source, 2, 1);
    ASSERT_EQ(scaled.width(), 2);
    ASSERT_EQ(scaled.height(), 1);
    EXPECT_EQ(PixelAt(scaled, 0, 0), (Rgb{5, 50, 100}));   // blue (0+100+200)*2/6, red (0*3+10*3)/6
    EXPECT_EQ(PixelAt(scaled, 1, 0), (Rgb{5, 50, 119}));   // (40+90+91+255)*2/8 = 119
}

TEST(DisplayScaling, FlatPicturesStayFlatAtAnySize)
{
    const Rgb colour{200, 13, 77};
    struct Case {
        int sw, sh, w, h;
    };
    const Case cases[] = {{37, 23, 5, 3}, {37, 23, 37, 23}, {9, 7, 31, 25}, {5000, 4000, 1, 1}, {4095, 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.w << "x" << c.h);
        for (const Rgb& c0 : {colour, Rgb{255, 255, 255}}) {
            const Bitmap24 scaled = ScaleForDisplay(Flat(c.sw, c.sh, c0), c.w, c.h);
            ASSERT_EQ(scaled.width(), c.w);
            ASSERT_EQ(scaled.height(), c.h);
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x)
                    ASSERT_EQ(PixelAt(scaled, x, y), c0) << x << "," << y;
        }
    }
    EXPECT_TRUE(ScaleForDisplay(Bitmap24(), 10, 10).isNull());
    EXPECT_TRUE(ScaleForDisplay(Flat(4, 4, colour), 0, 3).isNull());
}

// Every destination pixel against the mean of its covered pixels, added one
// by one: on pictures large enough to be shared out over threads, and on a
// tall one whose bands are too deep for 16-bit column sums.
TEST(DisplayScaling, ShrunkCopyMatchesThePixelByPixelMean)
{
    struct Case {
        int sw, sh, w, h;
    };
    // Also: an open's reduced copy shown fitted (spans of one or two pixels),
    // and the largest counts divided by a multiplication and the smallest
    // divided plainly.
    const Case cases[] = {{2600, 1700, 537, 351}, {2600, 1700, 7, 1600}, {5, 1400, 3, 2},
                          {1500, 1000, 1299, 866}, {4095, 2, 1, 2}, {4096, 2, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.w << "x" << c.h);
        Bitmap24 source(c.sw, c.sh, Bitmap24::Fill::Uninitialised);
        for (int y = 0; y < c.sh; ++y)
            for (int x = 0; x < c.sw; ++x)
                SetPixelAt(source, x, y, {(x * 7 + y * 3) % 256, (x ^ y) % 256, (x * y + 11) % 256});
        const Bitmap24 scaled = ScaleForDisplay(source, c.w, c.h);
        ASSERT_EQ(scaled.width(), c.w);
        ASSERT_EQ(scaled.height(), c.h);
        for (int dy = 0; dy < c.h; ++dy) {
            const int y0 = static_cast<int>(int64_t(dy) * c.sh / c.h), y1 = static_cast<int>(int64_t(dy + 1) * c.sh / c.h);
            for (int dx = 0; dx < c.w; ++dx) {
                const int x0 = static_cast<int>(int64_t(dx) * c.sw / c.w), x1 = static_cast<int>(int64_t(dx + 1) * c.sw / c.w);
                uint64_t sum[3] = {0, 0, 0};
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x)
                        for (int k = 0; k < 3; ++k)
                            sum[k] += source.row(y)[3 * x + k];
                const uint64_t n = uint64_t(y1 - y0) * (x1 - x0);
                for (int k = 0; k < 3; ++k)
                    ASSERT_EQ(scaled.row(dy)[3 * dx + k], (sum[k] + n / 2) / n) << dx << "," << dy << " channel " << k;
            }
        }
    }
}

TEST(DisplayScaling, SampledPartTakesThePixelUnderEachCentre)
{
    const Bitmap24 source = Coded(8, 6);
    // Twice the size: scaled pixel (x, y) shows source (x / 2, y / 2).
    const Bitmap24 part = SampleScaledPart(source, 16, 12, PixelRect{3, 5, 9, 12});
    ASSERT_EQ(part.width(), 6);
    ASSERT_EQ(part.height(), 7);
    EXPECT_EQ(PixelAt(part, 0, 0), (Rgb{7, 2, 1}));
    EXPECT_EQ(PixelAt(part, 5, 6), (Rgb{7, 5, 4}));
    // Half the size: scaled pixel (x, y) shows source (2x + 1, 2y + 1).
    const Bitmap24 half = SampleScaledPart(source, 4, 3, PixelRect{0, 0, 10, 10});
    ASSERT_EQ(half.width(), 4);
    ASSERT_EQ(half.height(), 3);
    EXPECT_EQ(PixelAt(half, 0, 0), (Rgb{7, 1, 1}));
    EXPECT_EQ(PixelAt(half, 3, 2), (Rgb{7, 5, 7}));
    EXPECT_TRUE(SampleScaledPart(source, 4, 3, PixelRect{5, 5, 9, 9}).isNull());
}
