/*
 * Checks the mask kernels on bitmaps a few pixels wide, against results worked out by hand from
 * each kernel's formula. The usual pattern is a flat source, mask and destination, one call on a
 * rectangle or region, then a look at a pixel inside and one outside, which must stay as it was.
 * PixelRect holds left, top, right and bottom, with right and bottom exclusive. In the blending
 * kernels a black mask lets the source through and a white one keeps the destination. Some kernels
 * may resize or replace the mask they are given, so tests check it afterwards as well.
 */
#include "ImagingTestUtil.h"
#include "imaging/MaskKernels.h"
#include "imaging/Region.h"

#include <gtest/gtest.h>

using imaging_test::Flat;
using imaging_test::Noise;
using imaging_test::PixelAt;
using imaging_test::Rgb;
using imaging_test::SetPixelAt;

namespace {

// Masks are built with this so that all three channels hold the same value.
Rgb Grey(int v)
{
    return {v, v, v};
}

} // namespace

TEST(SelectColourRange, StrictlyWithinTheToleranceOfEveryChannel)
{
    // Key colour red 100, green 100, blue 100.
    const uint32_t key = 0x00646464;
    // A channel passes when its difference from the key is less than the tolerance: (102, 98, 100)
    // differs by 2, 2 and 0 and passes at 3, while a single difference of 3 fails.
    struct Case {
        Rgb source;
        int tolerance;
        bool selected;
    };
    const Case cases[] = {
        {{100, 100, 100}, 0, false}, // tolerance 0 selects nothing
        {{100, 100, 100}, 1, true},  {{102, 98, 100}, 3, true},  {{103, 100, 100}, 3, false},
        {{100, 97, 100}, 3, false},  {{100, 100, 103}, 3, false}, {{100, 100, 98}, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << " tol " << c.tolerance);
        const Bitmap24 source = Flat(3, 1, c.source);
        Bitmap24 target = Flat(3, 1, {0, 0, 0});
        // The rectangle starts at x = 1, so pixel 0 must stay black even when its colour matches.
        SelectColourRange(source, target, PixelRect{1, 0, 3, 1}, c.tolerance, 0x00FFFFFF, key);
        EXPECT_EQ(PixelAt(target, 0, 0), Grey(0));
        EXPECT_EQ(PixelAt(target, 1, 0), c.selected ? Grey(255) : Grey(0));
    }
}

TEST(TintByMask, EachPixelChangesOncePerCoverageLevel)
{
    // The colour 0x000000FF has red in its low byte, while the pixels store blue first. Starting
    // from pure blue shows both the red coming in and the blue fading.
    Bitmap24 target = Flat(3, 2, {0, 0, 200});
    Bitmap24 mask(1, 1); // too small: takes the target's size, new pixels black
    TintByMask(target, mask, PixelRect{0, 0, 2, 2}, true, 0x000000FF, 0.5);
    ASSERT_EQ(mask.width(), 3);
    ASSERT_EQ(mask.height(), 2);
    // g = round(127.5) = 128, h = 128/255 on an empty mask.
    const Rgb once{128, 0, 100}; // red 128, green 0, blue round(200 - 200·128/255) = round(99.6)
    EXPECT_EQ(PixelAt(target, 0, 0), once);
    EXPECT_EQ(PixelAt(target, 1, 1), once);
    EXPECT_EQ(PixelAt(target, 2, 0), (Rgb{0, 0, 200}));
    EXPECT_EQ(PixelAt(mask, 1, 1), Grey(128));
    EXPECT_EQ(PixelAt(mask, 2, 1), Grey(0));

    // The same opacity again: the coverage already holds 128, h = 0.
    TintByMask(target, mask, PixelRect{0, 0, 3, 2}, true, 0x000000FF, 0.5);
    EXPECT_EQ(PixelAt(target, 0, 0), once);
    EXPECT_EQ(PixelAt(target, 2, 0), once);

    // Without writing the mask every call paints again.
    Bitmap24 free = Flat(1, 1, {0, 0, 0});
    Bitmap24 emptyMask(1, 1);
    // The mask already has the target's size and must stay black, since false turns off recording
    // the coverage.
    TintByMask(free, emptyMask, PixelRect{0, 0, 1, 1}, false, 0x00FFFFFF, 1.0);
    EXPECT_EQ(PixelAt(free, 0, 0), Grey(255));
    EXPECT_EQ(PixelAt(emptyMask, 0, 0), Grey(0));
}

TEST(BlendRectWithMask, LayerFormulaPerMaskValue)
{
    struct Case {
        int mask;
        double transparency;
        Rgb expected; // source (200, 201, 0) over destination (100, 100, 255)
    };
    // The source's share is t = (1 - mask / 255) · (1 - transparency). For mask 51 and
    // transparency 0.5 that is 0.8 · 0.5 = 0.4, so red is 0.4 · 200 + 0.6 · 100 = 140. Exact
    // halves go to the even neighbour, which is why 150.5 becomes 150 but 127.5 becomes 128.
    const Case cases[] = {
        {0, 0.0, {200, 201, 0}},     // t = 1 copies
        {255, 0.0, {100, 100, 255}}, // t = 0 leaves
        {51, 0.0, {180, 181, 51}},   // t = 0.8
        {0, 0.5, {150, 150, 128}},   // t = 0.5: 150, 150.5 -> 150, 127.5 -> 128
        {0, 1.0, {100, 100, 255}},
        {51, 0.5, {140, 140, 153}},  // t = 0.4: 140, 140.4, 153
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " transparency " << c.transparency);
        const Bitmap24 source = Flat(3, 3, {200, 201, 0});
        const Bitmap24 mask = Flat(3, 3, Grey(c.mask));
        Bitmap24 dest = Flat(2, 2, {100, 100, 255});
        // Destination (1, 1) reads source and mask at (2, 0).
        BlendRectWithMask(source, mask, dest, PixelRect{1, 1, 2, 2}, 2, 0, c.transparency);
        EXPECT_EQ(PixelAt(dest, 1, 1), c.expected);
        EXPECT_EQ(PixelAt(dest, 0, 0), (Rgb{100, 100, 255}));
    }
}

TEST(BlendRegionWithMask, ReadsTheSourceAtEachRectanglesOffset)
{
    // Noise makes a read at a wrong offset show up, which a flat source would hide.
    const Bitmap24 source = Noise(6, 6);
    Bitmap24 mask = Flat(6, 6, Grey(0));
    SetPixelAt(mask, 3, 2, Grey(255)); // keeps the destination there
    Region region(PixelRect{1, 1, 3, 2});
    // The two rectangles cover (1, 1), (2, 1), (2, 3) and (3, 3), and their bounding box starts at
    // (1, 1).
    region.unite(Region(PixelRect{2, 3, 4, 4}));
    Bitmap24 dest = Flat(5, 5, Grey(9));
    // Box top-left (1, 1) reads the source at (2, 0).
    BlendRegionWithMask(source, mask, dest, region, 2, 0, 0.0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            // The offset is fixed by the bounding box, so source = destination + (1, -1) for the
            // second rectangle too: (2, 3) reads (3, 2), the white mask pixel, and keeps its 9.
            // The other three pixels are copied.
            const bool copied = region.contains(x, y) && !(x + 1 == 3 && y - 1 == 2);
            EXPECT_EQ(PixelAt(dest, x, y), copied ? PixelAt(source, x + 1, y - 1) : Grey(9)) << x << "," << y;
        }
}

TEST(CompositeThroughMask, MixesAndKeepsChannelsWhoseBlendIsZero)
{
    struct Case {
        const char* name;
        int mask;
        Rgb source, dest, expected;
    };
    // In the "blue zero" case red and green are 50 on both sides, so only blue can show a change.
    const Case cases[] = {
        {"mask 0 copies", 0, {1, 2, 3}, {200, 200, 200}, {1, 2, 3}},
        {"mask 255 keeps", 255, {1, 2, 3}, {200, 200, 200}, {200, 200, 200}},
        // (155·s + 100·d) / 255 rounded: 119.6, 60.8, 221.7.
        {"mix", 100, {100, 0, 255}, {150, 155, 170}, {120, 61, 222}},
        // Blended blue (0·155 + 1·100)/255 -> 0: blue stays 1.
        {"blue zero", 100, {50, 50, 0}, {50, 50, 1}, {50, 50, 1}},
        // Blended green 0: green and red stay, although red would be 155.
        {"green zero", 100, {255, 0, 90}, {0, 1, 90}, {0, 1, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap24 source = Flat(2, 2, c.source);
        Bitmap24 mask = Flat(2, 2, Grey(c.mask));
        Bitmap24 dest = Flat(2, 2, c.dest);
        // The rectangle is column 0 and reads source and mask from column 1, so (0, 1) is mixed
        // while (1, 1) lies outside and keeps its colour.
        CompositeThroughMask(source, dest, mask, PixelRect{0, 0, 1, 2}, 1, 0);
        EXPECT_EQ(PixelAt(dest, 0, 1), c.expected);
        EXPECT_EQ(PixelAt(dest, 1, 1), c.dest);
    }
}

TEST(CompositeThroughMask, MaskOfAnotherSizeIsReplacedByTheSource)
{
    // The replacement mask is the source itself: blue 255 keeps, blue 0 copies.
    Bitmap24 source = Flat(3, 2, {7, 8, 0});
    SetPixelAt(source, 2, 1, {7, 8, 255});
    // 4 + 4 differs from the source's 3 + 2, so this mask is replaced. Kept as it was, its black
    // pixels would copy the source everywhere, and the last pixel would not stay 50.
    Bitmap24 mask = Flat(4, 4, Grey(0));
    Bitmap24 dest = Flat(3, 2, Grey(50));
    CompositeThroughMask(source, dest, mask, PixelRect{0, 0, 3, 2}, 0, 0);
    EXPECT_EQ(mask, source);
    // Blue 0 is written here: keeping a channel that blends to zero does not apply where the mask
    // is 0 and the source is copied.
    EXPECT_EQ(PixelAt(dest, 0, 0), (Rgb{7, 8, 0}));
    EXPECT_EQ(PixelAt(dest, 2, 1), Grey(50));

    // Same width plus height but other sides: kept, and read only where it
    // has pixels.
    Bitmap24 turned = Flat(2, 3, Grey(0));
    Bitmap24 dest2 = Flat(3, 2, Grey(50));
    CompositeThroughMask(source, dest2, turned, PixelRect{0, 0, 3, 2}, 0, 0);
    EXPECT_EQ(turned.width(), 2);
    EXPECT_EQ(PixelAt(dest2, 1, 1), (Rgb{7, 8, 0}));
    // Column 2 lies beyond the mask's width of 2, so the destination stays.
    EXPECT_EQ(PixelAt(dest2, 2, 0), Grey(50));
}

TEST(InvertThroughMask, InvertsWhereTheMaskIsNotWhite)
{
    const Bitmap24 source = Flat(3, 1, Grey(0));
    // 254 is one step below white and still inverts fully: the result is 255 minus the
    // destination, as in 255 - 10 = 245, not a share of it.
    Bitmap24 mask = Flat(3, 1, Grey(254));
    SetPixelAt(mask, 1, 0, Grey(255));
    Bitmap24 dest = Flat(3, 1, {10, 20, 30});
    InvertThroughMask(source, dest, mask, PixelRect{0, 0, 3, 1}, 0, 0);
    EXPECT_EQ(PixelAt(dest, 0, 0), (Rgb{245, 235, 225}));
    EXPECT_EQ(PixelAt(dest, 1, 0), (Rgb{10, 20, 30}));
    EXPECT_EQ(PixelAt(dest, 2, 0), (Rgb{245, 235, 225}));

    Region region(PixelRect{0, 0, 1, 1});
    // Inverting a second time restores the pixel, 255 - 245 = 10, and so shows that the region
    // variant does the same as the rectangle one.
    InvertRegionThroughMask(source, dest, mask, region, 0, 0);
    EXPECT_EQ(PixelAt(dest, 0, 0), (Rgb{10, 20, 30}));
    Bitmap24 opaque = Flat(3, 1, Grey(0));
    // The region's only pixel reads source and mask at (2, 0); the black mask there copies the
    // source.
    CompositeRegionThroughMask(Flat(3, 1, {1, 2, 3}), dest, opaque, region, 2, 0);
    EXPECT_EQ(PixelAt(dest, 0, 0), (Rgb{1, 2, 3}));
}
