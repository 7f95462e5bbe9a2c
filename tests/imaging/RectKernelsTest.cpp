/*
 * Checks the routines that smooth, tint, blur, copy and resize small bitmaps, against values
 * worked out by hand or by a plain formula per pixel. Grey builds pictures whose arithmetic is
 * easy to follow; Noise serves where a moved or altered pixel should stand out. Much of the
 * checking is about edges: which bounds are inclusive, what is clipped, and that pixels outside
 * stay as they were. SmoothRect4 gives the expected picture for SmoothRegion4, so a failure in its
 * own tests should be looked at first.
 */
#include "ImagingTestUtil.h"
#include "imaging/RectKernels.h"
#include "imaging/Region.h"

#include <gtest/gtest.h>

#include <vector>

using imaging_test::Noise;
using imaging_test::PixelAt;
using imaging_test::Rgb;
using imaging_test::SetPixelAt;

namespace {

// The size comes from the first row, so rows must not be empty and no row may be shorter than the
// first; extra values in a longer row are ignored.
Bitmap24 Grey(const std::vector<std::vector<int>>& rows)
{
    Bitmap24 b(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            SetPixelAt(b, x, y, {rows[y][x], rows[y][x], rows[y][x]});
    return b;
}

// Reads blue alone, which is enough for pictures from Grey, where the three channels are equal.
std::vector<int> GreyRow(const Bitmap24& b, int y)
{
    std::vector<int> row;
    for (int x = 0; x < b.width(); ++x)
        row.push_back(PixelAt(b, x, y).b);
    return row;
}

// Compares the first and last row and the first and last column. The limits come from a, so b must
// be at least as large.
bool RingUnchanged(const Bitmap24& a, const Bitmap24& b)
{
    for (int x = 0; x < a.width(); ++x)
        if (!(PixelAt(a, x, 0) == PixelAt(b, x, 0)) || !(PixelAt(a, x, a.height() - 1) == PixelAt(b, x, a.height() - 1)))
            return false;
    for (int y = 0; y < a.height(); ++y)
        if (!(PixelAt(a, 0, y) == PixelAt(b, 0, y)) || !(PixelAt(a, a.width() - 1, y) == PixelAt(b, a.width() - 1, y)))
            return false;
    return true;
}

} // namespace

TEST(SmoothRect4, AveragesFourNeighboursInPlaceReadingSmoothedOnes)
{
    Bitmap24 b = Grey({{0, 40, 80, 0}, {100, 200, 120, 60}, {0, 20, 44, 0}});
    // The bounds reach past the 4 × 3 bitmap. Without its outer ring only (1, 1) and (2, 1) are
    // left to smooth, so 100 and 60 stay.
    SmoothRect4(b, 0, 0, 9, 9);
    // (1,1): (40 + 20 + 100 + 120) / 4 = 70; (2,1) reads the smoothed left
    // neighbour: (80 + 44 + 70 + 60) / 4 = 63.5, rounded down.
    EXPECT_EQ(GreyRow(b, 1), (std::vector<int>{100, 70, 63, 60}));
}

TEST(SmoothRect4, NeverTouchesTheOuterRing)
{
    const Bitmap24 src = Noise(7, 5);
    struct Bounds {
        int x1, y1, y2, x2;
    };
    // In the order x1, y1, y2, x2: larger than the 7 × 5 bitmap, the same with corners swapped,
    // the top row alone, and the bottom right corner pixel alone.
    for (const Bounds& bounds : {Bounds{-5, -5, 100, 100}, Bounds{100, 100, -5, -5}, Bounds{0, 0, 0, 6}, Bounds{6, 4, 4, 6}}) {
        SCOPED_TRACE(testing::Message() << bounds.x1 << "," << bounds.y1 << "," << bounds.y2 << "," << bounds.x2);
        Bitmap24 b = src;
        SmoothRect4(b, bounds.x1, bounds.y1, bounds.y2, bounds.x2);
        EXPECT_TRUE(RingUnchanged(b, src));
    }
    Bitmap24 b = src;
    // Shows that the ring is not kept merely by doing nothing: the inside has to change.
    SmoothRect4(b, -5, -5, 100, 100);
    EXPECT_NE(b, src);
}

TEST(SmoothRect4, BoundsAreInclusiveInTheGivenArgumentOrder)
{
    // x1 = 2, y1 = 1, y2 = 1, x2 = 2: the single pixel (2, 1).
    const Bitmap24 src = Noise(5, 5);
    Bitmap24 b = src;
    SmoothRect4(b, 2, 1, 1, 2);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            if (x != 2 || y != 1) {
                EXPECT_EQ(PixelAt(b, x, y), PixelAt(src, x, y)) << x << "," << y;
            }
    // Relies on the pixel differing from the mean of its neighbours in this noise, so another size
    // or pattern may need another pixel.
    EXPECT_NE(PixelAt(b, 2, 1), PixelAt(src, 2, 1));
}

TEST(SmoothRegion4, SmoothsEachRectangleWithItsRightAndBottomEdges)
{
    const Bitmap24 src = Noise(9, 7);
    Region region(PixelRect{1, 1, 3, 2});
    region.unite(Region(PixelRect{5, 4, 6, 5}));
    Bitmap24 viaRegion = src;
    SmoothRegion4(viaRegion, region);
    Bitmap24 expected = src;
    // The region's right and bottom are exclusive but are handed on as inclusive bounds: (1,
    // 1)-(3, 2) smooths columns 1 to 3 and rows 1 to 2, one more of each than the region contains.
    SmoothRect4(expected, 1, 1, 2, 3);
    SmoothRect4(expected, 5, 4, 5, 6);
    EXPECT_EQ(viaRegion, expected);
}

TEST(TintRect, MixesTowardsTheColourWithTiesToEven)
{
    struct Case {
        double opacity;
        Rgb expected;
    };
    // Pixel (red 0, green 11, blue 10) towards white.
    const Case cases[] = {
        {0.0, {0, 11, 10}},
        {1.0, {255, 255, 255}},
        {0.5, {128, 133, 132}}, // 127.5 -> 128, 133, 132.5 -> 132
        {0.25, {64, 72, 71}},   // 63.75, 72, 71.25
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opacity);
        Bitmap24 b = imaging_test::Flat(5, 3, {0, 11, 10});
        // Runs past the 5 × 3 bitmap and must be clipped there. (4, 2) is the last pixel tinted,
        // while (4, 0) lies above the rectangle and keeps its colour.
        TintRect(b, PixelRect{1, 1, 9, 9}, 0x00FFFFFF, c.opacity);
        EXPECT_EQ(PixelAt(b, 0, 0), (Rgb{0, 11, 10}));
        EXPECT_EQ(PixelAt(b, 4, 0), (Rgb{0, 11, 10}));
        EXPECT_EQ(PixelAt(b, 1, 1), c.expected);
        EXPECT_EQ(PixelAt(b, 4, 2), c.expected);
    }
}

TEST(TintRegion, TintsOnlyTheRegion)
{
    Bitmap24 b = imaging_test::Flat(5, 3, {0, 0, 0});
    Region region(PixelRect{0, 0, 1, 1});
    region.unite(Region(PixelRect{3, 2, 5, 3}));
    // Colours hold red in the lowest byte, and opacity 1.0 replaces the black completely.
    TintRegion(b, region, 0x000000FF, 1.0); // red
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(PixelAt(b, x, y), (region.contains(x, y) ? Rgb{255, 0, 0} : Rgb{0, 0, 0})) << x << "," << y;
}

TEST(CrossBlurRect, DiagonalMeanWithTheEdgeReplacements)
{
    // 3 × 3, rectangle (1, 1)-(2, 2), d = -1: row 1, columns 1 and 2 (the
    // right bound is inclusive). (1,1) = (p(2,2) + p(2,0) + p(0,2) + p(0,0)) / 4;
    // at (2,1) the column x + 1 falls outside the bitmap and becomes x.
    Bitmap24 b = Grey({{10, 20, 30}, {40, 50, 60}, {70, 80, 90}});
    CrossBlurRect(b, 1, 1, -1, 2, 2);
    EXPECT_EQ(GreyRow(b, 0), (std::vector<int>{10, 20, 30}));
    // (2, 1) becomes (90 + 30 + 80 + 20) / 4 = 55. (1, 1) gives (90 + 30 + 70 + 10) / 4 = 50, its
    // old value, so only the last entry shows the blur. Row 2 stays because the bottom bound,
    // unlike the right one, is exclusive.
    EXPECT_EQ(GreyRow(b, 1), (std::vector<int>{40, 50, 55}));
    EXPECT_EQ(GreyRow(b, 2), (std::vector<int>{70, 80, 90}));

    // 3 wide, 4 high, value 10·y + x, rectangle (0, 0)-(3, 2): at (0, 0) the
    // row y - 1 becomes bottom - y = 2 and the column x - 1 becomes
    // right - x = 3, outside the bitmap, so x: (11 + 21 + 10 + 20) / 4 = 15.
    Bitmap24 c = Grey({{0, 1, 2}, {10, 11, 12}, {20, 21, 22}, {30, 31, 32}});
    CrossBlurRect(c, 0, 0, -1, 3, 2);
    // The sum is 62 and 62 / 4 = 15.5, so the fraction is dropped.
    EXPECT_EQ(GreyRow(c, 0)[0], 15);
    EXPECT_EQ(GreyRow(c, 3), (std::vector<int>{30, 31, 32}));

    Bitmap24 d = Noise(5, 4);
    // With distance 0 the four reads fall on the pixel itself and the mean changes nothing. The
    // check also needs Noise to give the same picture for the same size.
    CrossBlurRect(d, 0, 0, 0, 5, 4);
    EXPECT_EQ(d, Noise(5, 4));
    // Reversed and oversized corners stay inside the bitmap.
    CrossBlurRect(d, 50, 40, -1, -50, -40);
    CrossBlurRect(d, -3, -3, 2, 9, 9);
}

TEST(Pixels, GetAndSetInsideOnly)
{
    Bitmap24 b(3, 3);
    SetPixel(b, 2, 1, 10, 20, 30);
    SetPixel(b, 3, 1, 1, 1, 1);
    SetPixel(b, -1, 0, 1, 1, 1);
    uint8_t blue = 0, green = 0, red = 0;
    ASSERT_TRUE(GetPixel(b, 2, 1, blue, green, red));
    EXPECT_EQ(blue, 10);
    EXPECT_EQ(green, 20);
    EXPECT_EQ(red, 30);
    EXPECT_FALSE(GetPixel(b, 0, 3, blue, green, red));
    // Comparing the whole bitmap shows that the writes at (3, 1) and (-1, 0) did not land on
    // another pixel. Rgb lists red first and SetPixel blue first, hence the reversed numbers.
    EXPECT_EQ(b, [] { Bitmap24 e(3, 3); imaging_test::SetPixelAt(e, 2, 1, {30, 20, 10}); return e; }());
}

TEST(CopyRect, ClipsBothSidesAtZeroAndAtTheirSizes)
{
    const Bitmap24 src = Noise(5, 4);
    struct Case {
        const char* name;
        PixelRect rect;
        int sx, sy;
    };
    const Case cases[] = {
        {"inside", {1, 1, 3, 3}, 2, 1},
        {"destination before 0", {-2, -1, 3, 2}, 0, 0},
        {"source before 0", {0, 0, 4, 3}, -1, -2},
        {"past both ends", {2, 1, 20, 20}, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap24 dest = imaging_test::Flat(6, 3, {1, 1, 1});
        CopyRect(src, dest, c.rect, c.sx, c.sy);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 6; ++x) {
                // Clipping must not shift the picture. With the rectangle starting at (-2, -1),
                // destination (0, 0) reads source (2, 1); with the source starting at (-1, -2),
                // the first pixel copied is (1, 2), from source (0, 0).
                const int sx = c.sx + x - c.rect.left;
                const int sy = c.sy + y - c.rect.top;
                const bool copied = c.rect.contains(x, y) && sx >= 0 && sy >= 0 && sx < 5 && sy < 4;
                EXPECT_EQ(PixelAt(dest, x, y), (copied ? PixelAt(src, sx, sy) : Rgb{1, 1, 1})) << x << "," << y;
            }
    }
}

TEST(CopyRect, MovesABlockDownWithinOneBitmap)
{
    const Bitmap24 src = Noise(5, 6);
    Bitmap24 b = src;
    // Source and target overlap: rows 0 to 3 go to rows 2 to 5. Copying from the top down would
    // overwrite row 2 before it is read for row 4.
    CopyRect(b, b, PixelRect{1, 2, 5, 6}, 0, 0);
    for (int y = 2; y < 6; ++y)
        for (int x = 1; x < 5; ++x)
            EXPECT_EQ(PixelAt(b, x, y), PixelAt(src, x - 1, y - 2)) << x << "," << y;
}

TEST(CopyRegion, SourceOffsetFollowsEachRectangleFromTheBox)
{
    const Bitmap24 src = Noise(6, 6);
    Region region(PixelRect{2, 1, 4, 2});
    // The offset belongs to the box of the whole region, not to the single rectangle: (3, 3) reads
    // the source at (1, 4).
    region.unite(Region(PixelRect{3, 3, 5, 4}));
    Bitmap24 dest = imaging_test::Flat(6, 5, {0, 0, 0});
    // The box's top-left (2, 1) reads the source at (0, 2).
    CopyRegion(src, dest, region, 0, 2);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(PixelAt(dest, x, y), (region.contains(x, y) ? PixelAt(src, x - 2, y + 1) : Rgb{0, 0, 0}))
                << x << "," << y;
}

TEST(SetSizeKeeping, KeepsSharedPixelsAndBlackensNewOnes)
{
    const Bitmap24 src = Noise(3, 2);
    Bitmap24 b = src;
    // The width changes too, so old rows have to land at the start of the new, longer rows.
    SetSizeKeeping(b, 5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(PixelAt(b, x, y), (x < 3 && y < 2 ? PixelAt(src, x, y) : Rgb{0, 0, 0}));
    SetSizeKeeping(b, 2, 1);
    EXPECT_EQ(PixelAt(b, 1, 0), PixelAt(src, 1, 0));
    EXPECT_EQ(b.width(), 2);
}
