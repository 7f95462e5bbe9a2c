// The layer area's remaining tools and what it draws over the picture: the
// free polygon and the ellipse selection, the crop handles and veil, the
// resize handles on a flipped layer, the rotation frame, the drawn cursor,
// the magnifier feed, text layers and the named operations.
#include "EditorTestUtil.h"
#include "editor/CLayerArea.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cmath>

using namespace editor_test;

namespace {

class LayerAreaToolsTest : public ::testing::Test {
protected:
    LayerAreaToolsTest() : area(100, 60)
    {
        auto layer = FlatLayer(0, 0, 100, 60, 0, 0);
        layer->pixels.Assign(Random(100, 60, 5), Bitmap24(100, 60));
        area.AddLayer(std::move(layer));
        area.SelectLayer(0);
        area.Redraw();
    }

    void ReplaceLayers(std::unique_ptr<CLayer> layer)
    {
        area.layers.clear();
        area.AddLayer(std::move(layer));
        area.SelectLayer(0);
        area.Redraw();
    }

    void Click(QPoint p, int shift = 0)
    {
        area.MouseDown(MouseButton::Left, shift, p);
        area.MouseUp(MouseButton::Left, shift, p);
    }

    void Drag(QPoint from, QPoint to, int shift = 0)
    {
        area.MouseDown(MouseButton::Left, shift, from);
        area.MouseMove(shift, to);
        area.MouseUp(MouseButton::Left, shift, to);
    }

    // The display holds nothing but the composed picture and the selection's
    // border: whatever was drawn over it has been taken away again.
    void ExpectNoLeftovers()
    {
        Bitmap24 expected;
        area.RenderTo(expected);
        area.selection.Draw(expected);
        const Bitmap24& shown = area.canvas.display;
        ASSERT_EQ(shown.width(), expected.width());
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (ColourAt(shown, x, y) != ColourAt(expected, x, y))
                    FAIL() << "left over at " << x << "," << y;
    }

    CLayerArea area;
};

} // namespace

TEST_F(LayerAreaToolsTest, FreePolygonIsEditedThenApplied)
{
    area.SetTool(EditorTool::FreeSelection);
    for (const QPoint p : {QPoint(10, 10), QPoint(50, 10), QPoint(50, 40)})
        Click(p);
    area.MouseDown(MouseButton::Left, 0, {52, 38}); // hits (50, 40): drags it
    area.MouseMove(0, {60, 70});                     // clamped to the canvas
    area.MouseUp(MouseButton::Left, 0, {60, 70});
    EXPECT_EQ(area.freeMounter.points.back(), QPoint(60, 60));
    Click({10, 40});
    Click({10, 40}, ShiftState::Alt); // deletes it again; (60, 60) is current
    EXPECT_EQ(area.freeMounter.Count(), 3);
    EXPECT_EQ(area.freeMounter.GetCurrent(), QPoint(60, 60));

    const Region polygon = Region::Polygon({{10, 10}, {50, 10}, {60, 60}});
    area.ApplyFreeSelection(SelectionMode::Replace);
    EXPECT_EQ(area.selection.region, polygon);
    EXPECT_EQ(area.freeMounter.Count(), 0);
    EXPECT_THROW(area.freeMounter.GetCurrent(), std::runtime_error);
    area.HideCursor();
    ExpectNoLeftovers();
}

TEST_F(LayerAreaToolsTest, EllipseChoiceSelectsTheInscribedEllipse)
{
    area.SetSelectionEllipse(true);
    area.SetTool(EditorTool::RectSelection);
    area.MouseDown(MouseButton::Left, 0, {10, 10});
    area.MouseMove(0, {50, 40});
    // While dragging the ring is drawn inverted on the display.
    Bitmap24 rendered;
    area.RenderTo(rendered);
    EXPECT_NE(ColourAt(area.canvas.display, 30, 10), ColourAt(rendered, 30, 10));
    area.MouseUp(MouseButton::Left, 0, {50, 40});
    EXPECT_EQ(area.selection.region, Region::Ellipse({10, 10, 50, 40}));
    area.HideCursor();
    ExpectNoLeftovers();
}

// A handle moves its edges only; an edge handle ignores the movement along
// its edge; the crop then moves every layer and sizes the canvas.
TEST_F(LayerAreaToolsTest, CropHandlesThenEnter)
{
    struct Case {
        QPoint grab;
        QPoint to;
        PixelRect expected;
    };
    const Case cases[] = {
        {{60, 30}, {70, 35}, {20, 10, 70, 50}},  // middle-right: x only
        {{40, 10}, {45, 5}, {20, 5, 60, 50}},    // top-centre: y only
        {{20, 50}, {15, 58}, {15, 10, 60, 58}},  // bottom-left corner: both
        {{63, 53}, {68, 58}, {20, 10, 65, 55}},  // within 5 pixels of the bottom-right handle
    };
    for (const Case& c : cases) {
        area.SetTool(EditorTool::Crop); // a new crop each time
        Drag({20, 10}, {60, 50});
        ASSERT_EQ(area.cropSelection.region, Region(PixelRect{20, 10, 60, 50}));
        Drag(c.grab, c.to);
        EXPECT_EQ(area.cropSelection.region.boundingBox(), c.expected) << c.grab.x() << "," << c.grab.y();
        area.SetTool(EditorTool::MoveLayer);
        EXPECT_TRUE(area.cropSelection.IsEmpty());
    }
    area.SetTool(EditorTool::Crop);
    Drag({20, 10}, {60, 50});
    // The veil: round(p/2 + 64) outside the rectangle; inside untouched.
    Bitmap24 rendered;
    area.RenderTo(rendered);
    const int outside = ByteAt(rendered, 5, 5, 1);
    EXPECT_EQ(ByteAt(area.canvas.display, 5, 5, 1), static_cast<int>(std::nearbyint(0.5 * outside + 64)));
    EXPECT_EQ(ByteAt(area.canvas.display, 40, 30, 1), ByteAt(rendered, 40, 30, 1));

    Click({90, 5}); // away from the handles: no rectangle
    EXPECT_TRUE(area.cropSelection.IsEmpty());
    Drag({20, 10}, {60, 50});
    const uint32_t corner = ColourAt(area.layers[0]->pixels.image(), 20, 10);
    area.KeyDown(Qt::Key_Return, 0);
    EXPECT_EQ(area.canvas.width, 40);
    EXPECT_EQ(area.canvas.height, 40);
    EXPECT_EQ(area.layers[0]->left, -20);
    EXPECT_EQ(area.tool, EditorTool::MoveLayer);
    EXPECT_EQ(CanvasColour(*area.layers[0], 0, 0), corner);
    area.HideCursor();
    ExpectNoLeftovers();
}

// A drag that crosses the opposite edge mirrors the layer; the handles then
// change sides, so the next drag keeps the mirror. A new snapshot (tool
// chosen again) holds the mirror, and the handles are placed plainly again.
TEST_F(LayerAreaToolsTest, HandlesOfAFlippedLayerKeepTheFlip)
{
    constexpr uint32_t kRed = 0x0000FF;
    constexpr uint32_t kBlue = 0xFF0000;
    auto layer = FlatLayer(30, 20, 40, 20, kRed, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            SetColourAt(layer->pixels.editImage(), x, y, kBlue);
    ReplaceLayers(std::move(layer));
    area.SetTool(EditorTool::ResizeLayer);
    // Bilinear stretching keeps the far side's colour within a step.
    const auto leftColour = [&] { return ColourAt(area.currentLayer->pixels.image(), 1, 10) & 0xF0F0F0; };

    Drag({30, 30}, {80, 30}); // middle-left past the right edge
    EXPECT_EQ(area.currentLayer->BoundsOnCanvas(), (PixelRect{20, 20, 80, 40}));
    EXPECT_TRUE(area.currentLayer->flippedX);
    EXPECT_EQ(leftColour(), kBlue & 0xF0F0F0);
    EXPECT_EQ(area.resizeHandles.HandleAt({80, 30}), CLayerResizingConfig::MiddleLeft);
    Drag({80, 30}, {85, 30});
    EXPECT_EQ(area.currentLayer->BoundsOnCanvas(), (PixelRect{15, 20, 85, 40}));
    EXPECT_EQ(leftColour(), kBlue & 0xF0F0F0);

    area.SetTool(EditorTool::MoveLayer);
    area.SetTool(EditorTool::ResizeLayer);
    EXPECT_EQ(area.resizeHandles.HandleAt({85, 30}), CLayerResizingConfig::MiddleRight);
    Drag({85, 30}, {90, 30});
    EXPECT_EQ(area.currentLayer->BoundsOnCanvas(), (PixelRect{10, 20, 90, 40}));
    EXPECT_EQ(leftColour(), kBlue & 0xF0F0F0);
}

TEST_F(LayerAreaToolsTest, RotationFrameFollowsTheAngle)
{
    ReplaceLayers(FlatLayer(30, 20, 20, 10, 0x0000FF, 0));
    area.SetTool(EditorTool::RotateLayer);
    const Region box(PixelRect{30, 20, 50, 30}); // the content, not the square around it
    EXPECT_EQ(area.rotationBox, box);
    EXPECT_EQ(area.rotationFrame, box);
    area.ShowRotationFrame(CLayer::kNoResizeRect, true, 30);
    EXPECT_EQ(area.rotationFrame, box.rotated(30 * M_PI / 180));
    EXPECT_EQ(area.currentLayer->angle, 30);
    area.SetTool(EditorTool::MoveLayer);
    EXPECT_TRUE(area.rotationFrame.isEmpty());
    ExpectNoLeftovers();
}

// The cursor is drawn inverted with its hotspot at the pointer and leaves
// nothing behind when it moves or goes.
TEST_F(LayerAreaToolsTest, DrawnCursorFollowsThePointer)
{
    area.SetTool(EditorTool::RectSelection);
    area.MouseMove(0, {40, 30});
    Bitmap24 rendered;
    area.RenderTo(rendered);
    const auto inverted = [&](int x, int y) { return ColourAt(area.canvas.display, x, y) == (ColourAt(rendered, x, y) ^ 0xFFFFFFu); };
    EXPECT_TRUE(inverted(40, 30));  // the cross's centre
    EXPECT_TRUE(inverted(40, 23));
    EXPECT_FALSE(inverted(45, 25));
    area.MouseMove(ShiftState::Shift, {60, 30}); // the plus mark with Shift
    EXPECT_EQ(area.cursor.kind, CCursor::CrossPlus);
    EXPECT_FALSE(inverted(40, 30));
    area.HideCursor();
    ExpectNoLeftovers();
}

TEST_F(LayerAreaToolsTest, EventsMagnifierAndNamedOperations)
{
    QPoint downAt;
    area.onToolMouseDown = [&](QPoint p, MouseButton, int) { downAt = p; };
    Bitmap24 fed;
    QPoint fedCentre;
    area.onCursorInfo = [&](QPoint centre, uint32_t, const Bitmap24& picture) {
        fedCentre = centre;
        fed = picture;
    };
    area.magnifierOn = true;
    area.magnifierWidth = 8;
    area.magnifierHeight = 8;
    ASSERT_TRUE(area.SetMagnifierZoom(0.5));
    EXPECT_FALSE(area.SetMagnifierZoom(6));
    area.SetTool(EditorTool::ResizeLayer); // a 10×10 cross, hotspot (5, 5)
    area.MouseMove(0, {30, 20});
    EXPECT_EQ(fedCentre, QPoint(30, 20));
    ASSERT_EQ(fed.width(), 8);
    // 4×4 view pixels from (28, 18), each shown twice in each direction.
    EXPECT_EQ(ColourAt(fed, 0, 0), ColourAt(area.canvas.display, 28, 18));
    EXPECT_EQ(ColourAt(fed, 7, 7), ColourAt(area.canvas.display, 31, 21));
    Click({12, 13});
    EXPECT_EQ(downAt, QPoint(12, 13));

    const auto* antialias = area.FindOperation(QStringLiteral("ANTIALIAS"));
    ASSERT_NE(antialias, nullptr);
    EXPECT_EQ(area.FindOperation(QStringLiteral("BRILHO")), nullptr);
    const int steps = area.undo.position;
    (*antialias)(QStringLiteral("2"), QString(), QString());
    EXPECT_EQ(area.undo.position, steps + 1);
}

TEST_F(LayerAreaToolsTest, LayerShapeSelectionTextLayersAndLayerRect)
{
    area.AddLayer(FlatLayer(10, 5, 20, 10, 0x00FF00, 0));
    SetGrey(area.layers[0]->pixels.editMask(), 0, 0, 255);
    area.SelectLayerShape(*area.layers[0], SelectionMode::Replace);
    EXPECT_EQ(area.selection.region, Region(PixelRect{10, 5, 30, 15}) - Region(PixelRect{10, 5, 11, 6}));

    LayerFont font;
    font.size = 14;
    area.AddTextLayer(QStringLiteral("Olá"), font, QString());
    ASSERT_NE(dynamic_cast<CTextLayer*>(area.layers[0].get()), nullptr);
    EXPECT_EQ(area.layers[0]->name, QStringLiteral("Camada 2"));
    area.SelectLayer(0);
    const int width = area.currentLayer->Width();
    ASSERT_TRUE(area.SetTextLayer(QStringLiteral("Olá\nmundo, de novo"), font));
    EXPECT_GT(area.currentLayer->Width(), width);
    const int32_t id = area.currentLayer->id;
    Bitmap24 before, after;
    area.RenderTo(before);
    ASSERT_TRUE(area.ConvertTextLayer());
    EXPECT_EQ(dynamic_cast<CTextLayer*>(area.layers[0].get()), nullptr);
    EXPECT_EQ(area.layers[0].get(), area.currentLayer);
    EXPECT_EQ(area.currentLayer->id, id);
    area.RenderTo(after);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(area.ConvertTextLayer());
    EXPECT_FALSE(area.SetTextLayer(QStringLiteral("x"), font));

    area.SelectLayer(1);
    area.SetLayerRect(40, 20, 30, 10); // left, top, height, width
    EXPECT_EQ(area.currentLayer->BoundsOnCanvas(), (PixelRect{40, 20, 50, 50}));
    area.Undo();
    EXPECT_EQ(area.currentLayer->BoundsOnCanvas(), (PixelRect{10, 5, 30, 15}));
}
