// The brushes on small known bitmaps, painted through a layer as the editor
// does.
#include "EditorTestUtil.h"
#include "editor/CBlurBrush.h"
#include "editor/CBrush.h"
#include "editor/CColorRemovingBrush.h"
#include "editor/CFloodFillBrush.h"
#include "editor/CTranspEraserBrush.h"
#include "editor/CTranspPainterBrush.h"
#include "editor/PixelFill.h"

#include <gtest/gtest.h>

using namespace editor_test;

namespace {

constexpr int kCanvas = 40;

// A canvas-sized layer of one colour and one mask value.
std::unique_ptr<CLayer> Layer(uint32_t colour, int maskValue, int size = kCanvas)
{
    // The layer starts at the canvas origin, so layer and canvas coordinates agree. In the mask 0
    // is opaque and 255 fully transparent.
    return FlatLayer(0, 0, size, size, colour, maskValue);
}

// A square stamp covers its whole box, so the tests can tell exactly which pixels are hit: side 4
// at (5, 5) covers 5 to 8 both ways.
void SquareBrush(CAbstractBrush& brush, int side)
{
    brush.SetShape(CAbstractBrush::Square);
    brush.SetWidth(side);
    brush.SetHeight(side);
}

Region Stroke(CLayer& layer, CAbstractBrush& brush, QPoint from, QPoint to)
{
    // The end point goes in ahead of the start point, the reverse of this helper's own order. The
    // null pointer means that no selection bounds the stroke.
    return layer.PaintStroke(nullptr, kCanvas, kCanvas, brush, to, from);
}

} // namespace

TEST(BrushStamp, RoundOnlyAboveThreePixels)
{
    struct Case {
        int width, height;
        CAbstractBrush::ShapeKind kind;
        bool ellipse;
    };
    // Both sides must exceed three for an ellipse: 1x9 stays a rectangle despite its height, and
    // 4x4 is already round.
    const Case cases[] = {
        {8, 8, CAbstractBrush::Round, true},   {3, 3, CAbstractBrush::Round, false},
        {1, 9, CAbstractBrush::Round, false},  {8, 8, CAbstractBrush::Square, false},
        {4, 4, CAbstractBrush::Round, true},
    };
    for (const Case& c : cases) {
        CBrush brush;
        brush.SetShape(c.kind);
        brush.SetWidth(c.width);
        brush.SetHeight(c.height);
        // Right and bottom are exclusive, so a box from 0 has its width and height as its far
        // edges.
        const PixelRect box{0, 0, c.width, c.height};
        EXPECT_EQ(brush.stamp(), c.ellipse ? Region::Ellipse(box) : Region(box)) << c.width << "x" << c.height;
    }
}

TEST(TranspPainter, OneStrokeChangesAPixelOnceAndANewStrokeAgain)
{
    auto layer = Layer(0x00FFFFFF, 255);
    CTranspPainterBrush brush;
    SquareBrush(brush, 4);
    brush.colour = 0x00000000;
    brush.opacity = 0.5; // level round(127.5) = 128
    // The coverage remembers which pixels the stroke has already changed, and it is sized to the
    // layer. Until the next reset, the three calls below count as one stroke.
    brush.ResetCoverage(layer->Width(), layer->Height());
    Stroke(*layer, brush, {5, 5}, {20, 5});
    Stroke(*layer, brush, {20, 5}, {5, 5}); // back over the same pixels
    Stroke(*layer, brush, {5, 5}, {20, 5});
    // h = 128/255 once: 255 → round(127/255·255) = 127.
    EXPECT_EQ(ByteAt(layer->pixels.mask(), 10, 6), 127);
    EXPECT_EQ(ByteAt(layer->pixels.image(), 10, 6), 127);
    EXPECT_EQ(ByteAt(layer->pixels.mask(), 30, 6), 255); // not painted
    // Starts a new stroke, so the same pixels may change once more, from the 127 they hold now.
    brush.ResetCoverage(layer->Width(), layer->Height());
    Stroke(*layer, brush, {5, 5}, {20, 5});
    EXPECT_EQ(ByteAt(layer->pixels.mask(), 10, 6), 63); // round(127·127/255) = round(63.25)
}

TEST(TranspPainter, GrowsTheLayerWhileTheEraserAndColourRemoverDoNot)
{
    CTranspPainterBrush painter;
    CTranspEraserBrush eraser;
    CColorRemovingBrush remover;
    struct Case {
        CAbstractBrush* brush;
        bool grows;
    };
    for (const Case& c : {Case{&painter, true}, Case{&eraser, false}, Case{&remover, false}}) {
        auto layer = std::make_unique<CLayer>(0, 10, 10, 0);
        SquareBrush(*c.brush, 4);
        // Touches x 20 to 33 and y 20 to 23, wholly outside the 10x10 layer, so only a brush that
        // can extend the layer leaves a trace.
        Stroke(*layer, *c.brush, {20, 20}, {30, 20});
        // Cuts the layer back to its shape, so the width below tells whether the shape itself
        // grew.
        layer->Shrink();
        EXPECT_EQ(layer->shape.contains(25, 21), c.grows);
        EXPECT_EQ(layer->Width() > 10, c.grows);
    }
}

TEST(TranspEraser, NormalModeMakesPixelsTransparentOncePerStroke)
{
    struct Case {
        double opacity;
        int mask;
    };
    // From opaque (0): h = level/255, mask := round(h·255) = level.
    for (const Case c : {Case{1.0, 255}, Case{0.5, 128}, Case{0.0, 0}}) {
        auto layer = Layer(0x00336699, 0);
        CTranspEraserBrush brush;
        SquareBrush(brush, 4);
        brush.opacity = c.opacity;
        brush.ResetCoverage(layer->Width(), layer->Height());
        Stroke(*layer, brush, {5, 5}, {15, 5});
        // Goes back without a reset: at half opacity a second application would push the mask
        // above 128.
        Stroke(*layer, brush, {15, 5}, {5, 5});
        EXPECT_EQ(ByteAt(layer->pixels.mask(), 8, 6), c.mask) << c.opacity;
        // The eraser works on the mask alone; the colour underneath is kept.
        EXPECT_EQ(ColourAt(layer->pixels.image(), 8, 6), 0x00336699u);
        EXPECT_EQ(ByteAt(layer->pixels.mask(), 30, 6), 0);
    }
}

TEST(TranspEraser, ColourModeErasesStrictlyWithinTheTolerance)
{
    struct Case {
        uint32_t pixel;
        int tolerance;
        bool erased;
    };
    // Each channel's difference must be below the tolerance: 0x00666262 is 2 away in all three and
    // goes at 3, while a single difference of 3 is enough to stay. Tolerance 0 spares even the
    // identical colour.
    const Case cases[] = {
        {0x00646464, 0, false}, {0x00646464, 1, true}, {0x00666262, 3, true},
        {0x00676464, 3, false}, {0x00646461, 3, false},
    };
    for (const Case& c : cases) {
        auto layer = Layer(c.pixel, 0);
        CTranspEraserBrush brush;
        SquareBrush(brush, 4);
        brush.colourMode = true;
        brush.tolerance = c.tolerance;
        brush.colour = 0x00646464;
        // Equal end points make a single stamp, which covers 5 to 8 both ways and so includes the
        // pixel checked at (6, 6).
        Stroke(*layer, brush, {5, 5}, {5, 5});
        EXPECT_EQ(ByteAt(layer->pixels.mask(), 6, 6), c.erased ? 255 : 0) << std::hex << c.pixel << " " << c.tolerance;
        EXPECT_EQ(ColourAt(layer->pixels.image(), 6, 6), c.pixel);
    }
}

TEST(ColourRemover, TakesOutTheExcessRed)
{
    struct Case {
        uint32_t pixel;
        double opacity;
        uint32_t result;
    };
    // 0x00BBGGRR.
    const Case cases[] = {
        {0x005032C8, 1.0, 0x00503250}, // red 200 > green 50, blue 80: red := 80
        {0x005032C8, 0.0, 0x005032C8}, // opacity 0 changes nothing
        {0x005032C8, 0.3, 0x005032C8}, // k = 60: blue 80 is not below it
        {0x00203220, 0.5, 0x00203220}, // green above red
    };
    // k is opacity times red, here 0.3 * 200 = 60. In these rows red drops to blue's value only
    // where red exceeds green and blue is below k: at opacity 1, 80 is below 200, so red becomes
    // 80.
    for (const Case& c : cases) {
        auto layer = Layer(c.pixel, 0);
        CColorRemovingBrush brush;
        SquareBrush(brush, 4);
        brush.opacity = c.opacity;
        Stroke(*layer, brush, {5, 5}, {5, 5});
        EXPECT_EQ(ColourAt(layer->pixels.image(), 6, 6), c.result) << std::hex << c.pixel << " " << c.opacity;
    }
}

TEST(OpaquePainter, PaintsColourAndOpaqueMask)
{
    auto layer = Layer(0x00FFFFFF, 200);
    CBrush brush;
    SquareBrush(brush, 4);
    brush.colour = 0x00123456;
    const Region painted = Stroke(*layer, brush, {5, 5}, {5, 5});
    // The region has exclusive far edges, so (8, 8) is the last painted pixel and (9, 9) keeps its
    // mask of 200.
    EXPECT_EQ(painted, Region(PixelRect{5, 5, 9, 9}));
    EXPECT_EQ(ColourAt(layer->pixels.image(), 8, 8), 0x00123456u);
    EXPECT_EQ(ByteAt(layer->pixels.mask(), 8, 8), 0);
    EXPECT_EQ(ByteAt(layer->pixels.mask(), 9, 9), 200);
}

TEST(BlurBrush, FlatAreaStaysAndAnEdgeSoftens)
{
    auto flat = Layer(0x00507090, 30);
    CBlurBrush brush;
    SquareBrush(brush, 8);
    Stroke(*flat, brush, {5, 5}, {25, 10});
    // Averaging equal values gives the same value, so the whole image and mask must match an
    // untouched layer, including the pixels near the stroke's edge.
    EXPECT_EQ(flat->pixels.image(), Layer(0x00507090, 30)->pixels.image());
    EXPECT_EQ(flat->pixels.mask(), Layer(0x00507090, 30)->pixels.mask());

    auto edge = Layer(0x00000000, 0);
    FillRectColour(edge->pixels.editImage(), {10, 0, kCanvas, kCanvas}, 0x00FFFFFF);
    // The stamp covers x 6 to 13 and so straddles the edge at x = 10. The pixel read below is in
    // the first white column, where black neighbours are mixed in.
    Stroke(*edge, brush, {6, 6}, {6, 6});
    const int at = ByteAt(edge->pixels.image(), 10, 8);
    EXPECT_GT(at, 0);
    EXPECT_LT(at, 255);
}

TEST(FloodFill, FillsTheConnectedRedAreaBoundedByColour)
{
    // Red layer split by a blue column at x = 10.
    auto layer = Layer(0x000000FF, 0, 20);
    // One pixel wide and as high as the layer, so the fill has no way around it.
    FillRectColour(layer->pixels.editImage(), {10, 0, 11, 20}, 0x00FF0000);
    CFloodFillBrush brush;
    const Region area = layer->PaintStroke(nullptr, 20, 20, brush, {3, 4}, {3, 4});
    // The returned region is the whole layer, not just the pixels that were filled.
    EXPECT_EQ(area, Region(PixelRect{0, 0, 20, 20}));
    EXPECT_EQ(ColourAt(layer->pixels.image(), 0, 19), 0u);
    EXPECT_EQ(ColourAt(layer->pixels.image(), 9, 0), 0u);
    EXPECT_EQ(ColourAt(layer->pixels.image(), 10, 5), 0x00FF0000u);
    // The same red as the start pixel, but not connected to it, so it stays.
    EXPECT_EQ(ColourAt(layer->pixels.image(), 11, 5), 0x000000FFu);

    // A selection bounds it too.
    auto selected = Layer(0x000000FF, 0, 20);
    const Region clip(PixelRect{0, 0, 5, 5});
    selected->PaintStroke(&clip, 20, 20, brush, {3, 4}, {3, 4});
    // The far edge of the selection is exclusive: (4, 4) is filled, while (5, 4) stays red
    // although it is connected.
    EXPECT_EQ(ColourAt(selected->pixels.image(), 4, 4), 0u);
    EXPECT_EQ(ColourAt(selected->pixels.image(), 5, 4), 0x000000FFu);
}

TEST(FloodFill, OutsideTheShapeTheLayerGrowsAndTheFillIsOpaqueBlack)
{
    auto layer = Layer(0x000000FF, 0, 10);
    CFloodFillBrush brush;
    // The start lies on the empty canvas outside the 10x10 layer, so the fill spreads over the
    // emptiness around the red block and the layer grows to the full 30x30.
    layer->PaintStroke(nullptr, 30, 30, brush, {20, 20}, {20, 20});
    layer->Shrink();
    EXPECT_EQ(layer->BoundsOnCanvas(), (PixelRect{0, 0, 30, 30}));
    EXPECT_EQ(CanvasColour(*layer, 20, 20), 0u);
    EXPECT_EQ(ByteAt(layer->pixels.mask(), 25, 5), 0);
    EXPECT_EQ(CanvasColour(*layer, 5, 5), 0x000000FFu); // the red block is another colour
}

TEST(LayerAntialias, SoftensTheEdgesOfARoundStroke)
{
    CLayer layer;
    CBrush brush;
    brush.SetWidth(20);
    brush.SetHeight(20);
    layer.PaintStroke(nullptr, kCanvas, kCanvas, brush, {5, 5}, {5, 5});
    // Antialias runs on a layer with a snapshot here, and the checks below require that neither
    // the backup nor the expanded state outlasts it.
    layer.TakeSnapshot();
    layer.Antialias(18);
    EXPECT_FALSE(layer.backup);
    EXPECT_FALSE(layer.expanded);
    // Softening changes the mask inside the stroke, not its extent: 20 pixels from 5 end at 25.
    EXPECT_EQ(layer.BoundsOnCanvas(), (PixelRect{5, 5, 25, 25}));
    // Mask coordinates start at the layer's own corner, so this is canvas pixel (15, 15), the
    // centre of the stroke.
    EXPECT_EQ(ByteAt(layer.pixels.mask(), 10, 10), 0); // the middle stays opaque
    int softened = 0;
    // Only pixels inside the shape count; the corners around the circle would otherwise pass for
    // softened ones.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            softened += layer.shape.contains(x, y) && ByteAt(layer.pixels.mask(), x, y) > 0;
    EXPECT_GT(softened, 0);
}
