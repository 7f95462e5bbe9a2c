#include "imaging/Region.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using PixelSet = std::set<std::pair<int, int>>;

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
        ASSERT_FALSE(rects[i].isEmpty());
        count += static_cast<std::size_t>(rects[i].width()) * rects[i].height();
        if (i > 0) {
            const PixelRect& a = rects[i - 1];
            const PixelRect& b = rects[i];
            EXPECT_TRUE(a.top < b.top || (a.top == b.top && a.right < b.left)) << i;
        }
    }
    const PixelSet pixels = PixelsOf(region);
    EXPECT_EQ(pixels.size(), count) << "rectangles overlap";
    const PixelRect box = region.boundingBox();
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
        bool (Region::*op)(const Region&);
        std::vector<PixelRect> rects;
    };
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
    EXPECT_FALSE(r.unite(Region()));
    // Touching squares unite into one rectangle.
    r = a;
    EXPECT_TRUE(r.unite(Region(PixelRect{2, 0, 4, 2})));
    EXPECT_EQ(r.rects(), (std::vector<PixelRect>{{0, 0, 4, 2}}));
}

TEST(Region, SetOperationsAgreeWithPixelSetsOnRandomRectangles)
{
    uint32_t seed = 2024;
    const auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
    };
    const auto randomRegion = [&] {
        Region r;
        const int count = 1 + next(4);
        for (int i = 0; i < count; ++i) {
            const int x = next(12) - 2;
            const int y = next(12) - 2;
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
    EXPECT_FALSE(r.contains(1, 10));
    EXPECT_EQ(r.translated(3, -10).rects(), (std::vector<PixelRect>{{0, 0, 2, 1}, {3, 4, 5, 6}}));
}

TEST(Region, EllipseFillsTheInscribedEllipseByPixelCentres)
{
    struct Case {
        PixelRect rect;
        std::vector<std::string> rows;
    };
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
        if (c.rows.empty()) {
            EXPECT_TRUE(e.isEmpty());
            continue;
        }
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
    EXPECT_TRUE(Region::Polygon({{0, 0}, {5, 5}}).isEmpty());
}
