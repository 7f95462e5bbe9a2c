// The image and layer size dialogs: proportional sides, the new-document
// mode and what OK does to the layer area.
#include "DialogTestUtil.h"
#include "ToolTestArea.h"

#include "core/CLLang.h"
#include "editor/window/dialogs/TfrmEditorImageSize.h"
#include "editor/window/dialogs/TfrmEditorLayerResize.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using dialog_test::WhenShown;
using tool_test::AreaWithLayers;

namespace {

// Types a value into a field the way the user does (the field then drives).
void Type(QSpinBox* field, int value)
{
    // The old number is removed first, otherwise the typed digits would be added to it. The digits
    // arrive as separate key presses, so the dialog may see 1, 10 and 100 on the way to 1000.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, QString::number(value));
}

} // namespace

TEST(DialogSize, ProportionalSideIsRoundedToNearestWithTiesToEven)
{
    struct Case {
        int driving, drivingAtOpen, otherAtOpen, expected;
    };
    // The result is driving × otherAtOpen / drivingAtOpen: 1000 × 480 / 640 = 750. Halves go to
    // the even neighbour, so 2.5 gives 2 but 3.5 gives 4. A tiny quotient such as 1/3000 may round
    // down to 0, and an opening side of 0 yields 0 instead of a division by zero.
    const Case cases[] = {
        {1000, 640, 480, 750}, {101, 640, 480, 76} /* 75.75 */, {3, 2, 1, 2} /* 1.5 */,
        {5, 2, 1, 2} /* 2.5 */,  {7, 2, 1, 4} /* 3.5 */,          {1, 3000, 1, 0},
        {10, 0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driving);
        EXPECT_EQ(TfrmEditorSizeDialog::ProportionalSide(c.driving, c.drivingAtOpen, c.otherAtOpen), c.expected);
    }
}

TEST(DialogSize, TheEditedFieldDrivesWithTheRatioShownAtOpening)
{
    TfrmEditorImageSize dialog;
    dialog.SetSize(640, 480);
    Type(dialog.edtLargura, 1000);
    EXPECT_EQ(dialog.EnteredHeight(), 750);
    // The ratio stays the one of 640 × 480, not of the values now shown.
    Type(dialog.edtAltura, 301);
    EXPECT_EQ(dialog.EnteredWidth(), 401); // 401.33
    // A value set by the program does not drive.
    dialog.edtLargura->setValue(100);
    // Had the width driven, the height would now be 100 × 480 / 640 = 75.
    EXPECT_EQ(dialog.EnteredHeight(), 301);

    dialog.ckbProporcao->setChecked(false);
    Type(dialog.edtLargura, 64);
    EXPECT_EQ(dialog.EnteredHeight(), 301);
    // 1..3000.
    Type(dialog.edtLargura, 5000);
    // Only the upper limit is checked, because what remains in the field depends on which of the
    // typed digits it accepts.
    EXPECT_LE(dialog.EnteredWidth(), 3000);
}

TEST(DialogSize, NewDocumentModeClearsAndDisablesProportionAndRenamesOk)
{
    // Both variables go in as the proposed size and come back as the entered one.
    int width = 640, height = 480;
    WhenShown<TfrmEditorImageSize>([](TfrmEditorImageSize& dialog) {
        EXPECT_FALSE(dialog.ckbProporcao->isChecked());
        EXPECT_FALSE(dialog.ckbProporcao->isEnabled());
        EXPECT_EQ(dialog.btnSalvar->text(), GetText("6000", "2801"));
        Type(dialog.edtLargura, 800);
        // With the ratio in force 800 would have given 600; the height keeps its proposal.
        EXPECT_EQ(dialog.EnteredHeight(), 480);
        dialog.btnSalvar->click();
    });
    ASSERT_TRUE(TfrmEditorImageSize::AskNewDocumentSize(width, height));
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 480);
}

TEST(DialogSize, ImagePropertiesResizeTheCanvasOnOkOnly)
{
    auto area = AreaWithLayers({"a"});
    // Starts from another tool so that the return to MoveLayer after OK can be seen.
    area->SetTool(EditorTool::ResizeLayer);
    WhenShown<TfrmEditorImageSize>([](TfrmEditorImageSize& dialog) { dialog.btnCancelar->click(); });
    EXPECT_FALSE(TfrmEditorImageSize::EditCanvasSize(*area));
    EXPECT_EQ(area->canvas.width, 40);

    WhenShown<TfrmEditorImageSize>([](TfrmEditorImageSize& dialog) {
        EXPECT_EQ(dialog.EnteredWidth(), 40);
        EXPECT_EQ(dialog.EnteredHeight(), 30);
        // Only the height is typed; the width follows from the 40 × 30 canvas as 45 × 40 / 30 =
        // 60.
        Type(dialog.edtAltura, 45);
        dialog.btnSalvar->click();
    });
    ASSERT_TRUE(TfrmEditorImageSize::EditCanvasSize(*area));
    EXPECT_EQ(area->canvas.width, 60);
    EXPECT_EQ(area->canvas.height, 45);
    EXPECT_EQ(area->tool, EditorTool::MoveLayer);
}

TEST(DialogSize, LayerResizeStretchesTheCurrentLayerAtItsPlaceAsOneUndoStep)
{
    auto area = AreaWithLayers({"a"});
    // The reference is read again after the dialog, so it also relies on the resize changing this
    // layer object in place rather than replacing it.
    const CLayer& layer = *area->currentLayer;
    const int left = layer.left, top = layer.top;
    WhenShown<TfrmEditorLayerResize>([](TfrmEditorLayerResize& dialog) {
        EXPECT_EQ(dialog.EnteredWidth(), 9);
        EXPECT_EQ(dialog.EnteredHeight(), 7);
        Type(dialog.edtLargura, 18);
        // 18 × 7 / 9 = 14, both sides doubled.
        EXPECT_EQ(dialog.EnteredHeight(), 14);
        dialog.btnSalvar->click();
    });
    ASSERT_TRUE(TfrmEditorLayerResize::Execute(*area));
    EXPECT_EQ(layer.BoundsOnCanvas(), (PixelRect{left, top, left + 18, top + 14}));
    EXPECT_EQ(area->undo.position, 1);
    // The layer is looked up again through the area here, since undoing may put another object in
    // its place.
    area->Undo();
    EXPECT_EQ(area->currentLayer->Width(), 9);
}
