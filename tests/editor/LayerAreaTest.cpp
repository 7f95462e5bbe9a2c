// The layer area driven by pointer and key events: brush strokes with the
// axis lock and Shift-click lines, the move tool, the layer list, and undo
// and redo restoring every step byte for byte.
#include "EditorTestUtil.h"
#include "editor/CLayerArea.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <Qt>

#include <functional>

using namespace editor_test;

namespace {

// The same value CanvasColour gives outside a layer's bitmap, so such pixels count as not painted.
constexpr uint32_t kWhiteColour = 0x00FFFFFF;

// Gives each test a new 100 by 60 area with one white, opaque layer covering it, and small brushes
// whose marks are easy to predict. Strokes are sent as pointer events, and the results are read
// from whichever layer is current.
class LayerAreaTest : public ::testing::Test {
protected:
    LayerAreaTest() : area(100, 60)
    {
        area.AddLayer(FlatLayer(0, 0, 100, 60, kWhiteColour, 0));
        area.SelectLayer(0);
        // Each tool's brush gets the same 2 by 2 square at full opacity, so a test can change
        // tools without setting the brush again.
        for (auto& entry : area.brushes) {
            entry.second->SetShape(CAbstractBrush::Square);
            entry.second->SetWidth(2);
            entry.second->SetHeight(2);
            entry.second->opacity = 1;
        }
        area.SetBrushColour(0x000000);
        area.SetTool(EditorTool::OpaquePainter);
    }

    // The modifiers of the press and of the moves are given apart because they mean different
    // things; the release carries none. At least one point is needed, and a single point is a
    // click without a move.
    void Drag(std::initializer_list<QPoint> points, int shiftDuringMove = 0, int shiftAtDown = 0)
    {
        auto it = points.begin();
        area.MouseDown(MouseButton::Left, shiftAtDown, *it);
        for (++it; it != points.end(); ++it)
            area.MouseMove(shiftDuringMove, *it);
        area.MouseUp(MouseButton::Left, 0, *(points.end() - 1));
    }

    // Compares colours only: a white stroke or a change of the mask alone does not count as
    // painted.
    bool Painted(int x, int y) const { return CanvasColour(*area.currentLayer, x, y) != kWhiteColour; }

    CLayerArea area;
};

} // namespace

TEST_F(LayerAreaTest, ShiftLocksTheAxisOfTheFirstMove)
{
    struct Case {
        QPoint firstMove;
        QPoint later;
        QPoint lockedPixel;   // where the later move lands once locked
        QPoint unlockedPixel; // where it would land unlocked
    };
    // From the press at (20, 10), the move to (30, 12) goes 10 across and 2 down, so the row stays
    // 10 and (45, 40) lands on (45, 10). The move to (22, 30) goes 2 across and 20 down, so the
    // column stays 20.
    const Case cases[] = {
        {{30, 12}, {45, 40}, {45, 10}, {45, 40}}, // more horizontal: y kept
        {{22, 30}, {50, 45}, {20, 45}, {50, 45}}, // more vertical: x kept
    };
    for (const Case& c : cases) {
        // Wiped to white so that the stroke of the case before cannot satisfy or spoil the checks
        // of this one.
        area.currentLayer->pixels.editImage().fill(255, 255, 255);
        // Shift is held only while moving. Held at the press it would ask for a line from the end
        // of the last stroke.
        Drag({{20, 10}, c.firstMove, c.later}, ShiftState::Shift);
        EXPECT_TRUE(Painted(c.lockedPixel.x(), c.lockedPixel.y()));
        EXPECT_FALSE(Painted(c.unlockedPixel.x(), c.unlockedPixel.y()));
    }
}

TEST_F(LayerAreaTest, ShiftClickPaintsLineFromLastStrokeEnd)
{
    Drag({{10, 10}, {12, 10}});
    EXPECT_FALSE(Painted(30, 30));
    // A click with no move, so whatever is painted away from (50, 50) comes from the joining line.
    // Halfway along it is (31, 30), and the 2 pixel brush covers (30, 30) there.
    Drag({{50, 50}}, 0, ShiftState::Shift);
    EXPECT_TRUE(Painted(30, 30));  // on the line from (12, 10) to (50, 50)
    EXPECT_TRUE(Painted(50, 50));
    EXPECT_FALSE(Painted(50, 12));
}

TEST_F(LayerAreaTest, MoveToolPicksOpaquePixelsAndRefusesLeavingTheCanvas)
{
    auto upper = FlatLayer(10, 10, 20, 20, 0x112233, 0);
    SetGrey(upper->pixels.editMask(), 5, 5, 255); // canvas (15, 15) fully transparent
    // The area takes over the layer in the next line, so the plain pointer has to be fetched
    // before the move.
    CLayer* upperLayer = upper.get();
    area.AddLayer(std::move(upper));
    // New layers go in at index 0, the top, which pushes the fixture's layer to index 1.
    CLayer* lower = area.layers[1].get();
    area.SetTool(EditorTool::MoveLayer);

    // The upper layer covers this point but is fully transparent there, so the press falls through
    // to the layer below.
    area.MouseDown(MouseButton::Left, 0, {15, 15});
    EXPECT_EQ(area.currentLayer, lower);
    area.MouseUp(MouseButton::Left, 0, {15, 15});

    area.MouseDown(MouseButton::Left, 0, {16, 15});
    EXPECT_EQ(area.currentLayer, upperLayer);
    // The pointer goes 10 right and 5 down from the press at (16, 15), which takes the layer from
    // (10, 10) to (20, 15).
    area.MouseMove(0, {26, 20});
    EXPECT_EQ(upperLayer->left, 20);
    EXPECT_EQ(upperLayer->top, 15);
    area.MouseMove(0, {200, 20}); // completely off the canvas: refused
    EXPECT_EQ(upperLayer->left, 20);
    area.MouseUp(MouseButton::Left, 0, {200, 20});

    // With Ctrl the arrow key moves the layer by 10 pixels, from 20 to 10.
    area.KeyDown(Qt::Key_Left, ShiftState::Ctrl);
    EXPECT_EQ(upperLayer->left, 10);
    area.Undo(); // the mouse move
    EXPECT_EQ(upperLayer->left, 10); // keyboard moves are not undoable; the drag's start was (10, 10)
    EXPECT_EQ(upperLayer->top, 10);
    // Undo swapped the stored position with the one in force, (10, 15) after the key. Redo
    // therefore returns there and not to (20, 15), where the drag ended.
    area.Redo(); // back to the position the undo replaced
    EXPECT_EQ(upperLayer->left, 10);
    EXPECT_EQ(upperLayer->top, 15);
}

TEST_F(LayerAreaTest, DefaultNamesAndClear)
{
    CLayerArea fresh(10, 10);
    fresh.AddEmptyLayer("background");
    // A layer without a name gets the default one. Its number is 1 because one layer is already
    // there, and the next default name has number 2.
    fresh.AddLayer(std::make_unique<CLayer>());
    EXPECT_EQ(fresh.layers[0]->name, QStringLiteral("Camada 1"));
    fresh.language = "en";
    EXPECT_EQ(fresh.DefaultLayerName(), QStringLiteral("Layer 2"));

    Drag({{5, 5}, {9, 9}});
    ASSERT_TRUE(area.undo.CanUndo());
    // Clearing also drops the undo steps, and it leaves one empty, selected layer instead of an
    // empty list, so there is still a current layer to work on.
    area.Clear();
    EXPECT_FALSE(area.undo.CanUndo());
    ASSERT_EQ(area.layers.size(), 1u);
    EXPECT_TRUE(area.layers[0]->IsEmpty());
    EXPECT_EQ(area.layers[0]->name, QStringLiteral("Camada 0"));
    EXPECT_EQ(area.currentLayer, area.layers[0].get());
}

TEST_F(LayerAreaTest, LayerListOrderAndMerge)
{
    area.AddEmptyLayer("b");
    area.AddEmptyLayer("c"); // stack: c, b, bottom
    ASSERT_TRUE(area.SelectLayer(0));
    // Index 0 is the top of the stack, so there is nowhere further up to go.
    EXPECT_FALSE(area.MoveLayerUp());
    EXPECT_TRUE(area.MoveLayerDown());
    EXPECT_EQ(area.layers[1]->name, QStringLiteral("c"));
    // Three layers have the indexes 0 to 2, so 3 is refused.
    EXPECT_FALSE(area.SelectLayer(3));

    area.SelectLayer(2);
    EXPECT_FALSE(area.MergeDown()); // bottom layer
    area.SelectLayer(1);            // "c", not on top
    // "c" goes into the bottom layer, leaving "b" and the merged one. The selection moves to "b"
    // and not to the result of the merge.
    EXPECT_TRUE(area.MergeDown());
    ASSERT_EQ(area.layers.size(), 2u);
    EXPECT_EQ(area.currentLayer, area.layers[0].get()); // the one above

    // The copy goes on top with a prefixed name and must have its own id, or the two layers could
    // not be told apart.
    area.DuplicateCurrentLayer();
    EXPECT_EQ(area.layers[0]->name, QStringLiteral("Cópia b"));
    EXPECT_NE(area.layers[0]->id, area.layers[1]->id);
}

// Five strokes kept as patches; undo walks back through every step and redo
// forward again, each state byte for byte; a sixth step drops the oldest.
TEST_F(LayerAreaTest, FiveUndosAndRedosRestoreEveryStep)
{
    struct State {
        Bitmap24 image;
        Bitmap24 mask;
        Region shape;
    };
    // The index is the number of steps done: 0 is the layer before the first stroke and 5 the
    // layer after the fifth.
    std::vector<State> states;
    const auto snapshot = [&] {
        const CLayer& layer = *area.currentLayer;
        states.push_back({layer.pixels.image(), layer.pixels.mask(), layer.shape});
    };
    const auto expectState = [&](std::size_t i) {
        EXPECT_EQ(area.currentLayer->pixels.image(), states[i].image) << "state " << i;
        EXPECT_EQ(area.currentLayer->pixels.mask(), states[i].mask) << "state " << i;
        EXPECT_EQ(area.currentLayer->shape, states[i].shape) << "state " << i;
    };
    Bitmap24 displayBefore;
    area.RenderTo(displayBefore);
    snapshot();
    area.SetTool(EditorTool::TranspEraser);
    Drag({{5, 5}, {20, 8}});
    snapshot();
    // The blur brush and the shape eraser cross the first line (the blur
    // writes one column past each painted rectangle, which its step must
    // hold too).
    const EditorTool tools[] = {EditorTool::OpaquePainter, EditorTool::BlurBrush, EditorTool::ShapeEraser,
                                EditorTool::TranspPainter};
    for (int i = 0; i < 4; ++i) {
        area.SetTool(tools[i]);
        // A different colour for each pass makes a step restored from the wrong stroke visible.
        // The factor goes up to 4, which gives 0x4080C0 with no carry between the channels.
        area.SetBrushColour(0x102030 * (i + 1));
        // These two run across at rows 38 and 46, through the painted line at column 10, so that
        // they change pixels an earlier step has already changed.
        if (tools[i] == EditorTool::BlurBrush || tools[i] == EditorTool::ShapeEraser)
            Drag({{5, 30 + 8 * i}, {30, 31 + 8 * i}});
        else
            Drag({{10 + 15 * i, 20}, {12 + 15 * i, 50}, {20 + 15 * i, 55}});
        snapshot();
    }
    EXPECT_EQ(area.undo.position, 5);
    // The five steps together take less room than one copy of the image, which would not hold if
    // each kept the whole layer.
    EXPECT_LT(area.undo.PixelBytes(), area.currentLayer->pixels.image().byteCount());

    for (int i = 4; i >= 0; --i) {
        area.Undo();
        expectState(static_cast<std::size_t>(i));
    }
    EXPECT_FALSE(area.undo.CanUndo());
    // The display is compared with a rendered picture, so the brush cursor has to be off it first.
    area.HideCursor();
    EXPECT_EQ(area.canvas.display, displayBefore);
    for (int i = 1; i <= 5; ++i) {
        area.Redo();
        expectState(static_cast<std::size_t>(i));
    }
    EXPECT_FALSE(area.undo.CanRedo());

    // Five steps are kept. After the sixth stroke the layer is in state 6, and five undos lead
    // back to state 1; state 0 can no longer be reached.
    Drag({{80, 5}, {90, 5}}); // sixth step
    for (int i = 0; i < 5; ++i)
        area.Undo();
    expectState(1); // the first step is gone
    EXPECT_FALSE(area.undo.CanUndo());
}

TEST_F(LayerAreaTest, UndoDeleteBringsLayerBackAndNewStepCutsRedo)
{
    area.AddLayer(FlatLayer(5, 5, 10, 10, 0x445566, 0));
    area.SelectLayer(0);
    // The id is noted before the deletion, so that the layer brought back can be recognised as the
    // same one, in its old place and selected again.
    const int32_t id = area.currentLayer->id;
    area.DeleteCurrentLayer();
    ASSERT_EQ(area.layers.size(), 1u);
    area.Undo();
    ASSERT_EQ(area.layers.size(), 2u);
    EXPECT_EQ(area.layers[0]->id, id);
    EXPECT_EQ(area.currentLayer->id, id);
    area.Redo();
    EXPECT_EQ(area.layers.size(), 1u);
    // A second round of redo and undo checks that the step still holds the layer after it has been
    // used once.
    area.Undo();
    EXPECT_EQ(area.layers.size(), 2u);

    area.SelectLayer(1);
    Drag({{40, 40}, {45, 45}});
    area.Undo();
    // A new stroke after an undo discards the step that could be redone. The Redo below must
    // therefore change nothing; otherwise the stroke at (40, 40) would come back.
    Drag({{60, 40}, {65, 45}});
    const Bitmap24 painted = area.currentLayer->pixels.image();
    area.Redo();
    EXPECT_EQ(area.currentLayer->pixels.image(), painted);
    EXPECT_FALSE(area.undo.CanRedo());
}

// Rectangles dragged with the selection tool combine by the modifiers held
// at mouse-down: none replaces, Shift adds, Alt subtracts, both intersect.
TEST_F(LayerAreaTest, SelectionModesCombineAsTheModifiersSay)
{
    // The two squares overlap in 20..30, so the four ways of combining them give four different
    // regions.
    const Region a(PixelRect{10, 10, 30, 30});
    const Region b(PixelRect{20, 20, 40, 40});
    struct Case {
        int shift;
        Region expected;
    };
    const Case cases[] = {
        {0, b},
        {ShiftState::Shift, a | b},
        {ShiftState::Alt, a - b},
        {ShiftState::Shift | ShiftState::Alt, a & b},
    };
    area.SetTool(EditorTool::RectSelection);
    for (const Case& c : cases) {
        // A drag without modifiers replaces the selection, which sets it back to the first square
        // whatever the case before left.
        Drag({{10, 10}, {30, 30}});
        EXPECT_EQ(area.selection.region, a);
        // Alt is already down at the press here, so it chooses subtraction and the rectangle still
        // starts at its corner. Pressed only after the press, Alt centres the rectangle instead,
        // as the next test shows.
        area.MouseDown(MouseButton::Left, c.shift, {20, 20});
        area.MouseMove(c.shift, {40, 40});
        area.MouseUp(MouseButton::Left, c.shift, {40, 40});
        EXPECT_EQ(area.selection.region, c.expected) << "shift " << c.shift;
    }
}

TEST_F(LayerAreaTest, AltCentresAndSpaceMovesTheRectangle)
{
    area.SetTool(EditorTool::RectSelection);
    area.MouseDown(MouseButton::Left, 0, {30, 30});
    area.MouseMove(ShiftState::Alt, {40, 35});
    // The start (30, 30) becomes the centre. The pointer is 10 right and 5 down, so the box
    // reaches 10 to each side and 5 up and down.
    EXPECT_EQ(area.mounter.ToRegion(), Region(PixelRect{20, 25, 40, 35}));
    // Without Alt the start is a corner again and the box is (30, 30) to (40, 35). The move of (5,
    // 5) with Space held then shifts both corners, giving (35, 35) to (45, 40).
    area.MouseMove(0, {40, 35});
    area.KeyDown(Qt::Key_Space, 0);
    area.MouseMove(0, {45, 40}); // the whole rectangle follows
    area.KeyUp(Qt::Key_Space, 0);
    area.MouseUp(MouseButton::Left, 0, {45, 40});
    EXPECT_EQ(area.selection.region, Region(PixelRect{35, 35, 45, 40}));

    // Off the canvas the rectangle is cut to it.
    area.MouseDown(MouseButton::Left, 0, {90, 50});
    area.MouseMove(0, {150, 90});
    area.MouseUp(MouseButton::Left, 0, {150, 90});
    EXPECT_EQ(area.selection.region, Region(PixelRect{90, 50, 100, 60}));
}

TEST_F(LayerAreaTest, ClearInsideOutsideInvertAndFill)
{
    const Region rect(PixelRect{10, 10, 20, 20});
    area.CombineSelection(rect, SelectionMode::Replace);
    // False clears inside the selection; true, used further down, clears outside it.
    area.ClearSelectionArea(false);
    EXPECT_FALSE(area.currentLayer->HitTest(15, 15, true));
    EXPECT_TRUE(area.currentLayer->HitTest(25, 15, true));

    // The border is marked on the picture shown, not in the rendered one.
    EXPECT_EQ(ColourAt(area.canvas.display, 10, 15), 0x000000u);
    EXPECT_EQ(ColourAt(area.canvas.display, 12, 15), 0xFFFFFFu);
    Bitmap24 rendered;
    area.RenderTo(rendered);
    // The area was cleared and has no layer below it, so it renders white, while the display shows
    // the black border at the same pixel.
    EXPECT_EQ(ColourAt(rendered, 10, 15), 0xFFFFFFu);

    area.InvertSelection();
    EXPECT_EQ(area.selection.region, Region(PixelRect{0, 0, 100, 60}) - rect);
    // Inverting twice must give the square back exactly, and the fill below depends on that to
    // land inside it.
    area.InvertSelection();
    area.FillSelection(0x00FF00);
    EXPECT_TRUE(area.currentLayer->HitTest(15, 15, false));
    EXPECT_EQ(CanvasColour(*area.currentLayer, 15, 15), 0x00FF00u);
    // The shape is kept in the layer's own coordinates and has to be moved by left and top before
    // it can be compared with a region on the canvas.
    area.ClearSelectionArea(true);
    EXPECT_EQ(area.currentLayer->shape.translated(area.currentLayer->left, area.currentLayer->top), rect);

    // A brush stroke stays inside the selection.
    area.SetTool(EditorTool::OpaquePainter);
    // The stroke runs from column 5 to 30, beyond the square on both sides, yet the shape must not
    // grow.
    Drag({{5, 15}, {30, 15}});
    EXPECT_EQ(area.currentLayer->shape.translated(area.currentLayer->left, area.currentLayer->top), rect);
}

TEST_F(LayerAreaTest, CropToRectangleWithEnter)
{
    area.currentLayer->pixels.editImage();
    // A marked pixel shows where the crop starts: with the corner at (30, 20), canvas point (40,
    // 30) becomes (10, 10).
    SetColourAt(area.currentLayer->pixels.editImage(), 40, 30, 0x123456);
    area.SetTool(EditorTool::Crop);
    Drag({{30, 20}, {70, 50}});
    // The drag only sets the frame; Return carries out the crop and goes back to the move tool.
    area.KeyDown(Qt::Key_Return, 0);
    EXPECT_EQ(area.canvas.width, 40);
    EXPECT_EQ(area.canvas.height, 30);
    EXPECT_EQ(area.tool, EditorTool::MoveLayer);
    Bitmap24 picture;
    area.RenderTo(picture);
    EXPECT_EQ(ColourAt(picture, 10, 10), 0x123456u);
}

TEST_F(LayerAreaTest, CutThenPasteKeepsTransparency)
{
    Bitmap24& mask = area.currentLayer->pixels.editMask();
    // A partly transparent pixel inside the ellipse. The pasted layer starts at the corner (10,
    // 10) of the selection, so it is found there at (2, 2).
    SetGrey(mask, 12, 12, 200);
    SetColourAt(area.currentLayer->pixels.editImage(), 12, 12, 0x336699);
    area.CombineSelection(Region::Ellipse({10, 10, 20, 20}), SelectionMode::Replace);
    area.CutSelection();
    EXPECT_FALSE(area.currentLayer->HitTest(15, 15, true));
    ASSERT_TRUE(area.PasteLayer());
    ASSERT_EQ(area.layers.size(), 2u);
    const CLayer& pasted = *area.layers[0];
    EXPECT_EQ(pasted.shape, Region::Ellipse({0, 0, 10, 10}));
    EXPECT_EQ(ByteAt(pasted.pixels.mask(), 2, 2), 200);
    EXPECT_EQ(ColourAt(pasted.pixels.image(), 2, 2), 0x336699u);

    // A picture from another program arrives opaque.
    QGuiApplication::clipboard()->setImage(Random(10, 10, 3).toQImage());
    ASSERT_TRUE(area.PasteLayer());
    EXPECT_EQ(area.layers[0]->shape, Region(PixelRect{0, 0, 10, 10}));
    EXPECT_EQ(ByteAt(area.layers[0]->pixels.mask(), 2, 2), 0);
}

// Handles change the box symmetrically about its centre; a corner keeps the
// aspect ratio unless Shift is held.
TEST_F(LayerAreaTest, ResizeHandlesKeepCentreAndAspect)
{
    struct Case {
        QPoint grab; // a handle of the 40×20 layer at (30, 20)
        QPoint to;
        int shift;
        PixelRect expected;
    };
    // In the last case the corner goes 4 down, and the 2:1 aspect makes that 8 across. Applied to
    // both sides, 30..70 becomes 22..78 and 20..40 becomes 16..44.
    const Case cases[] = {
        {{70, 30}, {80, 30}, 0, {20, 20, 80, 40}},                   // middle-right: 10 each side
        {{70, 40}, {78, 40}, ShiftState::Shift, {22, 20, 78, 40}},   // corner with Shift: width only
        {{70, 40}, {70, 44}, 0, {22, 16, 78, 44}},                   // corner: dx := dy·2
    };
    area.layers.clear();
    area.AddLayer(FlatLayer(30, 20, 40, 20, 0x2040F0, 0));
    area.SelectLayer(0);
    area.SetTool(EditorTool::ResizeLayer);
    for (const Case& c : cases) {
        area.MouseDown(MouseButton::Left, 0, c.grab);
        area.MouseMove(c.shift, c.to);
        area.MouseUp(MouseButton::Left, c.shift, c.to);
        // Leaving the resize tool and coming back puts the check on the layer itself and not just
        // on the box of the handles.
        area.SetTool(EditorTool::MoveLayer);
        area.SetTool(EditorTool::ResizeLayer);
        EXPECT_EQ(area.currentLayer->BoundsOnCanvas(), c.expected);
        area.Undo();
        EXPECT_EQ(area.resizeHandles.box(), (PixelRect{30, 20, 70, 40})); // around the restored layer
        // The same change of tool after the undo must not apply the undone box again.
        area.SetTool(EditorTool::MoveLayer);
        area.SetTool(EditorTool::ResizeLayer);
        EXPECT_EQ(area.currentLayer->BoundsOnCanvas(), (PixelRect{30, 20, 70, 40}));
    }
}

// Each whole-layer operation is one undo step that brings the layer back.
TEST_F(LayerAreaTest, WholeLayerOperationsAreOneUndoStepEach)
{
    const std::vector<std::function<void(CLayerArea&)>> operations = {
        [](CLayerArea& a) { a.RotateCurrentLayer(true, 30); },
        [](CLayerArea& a) { a.MirrorCurrentLayer(true, false); },
        [](CLayerArea& a) { a.AntialiasCurrentLayer(2); },
        [](CLayerArea& a) { a.DeleteCurrentLayer(); },
    };
    for (std::size_t i = 0; i < operations.size(); ++i) {
        area.layers.clear();
        // Resets the history so that position counts from 0 and must be exactly 1 after each
        // operation.
        area.undo.Reset();
        auto layer = FlatLayer(20, 10, 30, 20, 0, 0);
        // Random pixels replace the flat colour, because mirroring a layer of one colour would
        // look the same whether or not the undo worked.
        layer->pixels.Assign(Random(30, 20, 11), Bitmap24(30, 20));
        area.AddLayer(std::move(layer));
        area.SelectLayer(0);
        // The rotation is run with the rotate tool active, as in the macro replay test; the other
        // operations run under the move tool.
        area.SetTool(i == 0 ? EditorTool::RotateLayer : EditorTool::MoveLayer);
        const Bitmap24 image = area.layers[0]->pixels.image();
        const PixelRect box = area.layers[0]->BoundsOnCanvas();
        operations[i](area);
        EXPECT_EQ(area.undo.position, 1) << i;
        area.Undo();
        // One of the operations deletes the layer, so its return is asserted before index 0 is
        // used.
        ASSERT_EQ(area.layers.size(), 1u) << i;
        EXPECT_EQ(area.layers[0]->pixels.image(), image) << i;
        EXPECT_EQ(area.layers[0]->BoundsOnCanvas(), box) << i;
        area.SetTool(EditorTool::MoveLayer);
    }
}
