// The rotation dialog: preview with the rotation tool, apply and cancel.
#include "DialogTestUtil.h"
#include "ToolTestArea.h"

#include "editor/window/dialogs/TfrmEditorRotacionar.h"

#include <QPushButton>
#include <QSpinBox>
#include <cstdlib>
#include <gtest/gtest.h>

using dialog_test::WhenShown;
using tool_test::AreaWithLayers;

namespace {

// Returns the largest difference between two bytes at the same position, with three bytes per
// pixel. The loops follow the size of a, so b must be at least as large; empty bitmaps give 0.
int LargestDifference(const Bitmap24& a, const Bitmap24& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width() * 3; ++x)
            largest = std::max(largest, std::abs(int(a.row(y)[x]) - int(b.row(y)[x])));
    return largest;
}

} // namespace

TEST(DialogRotacionar, FullTurnLeavesTheLayerAsItWas)
{
    auto area = AreaWithLayers({"a"});
    const CLayer& layer = *area->currentLayer;
    const PixelRect place = layer.BoundsOnCanvas();
    const Bitmap24 image = layer.pixels.image();
    const Bitmap24 mask = layer.pixels.mask();
    // The action has to be queued before Execute, which blocks in the dialog's own event loop
    // until a button closes it.
    WhenShown<TfrmEditorRotacionar>([&area](TfrmEditorRotacionar& dialog) {
        // A first turn of 10 degrees starts the preview, so the later 360 has to bring back a
        // layer that was already turned.
        dialog.seRotacionar->setValue(10);
        EXPECT_EQ(area->tool, EditorTool::RotateLayer);
        EXPECT_FALSE(area->rotationFrame.isEmpty());
        dialog.seRotacionar->setValue(360);
        EXPECT_DOUBLE_EQ(area->currentLayer->angle, 360);
        dialog.btnAplicar->click();
    });
    ASSERT_TRUE(TfrmEditorRotacionar::Execute(*area));
    EXPECT_EQ(area->tool, EditorTool::MoveLayer);
    // Two angles were previewed, yet applying leaves a single undo step.
    EXPECT_EQ(area->undo.position, 1);
    // Asserted first because the pixel comparison below relies on equal sizes.
    ASSERT_EQ(layer.BoundsOnCanvas(), place);
    // One level of rounding per channel is tolerated, as the pixels have been through the
    // rotation.
    EXPECT_LE(LargestDifference(layer.pixels.image(), image), 1);
    EXPECT_LE(LargestDifference(layer.pixels.mask(), mask), 1);
}

TEST(DialogRotacionar, QuarterTurnTurnsTheLayerAndCancelLeavesItAlone)
{
    auto area = AreaWithLayers({"a"});
    WhenShown<TfrmEditorRotacionar>([](TfrmEditorRotacionar& dialog) {
        dialog.seRotacionar->setValue(90);
        dialog.btnAplicar->click();
    });
    ASSERT_TRUE(TfrmEditorRotacionar::Execute(*area));
    // The 9 × 7 layer has its sides swapped by the quarter turn.
    EXPECT_EQ(area->currentLayer->Width(), 7);
    EXPECT_EQ(area->currentLayer->Height(), 9);

    const Bitmap24 turned = area->currentLayer->pixels.image();
    WhenShown<TfrmEditorRotacionar>([](TfrmEditorRotacionar& dialog) {
        dialog.seRotacionar->setValue(45);
        dialog.btnCancelar->click();
    });
    EXPECT_FALSE(TfrmEditorRotacionar::Execute(*area));
    EXPECT_EQ(area->tool, EditorTool::MoveLayer);
    EXPECT_TRUE(area->rotationFrame.isEmpty());
    EXPECT_EQ(area->currentLayer->pixels.image(), turned);
    // Still the one step of the applied quarter turn; the cancelled preview adds none.
    EXPECT_EQ(area->undo.position, 1);
}
