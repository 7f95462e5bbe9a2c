// The layers window: its buttons, list and track bar on a real layer area.
#include "ToolTestArea.h"

#include "core/CLLang.h"
#include "editor/window/tools/TfrmToolLayers.h"
#include "platform/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using tool_test::AreaWithLayers;
using tool_test::LayerNames;

namespace {

// Reads the rows from top to bottom, so the result can be compared directly with the layer names
// in stack order.
QStringList ListTexts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

} // namespace

// Row n of the list stands for layers[n], with index 0 at the top of the stack. The hidden layer 1
// must give an unchecked box, and the selected layer 2 the current row.
TEST(ToolLayers, ListShowsTheStackTopFirstWithVisibilityAndCurrentRow)
{
    auto area = AreaWithLayers({"topo", "meio", "fundo"});
    area->layers[1]->visible = false;
    area->SelectLayer(2);
    TfrmToolLayers window(*area);
    window.RebuildList();
    EXPECT_EQ(ListTexts(*window.lstCamadas), QStringList({"topo", "meio", "fundo"}));
    EXPECT_EQ(window.lstCamadas->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(window.lstCamadas->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(window.lstCamadas->currentRow(), 2);
}

// The last layer can't be deleted, and the refused click must not leave an undo step either. With
// two layers the current one, "a" at the top, goes and the list follows.
TEST(ToolLayers, DeleteDoesNothingWithOneLayerAndRemovesTheCurrentOtherwise)
{
    auto single = AreaWithLayers({"background"});
    TfrmToolLayers alone(*single);
    alone.btnExcluir->click();
    EXPECT_EQ(LayerNames(*single), QStringList({"background"}));
    EXPECT_EQ(single->undo.position, 0);

    auto area = AreaWithLayers({"a", "b"});
    TfrmToolLayers window(*area);
    window.btnExcluir->click();
    EXPECT_EQ(LayerNames(*area), QStringList({"b"}));
    EXPECT_EQ(ListTexts(*window.lstCamadas), QStringList({"b"}));
}

TEST(ToolLayers, AddAndRenameGoThroughTheInputBoxes)
{
    platform::ScriptedDialogs dialogs;
    auto area = AreaWithLayers({"background"});
    TfrmToolLayers window(*area);
    QSignalSpy changed(&window, &TfrmToolLayers::layersChanged);

    // The answer has to be queued before the click, because the input box is asked for during it.
    dialogs.inputs.push_back(QStringLiteral("Céu"));
    window.btnAdicionar->click();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].caption, GetText("6000", "2901"));
    EXPECT_EQ(dialogs.shown[0].text, GetText("6000", "2902"));
    EXPECT_EQ(LayerNames(*area), QStringList({"Céu", "background"}));
    EXPECT_EQ(area->currentLayer, area->layers[0].get());
    EXPECT_EQ(window.lstCamadas->currentRow(), 0);

    // Cancelled: nothing changes.
    window.btnAdicionar->click();
    EXPECT_EQ(area->layers.size(), 2u);

    area->SelectLayer(1);
    // The current layer is now index 1, so the new name must reach "background" and leave the
    // layer just added alone.
    dialogs.inputs.push_back(QStringLiteral("Fundo"));
    window.btnRenomear->click();
    EXPECT_EQ(dialogs.shown.last().caption, GetText("6000", "2903"));
    EXPECT_EQ(dialogs.shown.last().text, GetText("6000", "2904"));
    EXPECT_EQ(LayerNames(*area), QStringList({"Céu", "Fundo"}));
    EXPECT_EQ(ListTexts(*window.lstCamadas), QStringList({"Céu", "Fundo"}));
    EXPECT_TRUE(area->modified);
    // One signal for adding and one for renaming. The cancelled box in between sends none.
    EXPECT_EQ(changed.count(), 2);
}

TEST(ToolLayers, ToggledCheckBoxSetsThatLayersVisibilityAndKeepsTheCurrentLayer)
{
    auto area = AreaWithLayers({"a", "b", "c"});
    area->SelectLayer(1);
    TfrmToolLayers window(*area);
    window.RebuildList();
    // Layer 2 is toggled while layer 1 is current, so a mix-up between the toggled and the current
    // layer would show in either check.
    window.lstCamadas->item(2)->setCheckState(Qt::Unchecked);
    // Gives events posted by the change time to run before the list and the layers are read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(area->layers[2]->visible);
    EXPECT_TRUE(area->layers[1]->visible);
    EXPECT_EQ(area->currentLayer, area->layers[1].get());
    EXPECT_EQ(window.lstCamadas->currentRow(), 1);
    EXPECT_EQ(window.lstCamadas->item(2)->checkState(), Qt::Unchecked);
}

TEST(ToolLayers, OpacityTrackBarSetsTransparencyAndFollowsThePickedLayer)
{
    auto area = AreaWithLayers({"a", "b"});
    area->layers[1]->transparency = 0.25;
    TfrmToolLayers window(*area);
    window.trkOpacidade->setValue(40);
    EXPECT_EQ(window.lbPorcentagem->text(), QStringLiteral("40%"));
    // The bar shows opacity while the layer stores transparency: 40% opaque is 1 - 0.4 = 0.6. The
    // other way round, a stored 0.25 shows as 75.
    EXPECT_DOUBLE_EQ(area->layers[0]->transparency, 0.6);

    // Sets a tool other than MoveLayer, so that the check after PickLayer proves the switch back.
    area->SetTool(EditorTool::ResizeLayer);
    window.PickLayer(1);
    EXPECT_EQ(area->currentLayer, area->layers[1].get());
    EXPECT_EQ(area->tool, EditorTool::MoveLayer);
    EXPECT_EQ(window.trkOpacidade->value(), 75);
    EXPECT_EQ(window.lbPorcentagem->text(), QStringLiteral("75%"));
    EXPECT_DOUBLE_EQ(area->layers[1]->transparency, 0.25); // following does not set it

    // Moving through the list by keyboard must pick the layer just as PickLayer does. Layer 0
    // still has transparency 0.6, so the bar returns to 40.
    QTest::keyClick(window.lstCamadas, Qt::Key_Up);
    EXPECT_EQ(area->currentLayer, area->layers[0].get());
    EXPECT_EQ(window.trkOpacidade->value(), 40);
}

TEST(ToolLayers, DuplicateMergeAndReorderRebuildTheList)
{
    auto area = AreaWithLayers({"a", "b", "c"});
    TfrmToolLayers window(*area);
    area->SelectLayer(1);
    window.btnDuplicar->click();
    // The copy goes to the top of the stack and not next to its source, and it becomes the current
    // layer. The move buttons below therefore act on the copy.
    EXPECT_EQ(LayerNames(*area), QStringList({"Cópia b", "a", "b", "c"}));
    EXPECT_EQ(area->CurrentIndex(), 0);

    window.btnDescer->click();
    EXPECT_EQ(ListTexts(*window.lstCamadas), QStringList({"a", "Cópia b", "b", "c"}));
    window.btnSubir->click();
    window.btnSubir->click(); // already at the top: nothing
    EXPECT_EQ(ListTexts(*window.lstCamadas), QStringList({"Cópia b", "a", "b", "c"}));

    // Index 2 is "b" after the moves. Merging joins it with the layer below, and the result keeps
    // that lower layer's name, "c".
    area->SelectLayer(2);
    window.btnUnir->click();
    EXPECT_EQ(ListTexts(*window.lstCamadas), QStringList({"Cópia b", "a", "c"}));
    EXPECT_EQ(window.lstCamadas->currentRow(), area->CurrentIndex());
}
