/*
 * Pins the exact integer results of the four resizing methods on tiny grey pictures, where each
 * value can be worked out by hand. Grey turns rows of numbers into a bitmap and GreyValues turns
 * the result back, so a table of ResizeCase entries can serve several methods. The methods differ
 * in where they sample and how they round, so their expected values are not interchangeable.
 * Larger noise pictures then check clipping, mirroring and empty input by comparing one call with
 * another.
 */
#include "ImagingTestUtil.h"
#include "imaging/Resample.h"
#include "imaging/Rotate.h"

#include <gtest/gtest.h>

#include <vector>

using imaging_test::Noise;
using imaging_test::PixelAt;
using imaging_test::Rgb;

namespace {

// A grey bitmap from rows of values (all three channels equal).
Bitmap24 Grey(const std::vector<std::vector<int>>& rows)
{
    // The first row sets the width, so there must be at least one row and the others must be as
    // long.
    Bitmap24 b(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            imaging_test::SetPixelAt(b, x, y, {rows[y][x], rows[y][x], rows[y][x]});
    return b;
}

std::vector<std::vector<int>> GreyValues(const Bitmap24& b)
{
    std::vector<std::vector<int>> rows(b.height(), std::vector<int>(b.width()));
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const Rgb p = PixelAt(b, x, y);
            // Returning one channel is enough only if all three agree, so a pixel that is no
            // longer grey is reported here.
            EXPECT_TRUE(p.r == p.g && p.g == p.b) << x << "," << y;
            rows[y][x] = p.b;
        }
    return rows;
}

struct ResizeCase {
    const char* name;
    std::vector<std::vector<int>> source;
    int width, height;
    std::vector<std::vector<int>> expected;
};

} // namespace

// Output pixel i samples at i * (source - 1) / size. Stretching two pixels to four gives positions
// 0, 0.25, 0.5 and 0.75, hence 0, 63, 127 and 191 after truncation. A third is slightly too small
// in fixed point, so 90 / 3 comes out as 29.
TEST(StretchBilinear, FixedPointResultsOfSmallCases)
{
    const ResizeCase cases[] = {
        // Shrinking 3 × 1 to 2 × 1 gives exactly source pixels 0 and 1.
        {"shrink row", {{10, 20, 30}}, 2, 1, {{10, 20}}},
        // The last pixel samples just before the last source pixel.
        {"stretch row", {{0, 255}}, 4, 1, {{0, 63, 127, 191}}},
        {"both ways", {{0, 90}, {180, 255}}, 3, 3, {{0, 29, 59}, {59, 88, 116}, {119, 146, 173}}},
        // One row and one column: the neighbour is the pixel itself.
        {"single pixel", {{77}}, 3, 2, {{77, 77, 77}, {77, 77, 77}}},
        {"single column", {{0}, {100}}, 3, 2, {{0, 0, 0}, {50, 50, 50}}},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap24 out = StretchBilinear(Grey(c.source), c.width, c.height);
        EXPECT_EQ(GreyValues(out), c.expected);
    }
}

// The sampling positions of the cases above would blend pixels even at the source's own size
// (steps of 6/7 for width 7), so an exact copy needs its own path.
TEST(StretchBilinear, OwnSizeIsAnExactCopyAndEmptyIsNothing)
{
    const Bitmap24 src = Noise(7, 5);
    EXPECT_EQ(StretchBilinear(src, 7, 5), src);
    EXPECT_TRUE(StretchBilinear(src, 0, 5).isNull());
    EXPECT_TRUE(StretchBilinear(Bitmap24(), 3, 3).isNull());
}

// The rectangle is 4 × 3 and only 3 × 2 of it fits on the canvas. The scale still comes from the
// whole rectangle: the visible part equals the top-left of the full 4 × 3 result.
TEST(StretchBilinear, DrawsOntoTheCanvasAtTheRectangleClipped)
{
    const Bitmap24 src = Noise(7, 5);
    const Bitmap24 stretched = StretchBilinear(src, 4, 3);
    Bitmap24 canvas = imaging_test::Flat(5, 4, {1, 2, 3});
    StretchBilinear(src, canvas, PixelRect{2, 2, 6, 5});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool inside = x >= 2 && y >= 2;
            EXPECT_EQ(PixelAt(canvas, x, y), (inside ? PixelAt(stretched, x - 2, y - 2) : Rgb{1, 2, 3})) << x << "," << y;
        }
    const Bitmap24 before = canvas;
    // Left equals right, so the rectangle has no width and nothing is drawn.
    StretchBilinear(src, canvas, PixelRect{3, 3, 3, 9});
    EXPECT_EQ(canvas, before);
}

// In the shrinking row the step is 4/3: output 1 falls at 1.33 between 100 and 200 and gives 133,
// output 2 at 2.67 between 200 and 50 and gives 100.
TEST(SmoothResize, FixedPointResultsOfSmallCases)
{
    const ResizeCase cases[] = {
        {"grow", {{10, 20, 30}, {40, 50, 61}}, 5, 3, {{10, 13, 17, 21, 25}, {19, 23, 27, 32, 36}, {29, 33, 37, 42, 46}}},
        {"shrink row", {{0, 100, 200, 50, 255}}, 3, 1, {{0, 133, 100}}},
        {"single pixel", {{77}}, 2, 2, {{77, 77}, {77, 77}}},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap24 out(c.width, c.height);
        SmoothResize(Grey(c.source), out, 0);
        EXPECT_EQ(GreyValues(out), c.expected);
    }
}

// Equal sizes are not copied here: the step is 1/2, so the second sample lies between the two
// pixels. Its blue value is 201 / 2, truncated to 100.
TEST(SmoothResize, MirrorModeOneOnTwoByTwo)
{
    // Top-right takes the source's top-left; top-left is the half-way mix of
    // the two top pixels.
    Bitmap24 src(2, 2);
    imaging_test::SetPixelAt(src, 0, 0, {10, 100, 201});
    imaging_test::SetPixelAt(src, 1, 0, {30, 50, 0});
    imaging_test::SetPixelAt(src, 0, 1, {7, 7, 7});
    imaging_test::SetPixelAt(src, 1, 1, {9, 9, 9});
    Bitmap24 out(2, 2);
    SmoothResize(src, out, 1);
    EXPECT_EQ(PixelAt(out, 1, 0), (Rgb{10, 100, 201}));
    EXPECT_EQ(PixelAt(out, 0, 0), (Rgb{20, 75, 100}));
}

TEST(SmoothResize, MirrorModesMirrorTheUnmirroredResult)
{
    const Bitmap24 src = Noise(9, 7);
    for (const auto& [w, h] : {std::pair{5, 3}, std::pair{13, 11}, std::pair{1, 1}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Bitmap24 plain(w, h);
        SmoothResize(src, plain, 0);
        for (int mirror = 1; mirror <= 3; ++mirror) {
            SCOPED_TRACE(mirror);
            Bitmap24 out(w, h);
            SmoothResize(src, out, mirror);
            // Mode 1 reverses the columns, mode 2 the rows and mode 3 both.
            EXPECT_EQ(out, FlipCopy(mirror >= 2, mirror != 2, plain));
        }
    }
}

TEST(SmoothResize, EmptySourceOrDestinationChangesNothing)
{
    Bitmap24 empty;
    SmoothResize(Noise(3, 3), empty, 0);
    EXPECT_TRUE(empty.isNull());
    Bitmap24 dest = Noise(3, 3, 9);
    SmoothResize(Bitmap24(), dest, 0);
    EXPECT_EQ(dest, Noise(3, 3, 9));
}

TEST(SmoothResizeInto, FillsOnlyTheRectangle)
{
    const Bitmap24 src = Noise(9, 7);
    Bitmap24 resized(4, 3);
    SmoothResize(src, resized, 3);
    Bitmap24 dest = imaging_test::Flat(7, 5, {5, 6, 7});
    SmoothResizeInto(dest, src, PixelRect{1, 2, 5, 5}, 3);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            // No lower limit is needed for y, because the rectangle ends at row 5, the height of
            // the destination.
            const bool inside = x >= 1 && x < 5 && y >= 2;
            EXPECT_EQ(PixelAt(dest, x, y), (inside ? PixelAt(resized, x - 1, y - 2) : Rgb{5, 6, 7})) << x << "," << y;
        }
}

// The weights lose one level of white in fixed point, even when the size does not change, so this
// method is not an identity at 7 × 5.
TEST(HighQualityStretch, WhiteComesOutAs254AtEverySize)
{
    const Bitmap24 white = imaging_test::Flat(7, 5, {255, 255, 255});
    for (const auto& [w, h] : {std::pair{3, 2}, std::pair{13, 11}, std::pair{7, 5}, std::pair{1, 9}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Bitmap24 out(w, h);
        HighQualityStretch(white, out);
        EXPECT_EQ(out, imaging_test::Flat(w, h, {254, 254, 254}));
    }
}

// The step here is source / size, unlike the bilinear tests above: two pixels stretched to four
// are sampled at 0, 0.5, 1 and 1.5. The last position has no right neighbour and repeats the last
// pixel, giving 254 twice.
TEST(HighQualityStretch, FixedPointResultsOfSmallCases)
{
    const ResizeCase cases[] = {
        {"stretch row", {{0, 255}}, 4, 1, {{0, 127, 254, 254}}},
        {"both ways", {{0, 90}, {180, 255}}, 3, 3, {{0, 59, 89}, {119, 173, 199}, {179, 229, 254}}},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap24 out(c.width, c.height);
        HighQualityStretch(Grey(c.source), out);
        EXPECT_EQ(GreyValues(out), c.expected);
    }
}

// The position i * source / size is rounded down. Three pixels enlarged to seven use indexes 0, 0,
// 0, 1, 1, 2, 2; five shrunk to two use 0 and 2.
TEST(NearestStretch, PicksSourcePixels)
{
    const ResizeCase cases[] = {
        {"enlarge row", {{10, 20, 30}}, 7, 1, {{10, 10, 10, 20, 20, 30, 30}}},
        {"shrink row", {{10, 20, 30, 40, 50}}, 2, 1, {{10, 30}}},
        {"both ways", {{0, 90}, {180, 255}}, 3, 3, {{0, 0, 90}, {0, 0, 90}, {180, 180, 255}}},
        {"own size", {{1, 2}, {3, 4}}, 2, 2, {{1, 2}, {3, 4}}},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap24 out(c.width, c.height);
        NearestStretch(Grey(c.source), out);
        EXPECT_EQ(GreyValues(out), c.expected);
    }
}
