// The main tools window: which tool each button asks for, and what it does
// to the layer area itself.
#include "ToolTestArea.h"

#include "editor/CTranspEraserBrush.h"
#include "editor/window/tools/EraserBrush.h"
#include "editor/window/tools/TfrmToolPrincipal.h"
#include "platform/ScriptedDialogs.h"

#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

using tool_test::AreaWithLayers;

// The ten buttons are clicked in turn on one window, so each case also runs in the state the
// previous button left behind.
TEST(ToolPrincipal, ToolButtonsAskForTheirTools)
{
    auto area = AreaWithLayers({"a"});
    TfrmToolPrincipal window(*area);
    QSignalSpy requested(&window, &TfrmToolPrincipal::toolRequested);
    const std::pair<QToolButton*, EditorTool> cases[] = {
        {window.btnMover, EditorTool::MoveLayer},          {window.btnPintar, EditorTool::TranspPainter},
        {window.btnApagar, EditorTool::TranspEraser},      {window.btnSelecionarCor, EditorTool::ColourPicker},
        {window.btnBorrar, EditorTool::BlurBrush},         {window.btnOlhosVermelhos, EditorTool::ColourRemover},
        {window.btnSelRetangular, EditorTool::RectSelection}, {window.btnSelAleatoria, EditorTool::FreeSelection},
        {window.btnRedimensionar, EditorTool::ResizeLayer}, {window.btnRedefinirArea, EditorTool::Crop},
    };
    for (const auto& [button, tool] : cases) {
        SCOPED_TRACE(button->objectName().toStdString());
        button->click();
        // takeFirst below empties the spy again, so a count of one holds for each button on its
        // own. The ASSERT stops the test when a button sent nothing, before takeFirst could run on
        // an empty list.
        ASSERT_EQ(requested.count(), 1);
        EXPECT_EQ(requested.takeFirst()[0].value<EditorTool>(), tool);
    }
    EXPECT_EQ(window.width(), 70);
}

TEST(ToolPrincipal, EraserModesAndSelectionShapeAreSetBeforeTheToolIsAskedFor)
{
    auto area = AreaWithLayers({"a"});
    TfrmToolPrincipal window(*area);
    CTranspEraserBrush* eraser = EraserBrush(*area);
    ASSERT_NE(eraser, nullptr);
    QSignalSpy tolerance(&window, &TfrmToolPrincipal::colourToleranceRequested);
    QSignalSpy requested(&window, &TfrmToolPrincipal::toolRequested);

    // The colour eraser button switches the brush to colour mode and asks for both the tolerance
    // and the tool. The plain eraser button then has to clear the mode, and the tolerance count
    // staying at 1 shows that it does not ask for a tolerance.
    window.btnApagarCor->click();
    EXPECT_TRUE(eraser->colourMode);
    EXPECT_EQ(tolerance.count(), 1);
    EXPECT_EQ(requested.count(), 1);
    window.btnApagar->click();
    EXPECT_FALSE(eraser->colourMode);
    EXPECT_EQ(tolerance.count(), 1);

    // Both selection shapes share one flag on the area's mounter. The rectangle button must
    // therefore clear it, or a rectangle chosen after an ellipse would still be mounted as an
    // ellipse.
    window.btnSelEliptica->click();
    EXPECT_TRUE(area->mounter.isEllipse);
    window.btnSelRetangular->click();
    EXPECT_FALSE(area->mounter.isEllipse);
}

TEST(ToolPrincipal, SwatchColourAndBrushShapeGoToAllBrushes)
{
    platform::ScriptedDialogs dialogs;
    auto area = AreaWithLayers({"a"});
    TfrmToolPrincipal window(*area);
    QSignalSpy colour(&window, &TfrmToolPrincipal::brushColourChanged);
    // One scripted answer serves the first click; the second click finds the queue empty, which
    // counts as a cancelled dialog.
    dialogs.colours.push_back(QColor(10, 20, 30));
    window.shpCor->click();
    // Colours are packed with red in the lowest byte: 10, 20, 30 is 0A, 14, 1E in hex and reads as
    // 0x001E140A.
    EXPECT_EQ(window.SwatchColour(), 0x001E140Au);
    for (const auto& entry : area->brushes)
        EXPECT_EQ(entry.second->colour, 0x001E140Au) << entry.first.toStdString();
    EXPECT_EQ(colour.count(), 1);

    window.shpCor->click(); // cancelled: nothing changes
    EXPECT_EQ(colour.count(), 1);

    ASSERT_TRUE(window.RoundBrush());
    window.btnFormatoPincel->click();
    EXPECT_FALSE(window.RoundBrush());
    for (const auto& entry : area->brushes)
        EXPECT_EQ(entry.second->shapeKind(), CAbstractBrush::Square) << entry.first.toStdString();
}

TEST(ToolPrincipal, LayerCommandsActOnTheArea)
{
    auto area = AreaWithLayers({"a"});
    TfrmToolPrincipal window(*area);
    QSignalSpy bar(&window, &TfrmToolPrincipal::selectionBarRequested);
    window.btnSelecionarCamada->click();
    EXPECT_EQ(bar.count(), 1);
    // The layer is 9×7 at (3, 4) on a 40×30 canvas, so selecting the whole canvas would not pass
    // here.
    EXPECT_EQ(area->selection.region.boundingBox(), area->currentLayer->BoundsOnCanvas());

    window.btnSuavizarBordas->click();
    // AreaWithLayers resets the undo history, so position 1 is the total after both commands.
    // Smoothing the edges also uses up the selection made above.
    EXPECT_EQ(area->undo.position, 1);
    EXPECT_TRUE(area->selection.IsEmpty());

    QSignalSpy record(&window, &TfrmToolPrincipal::macroRecordRequested);
    QSignalSpy execute(&window, &TfrmToolPrincipal::macroExecuteRequested);
    // The menu entries are found by position, record first and execute second, so an entry
    // inserted before them breaks this test.
    window.mnuMacros->actions().at(0)->trigger();
    window.mnuMacros->actions().at(1)->trigger();
    EXPECT_EQ(record.count(), 1);
    EXPECT_EQ(execute.count(), 1);
}
