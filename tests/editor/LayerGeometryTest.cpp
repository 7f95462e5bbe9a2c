// Growing, trimming, painting strokes and the shape eraser: every pixel keeps
// its canvas position.
#include "EditorTestUtil.h"
#include "editor/CBrush.h"
#include "editor/CLayer.h"
#include "editor/StrokeSweep.h"

#include <gtest/gtest.h>

using namespace editor_test;

namespace {

// Paints, grows, shrinks and erases layers and compares the results in canvas coordinates, because
// a layer's bitmap origin may move while its pixels must not. Where existing pixels matter, a
// random layer is cloned first and the untouched original serves as the reference. Regions
// returned by layer calls are in layer coordinates and are turned into canvas ones with the
// layer's position at that moment. The helpers also check that bitmap pixels outside the shape are
// white with mask 255. Sweeps leave out the end point, so expected boxes stop one step short of
// it.
constexpr uint32_t kRed = 0x000000FF;

// A layer of random pixels with an opaque mask at (left, top).
std::unique_ptr<CLayer> RandomLayer(int left, int top, int width, int height)
{
    // The constructor takes top, height, width, left, while this helper takes left, top, width,
    // height, so the arguments are deliberately reordered.
    auto layer = std::make_unique<CLayer>(top, height, width, left);
    // The mask is a newly made bitmap of the same size; a mask byte of 0 means opaque and 255
    // transparent.
    layer->pixels.Assign(Random(width, height, 3), Bitmap24(width, height));
    return layer;
}

// Every pixel of the original's bitmap is found at the same canvas position.
void ExpectSameCanvasPixels(const CLayer& original, const CLayer& now)
{
    // Walks the original's extent, so the other layer may be larger. Only colours are compared,
    // not masks. A failing ASSERT leaves this helper but not the test that called it.
    for (int y = 0; y < original.Height(); ++y)
        for (int x = 0; x < original.Width(); ++x)
            ASSERT_EQ(CanvasColour(now, original.left + x, original.top + y),
                      ColourAt(original.pixels.image(), x, y))
                << "canvas " << original.left + x << "," << original.top + y;
}

void ExpectWhiteOutsideShape(const CLayer& layer)
{
    // Coordinates here are the layer's own, because the shape and both bitmaps share the bitmap's
    // top-left corner as origin.
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = 0; x < layer.Width(); ++x)
            if (!layer.shape.contains(x, y)) {
                ASSERT_EQ(ColourAt(layer.pixels.image(), x, y), 0x00FFFFFFu) << x << "," << y;
                ASSERT_EQ(ByteAt(layer.pixels.mask(), x, y), 255) << x << "," << y;
            }
}

} // namespace

TEST(StrokeSweep, StampsFromPreviousUpToButNotOnPoint)
{
    // A 4×4 stamp whose origin is its top-left corner, so a stamp placed at x covers x to x + 3.
    const Region stamp(PixelRect{0, 0, 4, 4});
    const PixelRect everywhere{-1000, -1000, 1000, 1000};
    EXPECT_EQ(SweepStamp(stamp, {5, 6}, {5, 6}, everywhere), Region(PixelRect{5, 6, 9, 10})); // a click
    // The previous point comes first and the new point second. Stamps start at x = 10 and stop at
    // 29, so the right edge is 29 + 4 = 33 rather than 34.
    EXPECT_EQ(SweepStamp(stamp, {10, 20}, {30, 20}, everywhere), Region(PixelRect{10, 20, 33, 24}));
    // The same segment backwards stamps from 30 down to 11, which gives 11 to 34: the end left out
    // is the one moved towards, not always the right one.
    EXPECT_EQ(SweepStamp(stamp, {30, 20}, {10, 20}, everywhere), Region(PixelRect{11, 20, 34, 24}));
    // A long diagonal: the second stamp lands at t = 0.019 (round(9.5) = 10),
    // then every half pixel, the last one step before the point.
    const Region diagonal = SweepStamp(stamp, {0, 0}, {500, 500}, everywhere);
    // The last stamp starts at (499, 499), hence 499 + 4 = 503.
    EXPECT_EQ(diagonal.boundingBox(), (PixelRect{0, 0, 503, 503}));
    // The first stamp covers 0 to 3 and the second starts at 10, so the diagonal has a gap from 4
    // to 9.
    EXPECT_FALSE(diagonal.contains(5, 5));
    for (int i = 10; i < 500; ++i)
        ASSERT_TRUE(diagonal.contains(i, i)) << i;
    // Cut to a canvas, the sweep keeps exactly the same pixels there, and a
    // segment running a million pixels away does not stamp out there.
    const PixelRect canvas{0, 0, 40, 30};
    // Both sides are cut to the canvas because the limited sweep may still contain pixels beyond
    // its edge.
    EXPECT_EQ(SweepStamp(stamp, {0, 0}, {500, 500}, canvas) & Region(canvas), diagonal & Region(canvas));
    const Region far = SweepStamp(stamp, {72, 1048576}, {4, 4}, canvas);
    // A stamp that starts no lower than row 30 ends at 34 at the latest, so a larger bottom would
    // mean stamps were made far below the canvas.
    EXPECT_LE(far.boundingBox().bottom, 30 + 4);
    EXPECT_EQ(far & Region(canvas), SweepStamp(stamp, {72, 1048576}, {4, 4}, everywhere) & Region(canvas));
}

TEST(LayerPaint, NewLayerPaintedThenShrunkHasExactlyTheStrokesBox)
{
    CLayer layer;
    CBrush brush;
    brush.SetShape(CAbstractBrush::Square);
    brush.SetWidth(4);
    brush.SetHeight(4);
    brush.colour = kRed;
    // PaintStroke takes the new point before the previous one, the reverse of SweepStamp. This
    // stroke runs from x = 10 towards 30 and stops at 29.
    const Region painted = layer.PaintStroke(nullptr, 100, 80, brush, {30, 20}, {10, 20});
    // Painting leaves the layer expanded; the tight bounds exist only after Shrink.
    EXPECT_TRUE(layer.expanded);
    EXPECT_EQ(layer.ToCanvas(painted), Region(PixelRect{10, 20, 33, 24}));
    layer.Shrink();
    EXPECT_FALSE(layer.expanded);
    EXPECT_EQ(layer.BoundsOnCanvas(), (PixelRect{10, 20, 33, 24}));
    // After shrinking, the shape starts at the bitmap's own corner: 33 - 10 = 23 wide and 24 - 20
    // = 4 high.
    EXPECT_EQ(layer.shape, Region(PixelRect{0, 0, 23, 4}));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 23; ++x) {
            ASSERT_EQ(ColourAt(layer.pixels.image(), x, y), kRed);
            ASSERT_EQ(ByteAt(layer.pixels.mask(), x, y), 0);
        }
}

TEST(LayerPaint, StrokesAnywhereKeepEveryExistingPixelOnTheCanvas)
{
    // Expected bounds are the union of the old layer and the stroke's box. A 4×4 click at (30, 20)
    // ends at (34, 24), so with the layer they span (30, 20) to (60, 50).
    struct Case {
        const char* name;
        QPoint from, to;
        PixelRect bounds; // after shrinking
    };
    // The layer covers canvas (50, 40) .. (60, 50); a 4×4 square brush.
    const Case cases[] = {
        {"left and above", {30, 20}, {30, 20}, {30, 20, 60, 50}},
        {"left only", {20, 45}, {20, 45}, {20, 40, 60, 50}},
        {"right and below", {70, 60}, {70, 60}, {50, 40, 74, 64}},
        {"inside", {52, 42}, {52, 42}, {50, 40, 60, 50}},
        {"across from above", {55, 30}, {55, 45}, {50, 30, 60, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto original = RandomLayer(50, 40, 10, 10);
        const auto layer = original->Clone();
        CBrush brush;
        brush.SetShape(CAbstractBrush::Square);
        brush.SetWidth(4);
        brush.SetHeight(4);
        brush.colour = kRed;
        // The painted region is converted before Shrink, which can move the layer's origin and
        // would make layer coordinates point elsewhere.
        const Region painted = layer->ToCanvas(layer->PaintStroke(nullptr, 100, 80, brush, c.to, c.from));
        layer->Shrink();
        EXPECT_EQ(layer->BoundsOnCanvas(), c.bounds);
        // The stroke is red; every other pixel of the layer is where it was.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                if (!painted.contains(50 + x, 40 + y)) {
                    ASSERT_EQ(CanvasColour(*layer, 50 + x, 40 + y), ColourAt(original->pixels.image(), x, y));
                }
        // The brush replaces colour completely, so pixels the stroke shares with the old layer
        // must be red too.
        painted.forEachRect([&](const PixelRect& r) {
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    ASSERT_EQ(CanvasColour(*layer, x, y), kRed);
        });
        ExpectWhiteOutsideShape(*layer);
    }
}

TEST(LayerExtend, GrowsTheBitmapAndKeepsCanvasPositions)
{
    struct Case {
        const char* name;
        PixelRect region; // canvas coordinates
        PixelRect bounds;
    };
    const Case cases[] = {
        {"inside", {52, 42, 55, 45}, {50, 40, 60, 50}},
        {"left and above", {40, 30, 45, 35}, {40, 30, 60, 50}},
        {"right and below", {58, 48, 70, 65}, {50, 40, 70, 65}},
        {"around", {45, 35, 65, 55}, {45, 35, 65, 55}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto original = RandomLayer(50, 40, 10, 10);
        const auto layer = original->Clone();
        // The region is handed with its origin at the layer's position.
        const Region added = layer->Extend(50, 40, Region(c.region).translated(-50, -40));
        EXPECT_EQ(layer->BoundsOnCanvas(), c.bounds);
        // Extend returns its region in the layer's coordinates after growing. For "left and above"
        // the origin has moved to (40, 30), yet converting back gives the requested canvas
        // rectangle.
        EXPECT_EQ(layer->ToCanvas(added), Region(c.region));
        ExpectSameCanvasPixels(*original, *layer);
        // Newly covered pixels belong to the shape, white and transparent.
        const Region fresh = layer->ToLayer(Region(c.region)) - layer->ToLayer(original->ToCanvas(original->shape));
        // For "right and below" the region is 12×17 and shares a 2×2 corner with the old layer,
        // leaving 200 fresh pixels. For "inside" nothing is fresh and the loop does not run.
        fresh.forEachRect([&](const PixelRect& r) {
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) {
                    ASSERT_TRUE(layer->shape.contains(x, y));
                    ASSERT_EQ(ColourAt(layer->pixels.image(), x, y), 0x00FFFFFFu);
                    ASSERT_EQ(ByteAt(layer->pixels.mask(), x, y), 255);
                }
        });
        ExpectWhiteOutsideShape(*layer);
    }
}

TEST(LayerExtend, AnEmptyLayerTakesTheRegionsPlaceAndSize)
{
    CLayer layer;
    const Region region = Region(PixelRect{5, 6, 9, 8}) | Region(PixelRect{7, 8, 12, 9});
    layer.Extend(100, 200, region);
    // The two rectangles span (5, 6) to (12, 9); shifted by the given origin (100, 200), that is
    // (105, 206) to (112, 209).
    EXPECT_EQ(layer.BoundsOnCanvas(), (PixelRect{105, 206, 112, 209}));
    EXPECT_EQ(layer.ToCanvas(layer.shape), region.translated(100, 200));
    // The union is not a rectangle, so the bitmap has corners outside the shape, such as layer
    // pixel (4, 0), and these must be white and transparent.
    ExpectWhiteOutsideShape(layer);
}

TEST(LayerExpand, CoversTheCanvasAndShrinksBack)
{
    // The positions are fully inside, over the top-left corner, over the left edge and over the
    // bottom-right corner, where 95 + 10 passes 100 and 75 + 10 passes 80.
    for (const QPoint at : {QPoint(50, 40), QPoint(-7, -5), QPoint(-3, 30), QPoint(95, 75)}) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        const auto original = RandomLayer(at.x(), at.y(), 10, 10);
        const auto layer = original->Clone();
        layer->ExpandToCanvas(100, 80);
        EXPECT_TRUE(layer->expanded);
        // The bounds are inequalities because an overhanging layer keeps its pixels off the
        // canvas: from (-7, -5) the expanded bitmap must still start at or before -7.
        EXPECT_LE(layer->left, 0);
        EXPECT_LE(layer->top, 0);
        EXPECT_GE(layer->left + layer->Width(), 100);
        EXPECT_GE(layer->top + layer->Height(), 80);
        ExpectSameCanvasPixels(*original, *layer);
        ExpectWhiteOutsideShape(*layer);
        layer->Shrink();
        EXPECT_EQ(layer->BoundsOnCanvas(), original->BoundsOnCanvas());
        EXPECT_EQ(layer->pixels.image(), original->pixels.image());
        EXPECT_EQ(layer->pixels.mask(), original->pixels.mask());
    }
}

TEST(LayerErase, RemovesTheSweptSquareFromTheShape)
{
    auto layer = RandomLayer(0, 0, 40, 30);
    const Region clip(PixelRect{0, 0, 40, 15});
    const Region swept = layer->EraseStroke(&clip, 100, 80, {25, 10}, {5, 10});
    // The stroke goes from x = 5 towards 25. The last 10×10 stamp starts at 24 and ends at 34, and
    // the clip cuts rows 10 to 20 at 15.
    EXPECT_EQ(swept, Region(PixelRect{5, 10, 34, 15}));
    EXPECT_FALSE(layer->shape.contains(5, 10));
    EXPECT_TRUE(layer->shape.contains(5, 15)); // below the clip
    EXPECT_TRUE(layer->shape.contains(4, 10));
    ExpectWhiteOutsideShape(*layer);
}

TEST(LargeLayer, APictureBecomesALayerAndIsPaintedWithoutCopies)
{
    Bitmap24 picture(1200, 900);
    // Remembers the pixel buffer's address; finding it again later shows that no copy was made on
    // the way.
    const uint8_t* bits = picture.bits();
    CLayer layer(std::move(picture), 0, 0);
    EXPECT_EQ(layer.pixels.image().bits(), bits);
    EXPECT_TRUE(layer.TakeSnapshot());
    // A snapshot costs no pixel copy, since it shares the buffer with the layer until one of them
    // is written.
    EXPECT_TRUE(layer.backup->pixels.SharesPixelsWith(layer.pixels));
    CBrush brush;
    // Painting drops the snapshot first, so the pixels are written in place.
    layer.PaintStroke(nullptr, 1200, 900, brush, {300, 200}, {100, 100});
    EXPECT_EQ(layer.pixels.image().bits(), bits);
    EXPECT_EQ(CanvasColour(layer, 110, 110), brush.colour);
}
