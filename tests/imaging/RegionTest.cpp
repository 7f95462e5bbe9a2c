/*
 * Checks pixel sets kept as lists of rectangles: set operations, ellipses and polygons,
 * transforms, and the routines that read a region from a bitmap or paint one into it. Results are
 * compared as exact rectangle lists, as drawings, or as plain sets of pixels, which serve the
 * random test as an independent model. ExpectWellFormed ties the rectangle list to the point test.
 * Comparing regions with == relies on one representation per pixel set, so a change in how
 * rectangles are split or merged can fail here even where the pixels are right.
 */
#include "imaging/Region.h"
#include "imaging/RegionBitmaps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Expands the rectangle list without calling contains, so the two can be checked against each
// other. Overlapping rectangles would vanish in the set, which is why ExpectWellFormed also adds
// up the areas.
PixelSet PixelsOf(const Region& region)
{
    PixelSet pixels;
    for (const PixelRect& r : region.rects())
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                pixels.insert({x, y});
    return pixels;
}

// The set drawn as rows of '#' and '.' over the box (0, 0)-(width, height).
std::vector<std::string> Drawing(const Region& region, int width, int height)
{
    // Built from contains alone; pixels outside the box, negative ones included, are not shown.
    std::vector<std::string> rows(height, std::string(width, '.'));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (region.contains(x, y))
                rows[y][x] = '#';
    return rows;
}

// The rectangle list is non-overlapping, ordered top to bottom then left to
// right, and gives the same pixels as the point test.
void ExpectWellFormed(const Region& region)
{
    const std::vector<PixelRect> rects = region.rects();
    std::size_t count = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_FALSE(rects[i].isEmpty());
        count += static_cast<std::size_t>(rects[i].width()) * rects[i].height();
        if (i > 0) {
            const PixelRect& a = rects[i - 1];
            const PixelRect& b = rects[i];
            // Strictly less: two rectangles with the same top may not even touch. (0, 0)-(2, 1)
            // followed by (2, 0)-(4, 1) fails, because they should be the single rectangle (0,
            // 0)-(4, 1).
            EXPECT_TRUE(a.top < b.top || (a.top == b.top && a.right < b.left)) << i;
        }
    }
    const PixelSet pixels = PixelsOf(region);
    // Two 4 × 4 squares sharing 2 × 2 pixels would count 32 but leave 28 in the set.
    EXPECT_EQ(pixels.size(), count) << "rectangles overlap";
    const PixelRect box = region.boundingBox();
    // Goes one pixel beyond the box on each side, so the point test is also checked just outside
    // the region.
    for (int y = box.top - 1; y <= box.bottom; ++y)
        for (int x = box.left - 1; x <= box.right; ++x)
            ASSERT_EQ(region.contains(x, y), pixels.count({x, y}) == 1) << x << "," << y;
}

} // namespace

TEST(Region, RectangleConstruction)
{
    EXPECT_TRUE(Region().isEmpty());
    EXPECT_EQ(Region().boundingBox(), PixelRect{});
    EXPECT_TRUE(Region(PixelRect{3, 3, 3, 9}).isEmpty());
    const Region r(PixelRect{5, 4, 1, 2}); // corners in any order
    EXPECT_EQ(r.rects(), (std::vector<PixelRect>{{1, 2, 5, 4}}));
    EXPECT_TRUE(r.contains(1, 2));
    EXPECT_TRUE(r.contains(4, 3));
    EXPECT_FALSE(r.contains(5, 3)); // right and bottom are exclusive
    EXPECT_FALSE(r.contains(4, 4));
}

TEST(Region, SetOperationsOfTwoOverlappingSquares)
{
    const Region a(PixelRect{0, 0, 4, 4});
    const Region b(PixelRect{2, 2, 6, 6});
    struct Case {
        const char* name;
        // The five operations share this signature: they change the region in place and return
        // whether anything is left in it.
        bool (Region::*op)(const Region&);
        std::vector<PixelRect> rects;
    };
    // Lists follow horizontal bands. Rows 0-2 hold only a, rows 2-4 both, rows 4-6 only b, so the
    // union is 0-4, then 0-6, then 2-6 across.
    const Case cases[] = {
        {"union", &Region::unite, {{0, 0, 4, 2}, {0, 2, 6, 4}, {2, 4, 6, 6}}},
        {"intersection", &Region::intersect, {{2, 2, 4, 4}}},
        {"difference", &Region::subtract, {{0, 0, 4, 2}, {0, 2, 2, 4}}},
        {"exclusive or", &Region::exclusiveOr, {{0, 0, 4, 2}, {0, 2, 2, 4}, {4, 2, 6, 4}, {2, 4, 6, 6}}},
        {"copy", &Region::copyFrom, {{2, 2, 6, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Region r = a;
        EXPECT_TRUE((r.*c.op)(b));
        EXPECT_EQ(r.rects(), c.rects);
        ExpectWellFormed(r);
    }
}

TEST(Region, OperationsReportAnEmptyResult)
{
    const Region a(PixelRect{0, 0, 2, 2});
    const Region far(PixelRect{5, 5, 7, 7});
    Region r = a;
    EXPECT_FALSE(r.intersect(far));
    EXPECT_TRUE(r.isEmpty());
    r = a;
    EXPECT_FALSE(r.subtract(Region(PixelRect{-1, -1, 3, 3})));
    r = a;
    EXPECT_FALSE(r.exclusiveOr(a));
    EXPECT_FALSE(r.copyFrom(Region()));
    // The region is empty since the line before, so adding nothing leaves it empty. The result
    // tells whether pixels remain, not whether the call changed something.
    EXPECT_FALSE(r.unite(Region()));
    // Touching squares unite into one rectangle.
    r = a;
    EXPECT_TRUE(r.unite(Region(PixelRect{2, 0, 4, 2})));
    EXPECT_EQ(r.rects(), (std::vector<PixelRect>{{0, 0, 4, 2}}));
}

TEST(Region, SetOperationsAgreeWithPixelSetsOnRandomRectangles)
{
    // A fixed start value repeats the same regions on each run, so a failing round can be run
    // again.
    uint32_t seed = 2024;
    const auto next = [&seed](int n) {
        // Unsigned arithmetic wraps at 32 bits by definition. The upper half is used because the
        // low bits of such a generator repeat after few steps.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
    };
    const auto randomRegion = [&] {
        Region r;
        const int count = 1 + next(4);
        for (int i = 0; i < count; ++i) {
            const int x = next(12) - 2;
            const int y = next(12) - 2;
            // Corners run from -2 to 9 and sides from 1 to 6, which gives negative coordinates and
            // frequent overlaps. Values in braces are evaluated left to right, so the sequence
            // does not depend on the compiler.
            r.unite(Region(PixelRect{x, y, x + 1 + next(6), y + 1 + next(6)}));
        }
        return r;
    };
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const Region a = randomRegion();
        const Region b = randomRegion();
        const PixelSet pa = PixelsOf(a);
        const PixelSet pb = PixelsOf(b);
        PixelSet uni, inter, diff, sym;
        for (const auto& p : pa) {
            // A pixel of a goes to the intersection or to the difference, depending on b. The
            // exclusive or collects those found in just one of the two sets, from this loop and
            // the next.
            uni.insert(p);
            (pb.count(p) ? inter : diff).insert(p);
            if (!pb.count(p))
                sym.insert(p);
        }
        for (const auto& p : pb) {
            uni.insert(p);
            if (!pa.count(p))
                sym.insert(p);
        }
        for (const Region& r : {a | b, a & b, a - b, a ^ b})
            ExpectWellFormed(r);
        EXPECT_EQ(PixelsOf(a | b), uni);
        EXPECT_EQ(PixelsOf(a & b), inter);
        EXPECT_EQ(PixelsOf(a - b), diff);
        EXPECT_EQ(PixelsOf(a ^ b), sym);
        // One representation per set: the same pixels built another way compare equal.
        EXPECT_EQ((a - b) | (a & b), a);
    }
}

TEST(Region, OffsetAndBoundingBox)
{
    Region r(PixelRect{0, 0, 2, 1});
    r.unite(Region(PixelRect{3, 4, 5, 6}));
    EXPECT_EQ(r.boundingBox(), (PixelRect{0, 0, 5, 6}));
    r.offset(-3, 10);
    EXPECT_EQ(r.boundingBox(), (PixelRect{-3, 10, 2, 16}));
    EXPECT_TRUE(r.contains(-3, 10));
    EXPECT_TRUE(r.contains(1, 15));
    // Inside the bounding box but in neither rectangle: they now lie at (-3, 10)-(-1, 11) and (0,
    // 14)-(2, 16).
    EXPECT_FALSE(r.contains(1, 10));
    EXPECT_EQ(r.translated(3, -10).rects(), (std::vector<PixelRect>{{0, 0, 2, 1}, {3, 4, 5, 6}}));
}

TEST(Region, EllipseFillsTheInscribedEllipseByPixelCentres)
{
    struct Case {
        PixelRect rect;
        std::vector<std::string> rows;
    };
    // A pixel belongs when its centre lies in the ellipse. For 4 × 4 the radius is 2: (0, 0) has
    // its centre 1.5 away both ways, and 2.25 + 2.25 = 4.5 exceeds 4, so the corner is out. For 3
    // × 3 the corner gives 1 + 1 = 2 against 2.25 and is in.
    const Case cases[] = {
        {{0, 0, 1, 1}, {"#"}},
        {{0, 0, 3, 3}, {"###", "###", "###"}},
        {{0, 0, 4, 4}, {".##.", "####", "####", ".##."}},
        {{0, 0, 5, 5}, {".###.", "#####", "#####", "#####", ".###."}},
        {{0, 0, 8, 8},
         {"..####..", ".######.", "########", "########", "########", "########", ".######.", "..####.."}},
        {{0, 0, 7, 3}, {".#####.", "#######", ".#####."}},
        {{2, 1, 2, 5}, {}}, // no width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.right << "x" << c.rect.bottom);
        const Region e = Region::Ellipse(c.rect);
        ExpectWellFormed(e);
        // Needs its own branch: for a box without width Drawing returns one empty string per row,
        // which is not equal to an empty list.
        if (c.rows.empty()) {
            EXPECT_TRUE(e.isEmpty());
            continue;
        }
        // Drawing starts at (0, 0), so cases with rows must have their rectangle there.
        EXPECT_EQ(Drawing(e, c.rect.width(), c.rect.height()), c.rows);
    }
    // Moving the rectangle moves the ellipse.
    EXPECT_EQ(Region::Ellipse({10, 20, 18, 28}), Region::Ellipse({0, 0, 8, 8}).translated(10, 20));
}

TEST(Region, PolygonIsFilledEvenOdd)
{
    // Right triangle: centres left of the hypotenuse.
    const Region triangle = Region::Polygon({{0, 0}, {4, 0}, {0, 4}});
    EXPECT_EQ(Drawing(triangle, 4, 4), (std::vector<std::string>{"###.", "##..", "#...", "...."}));
    // A rectangle traced as a polygon covers the same pixels as the rectangle.
    EXPECT_EQ(Region::Polygon({{1, 2}, {5, 2}, {5, 4}, {1, 4}}), Region(PixelRect{1, 2, 5, 4}));
    // Outer square and inner square traced in one outline joined by a seam:
    // the inner square is a hole.
    const Region ring = Region::Polygon({{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}});
    EXPECT_EQ(ring, Region(PixelRect{0, 0, 6, 6}) - Region(PixelRect{2, 2, 4, 4}));
    // Self-crossing bow tie: the two lobes, crossing point counted once.
    const Region bow = Region::Polygon({{0, 0}, {6, 6}, {6, 0}, {0, 6}});
    ExpectWellFormed(bow);
    EXPECT_TRUE(bow.contains(0, 3));
    EXPECT_TRUE(bow.contains(5, 3));
    EXPECT_FALSE(bow.contains(3, 0));
    // Two points enclose no area.
    EXPECT_TRUE(Region::Polygon({{0, 0}, {5, 5}}).isEmpty());
}

namespace {

// An L: a bar over the box's top row and a leg down its left side.
Region LShape()
{
    // The box is (2, 1)-(6, 4). The shape is symmetric in neither direction, so a mirror along the
    // wrong axis shows.
    Region r(PixelRect{2, 1, 6, 2});
    r.unite(Region(PixelRect{2, 2, 3, 4}));
    return r;
}

} // namespace

TEST(RegionTransforms, MirroredStaysInItsBox)
{
    const Region l = LShape();
    EXPECT_EQ(l.mirrored(0), l);
    // Mode 1 swaps left and right: column 2 of the leg goes to 2 + 6 - 1 - 2 = 5. Mode 2 swaps top
    // and bottom, and 3 does both.
    EXPECT_EQ(Drawing(l.mirrored(1), 7, 5), (std::vector<std::string>{".......", "..####.", ".....#.", ".....#.", "......."}));
    EXPECT_EQ(Drawing(l.mirrored(2), 7, 5), (std::vector<std::string>{".......", "..#....", "..#....", "..####.", "......."}));
    EXPECT_EQ(l.mirrored(3), l.mirrored(1).mirrored(2));
    for (int mode = 0; mode <= 3; ++mode)
        EXPECT_EQ(l.mirrored(mode).boundingBox(), l.boundingBox()) << mode;
}

TEST(RegionTransforms, RecentredMovesTheBoxCentreRoundingTiesToEven)
{
    // Both cases below are needed: rounding halves up would turn 10.5 into 11, and rounding them
    // down would turn 11.5 into 11.
    const Region r(PixelRect{0, 0, 4, 2}); // centre (2, 1)
    // Reference centre (12.5, 11.5): moves of 10.5 round to 10.
    EXPECT_EQ(r.recentred(Region(PixelRect{10, 10, 15, 13})).boundingBox(), (PixelRect{10, 10, 14, 12}));
    // Reference centre (13.5, 12): moves of 11.5 and 11 round to 12 and 11.
    EXPECT_EQ(r.recentred(Region(PixelRect{11, 10, 16, 14})).boundingBox(), (PixelRect{12, 11, 16, 13}));
}

TEST(RegionTransforms, ScaledAboutTheBoxTopLeft)
{
    // The corner (2, 3) stays put while the 4 × 2 size becomes 8 × 1.
    EXPECT_EQ(Region(PixelRect{2, 3, 6, 5}).scaled(2, 0.5), Region(PixelRect{2, 3, 10, 4}));
    // Neighbouring rectangles stay joined.
    const Region big = LShape().scaled(3, 2);
    ExpectWellFormed(big);
    Region expected(PixelRect{2, 1, 14, 3});
    expected.unite(Region(PixelRect{2, 3, 5, 7}));
    EXPECT_EQ(big, expected);
    EXPECT_TRUE(LShape().scaled(0, 1).isEmpty());
}

TEST(RegionTransforms, RotatedAboutTheBoxCentre)
{
    EXPECT_EQ(LShape().rotated(0), LShape());
    // A 4 × 2 box turned a quarter about (2, 1) stands 2 × 4 about the same point.
    EXPECT_EQ(Region(PixelRect{0, 0, 4, 2}).rotated(1.5707963267948966), Region(PixelRect{1, -1, 3, 3}));
    // With even sides a half turn is the mirror in both directions.
    Region even = LShape();
    even.unite(Region(PixelRect{2, 4, 3, 5})); // box (2, 1)-(6, 5): 4 × 4
    const Region half = even.rotated(3.141592653589793);
    ExpectWellFormed(half);
    EXPECT_EQ(half, even.mirrored(3));
}

TEST(RegionBitmaps, NonColourPixelsAndPainting)
{
    Bitmap24 b(5, 3);
    b.fill(255, 255, 255);
    b.row(0)[1 * 3] = 0;     // (1, 0): blue differs
    b.row(1)[3 * 3 + 2] = 7; // (3, 1): red differs
    b.row(2)[0] = 0;         // (0, 2)
    b.row(2)[3] = 0;         // (1, 2)
    // One differing channel is enough for a pixel to count, as the changes to blue alone and red
    // alone show.
    const Region shape = Region::OfNonColourPixels(b, 0x00FFFFFF);
    ExpectWellFormed(shape);
    EXPECT_EQ(Drawing(shape, 5, 3), (std::vector<std::string>{".#...", "...#.", "##..."}));

    Bitmap24 canvas(6, 5);
    canvas.fill(0, 0, 0);
    // The last two numbers are the frame's thickness, across and then down: two columns at the
    // sides, one row at top and bottom.
    FrameRegion(canvas, Region(PixelRect{0, 0, 6, 5}), 0x00FFFFFF, 2, 1);
    EXPECT_EQ(Drawing(Region::OfNonColourPixels(canvas, 0), 6, 5),
              (std::vector<std::string>{"######", "##..##", "##..##", "##..##", "######"}));

    // Fills the black middle exactly. The colour has red in its lowest byte, but a pixel in the
    // row stores it third, hence the + 2 below.
    PaintRegion(canvas, Region(PixelRect{2, 1, 4, 4}), 0x000000FF);
    EXPECT_EQ(canvas.row(2)[2 * 3 + 2], 255);
    EXPECT_EQ(canvas.row(2)[2 * 3], 0);
    // Starts outside the canvas and is clipped to columns 0 to 2 and rows 0 to 1, so it covers (2,
    // 1) but not its red neighbour (3, 1).
    InvertRegion(canvas, Region(PixelRect{-3, -3, 3, 2}));
    EXPECT_EQ(canvas.row(0)[0], 0);             // white border inverted
    EXPECT_EQ(canvas.row(1)[2 * 3 + 2], 0);     // red inverted to cyan
    EXPECT_EQ(canvas.row(1)[2 * 3], 255);
    EXPECT_EQ(canvas.row(1)[3 * 3 + 2], 255);   // outside: still red
}
