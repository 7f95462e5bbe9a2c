// The editor window's commands that reach the layer area: text layers from
// the text bar, effect steps as named operations and recorded macro steps,
// dropped files and folders, Escape.
#include "FormPrincTestUtil.h"

#include "DialogTestUtil.h"
#include "editor/CLayerMacro.h"
#include "editor/CMacro.h"
#include "editor/LayerAreaView.h"
#include "editor/window/dialogs/TfrmEditorInserirTexto.h"
#include "editor/window/tools/TfrmToolEfeitos.h"
#include "imaging/TImageFunctions.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace formprinc_test;
using testing_support::home;

using FormPrincCommands = EditorWithTextsFixture;

TEST_F(FormPrincCommands, TextFromTheDialogBecomesATopLayerNamedAfterItsFirstTwentyCharacters)
{
    TfrmFormPrinc& w = OpenEditor();
    // Style entry 3 is bold and italic together, as the font checks below expect. Style and size
    // are set before the command because the new layer takes them from the bar.
    w.cbEstilo->setCurrentIndex(3);
    w.edtTamanhoFonte->setValue(30);
    dialog_test::WhenShown<TfrmEditorInserirTexto>([](TfrmEditorInserirTexto& d) {
        d.mmoTexto->setPlainText(QStringLiteral("Um título bem comprido\nsegunda linha"));
        d.btnSalvar->click();
    });
    w.InsertTextCommand();
    EXPECT_TRUE(w.pnEscrever->isVisible());
    // The layer the editor opens with plus the new text; index 0 is the top of the stack.
    ASSERT_EQ(w.Area().layers.size(), 2u);
    auto* text = dynamic_cast<CTextLayer*>(w.Area().layers[0].get());
    ASSERT_NE(text, nullptr);
    // The cut falls inside "comprido": "Um título bem " is 14 characters and "compri" adds 6. The
    // second line of the text never reaches the name.
    EXPECT_EQ(text->name, QStringLiteral("Um título bem compri"));
    EXPECT_TRUE(text->font.bold && text->font.italic);
    EXPECT_EQ(text->font.size, 30);
    EXPECT_EQ(w.Area().currentLayer, text);

    // The bar re-renders the current text layer.
    const int width = text->Width();
    // No command is needed: changing the field alone renders the current text layer again, and the
    // same layer object grows.
    w.edtTamanhoFonte->setValue(60);
    EXPECT_EQ(text->font.size, 60);
    EXPECT_GT(text->Width(), width);
}

TEST_F(FormPrincCommands, EffectStepsAreNamedOperationsAndRecordedWhileRecording)
{
    TfrmFormPrinc& w = OpenEditor();
    // Macro steps refer to effects by these names, so each one must be found in the area under
    // exactly this spelling.
    for (const char* name : {"BRILHO", "CONTRASTE", "SATURACAO", "DESEMBACAR", "SUAVIZAR", "BORRAR", "PRETOBRANCO"})
        EXPECT_NE(w.Area().FindOperation(QLatin1String(name)), nullptr) << name;
    auto* effects = w.findChild<TfrmToolEfeitos*>();
    ASSERT_NE(effects, nullptr);

    CLayerMacro& macro = w.Area().Macro();
    macro.StartRecording();
    // The flag true is recorded as the argument "mais", which is checked below.
    effects->ApplyEffectStep(QStringLiteral("BRILHO"), true);
    effects->ApplyBlackAndWhite();
    macro.StopRecording();
    // One step per effect, in the order applied. The ASSERT also guards the two index accesses
    // that follow.
    ASSERT_EQ(macro.StepCount(), 2);
    auto* first = dynamic_cast<COtherOpMacro*>(macro.steps[0].get());
    auto* second = dynamic_cast<COtherOpMacro*>(macro.steps[1].get());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name, QStringLiteral("BRILHO"));
    EXPECT_EQ(first->first, QStringLiteral("mais"));
    EXPECT_EQ(second->name, QStringLiteral("PRETOBRANCO"));
    // Recording does not replace the effect itself: the document counts as changed and the status
    // text shows it.
    EXPECT_TRUE(w.Area().modified);
    EXPECT_FALSE(w.stStatus->text().isEmpty());
}

TEST_F(FormPrincCommands, DroppedFilesAndFoldersBecomeLayersAndUnreadableOnesAreNamed)
{
    const QString folder = home() + QStringLiteral("drop/");
    QDir().mkpath(folder + QStringLiteral("sub"));
    // The width of 12 later identifies the layers that came from the two picture files.
    Bitmap24 picture(12, 8);
    picture.fill(10, 20, 30);
    ASSERT_TRUE(TImageFunctions().SaveImageFile(picture, folder + QStringLiteral("a.jpg"), 90, TImageFunctions::SaveNotice::Quiet));
    ASSERT_TRUE(TImageFunctions().SaveImageFile(picture, folder + QStringLiteral("sub/b.bmp"), 90, TImageFunctions::SaveNotice::Quiet));
    testing_support::writeHomeFile(QStringLiteral("drop/notas.txt"), "texto");
    TfrmFormPrinc& w = OpenEditor();

    w.InsertDroppedPaths({folder});
    // In path order (each on top), sub-folders' files included; the text
    // file is an empty layer.
    ASSERT_EQ(w.Area().layers.size(), 4u);
    EXPECT_EQ(w.Area().layers[0]->Width(), 12);
    EXPECT_TRUE(w.Area().layers[1]->IsEmpty());
    EXPECT_EQ(w.Area().layers[2]->Width(), 12);
    // A single message for the whole drop, naming the file that could not be read; the pictures
    // cause none.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("notas.txt")));
}

TEST_F(FormPrincCommands, EscapeDeselectsAndReturnsToTheMoveTool)
{
    TfrmFormPrinc& w = OpenEditor();
    w.ChooseTool(EditorTool::RectSelection);
    EXPECT_TRUE(w.pnSelecionar->isVisible());
    // A selection has to exist first, or the check that Escape empties it would prove nothing.
    w.Area().CombineSelection(Region(PixelRect{10, 10, 50, 40}), SelectionMode::Replace);
    w.view->setFocus();
    QTest::keyClick(w.view, Qt::Key_Escape);
    EXPECT_TRUE(w.Area().selection.IsEmpty());
    EXPECT_EQ(w.Area().tool, EditorTool::MoveLayer);
    // The selection bar goes away together with its tool.
    EXPECT_FALSE(w.pnSelecionar->isVisible());
}
