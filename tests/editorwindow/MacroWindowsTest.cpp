// The editor macro windows: recording on and off, saving under a group (names
// that would leave the macro folder refused, an existing macro kept on No),
// and executing, renaming and deleting from the execution window.
#include "core/CLLang.h"
#include "core/ConfigStore.h"
#include "core/TextCodec.h"
#include "editor/CLayerArea.h"
#include "editor/window/macro/ImportEditorMacros.h"
#include "editor/window/macro/TfrmEditorMacro.h"
#include "editor/window/macro/TfrmEditorMacroExec.h"
#include "editor/window/macro/TfrmEditorMacroSave.h"
#include "imaging/JpegDecoder.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestHome.h"
#include "../editor/ZipFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

using testing_support::home;

namespace {

// Gives each test a 64 by 48 layer area with one selected layer, the language file that the
// windows take their texts from, and a macro folder under the test home. The dialogs member stands
// before the area, so it is created first and destroyed last.
class MacroWindowsTest : public ::testing::Test {
protected:
    // Uses EXPECT_TRUE because the fatal ASSERT macros return from the function and can't be used
    // in a constructor. If an install fails, the test body still runs.
    MacroWindowsTest() : area(64, 48)
    {
        EXPECT_TRUE(testing_support::installShippedFile(QStringLiteral("config.ini")));
        EXPECT_TRUE(testing_support::installShippedFile(QStringLiteral("lang/pt_BR.ini")));
        base = home() + QStringLiteral("macroEditor/");
        auto layer = std::make_unique<CLayer>(0, 48, 64, 0);
        area.AddLayer(std::move(layer));
        area.SelectLayer(0);
        area.Redraw();
    }

    // Records a rectangle selection filled red.
    void RecordFill()
    {
        // Recording has to start before the selection is drawn, since both the selection and the
        // fill must end up in the macro. The mouse calls are the down, move, up sequence of a drag
        // from (4, 4) to (20, 20).
        area.Macro().StartRecording();
        area.SetTool(EditorTool::RectSelection);
        area.MouseDown(MouseButton::Left, 0, {4, 4});
        area.MouseMove(ShiftState::LeftButton, {20, 20});
        area.MouseUp(MouseButton::Left, 0, {20, 20});
        area.FillSelection(0x000000FF);
        area.Macro().StopRecording();
    }

    // Looks up the interface text by its number, so the tests compare with the language file and
    // don't repeat its wording.
    QString Text(const char* number) const { return GetText(QStringLiteral("6000"), QLatin1String(number)); }

    platform::ScriptedDialogs dialogs;
    CLayerArea area;
    QString base;
};

} // namespace

TEST_F(MacroWindowsTest, RecordingWindowStartsAndStops)
{
    auto* window = new TfrmEditorMacro(area);
    window->show();
    QSignalSpy moved(window, &TfrmEditorMacro::moveToolChosen);
    // Starts from a tool other than MoveLayer, so that the later check shows that stopping the
    // recording really switched the tool.
    area.SetTool(EditorTool::TranspPainter);
    QTest::mouseClick(window->btnIniciar, Qt::LeftButton);
    EXPECT_TRUE(area.Macro().recording);
    EXPECT_FALSE(window->btnIniciar->isEnabled());
    EXPECT_FALSE(window->btnSalvar->isEnabled());
    EXPECT_TRUE(window->btnParar->isEnabled());
    EXPECT_EQ(window->StatusBar->currentMessage(), Text("3001"));
    // The comparison above would also hold if the text were missing and both sides were empty.
    // This line rules that out.
    EXPECT_FALSE(window->StatusBar->currentMessage().isEmpty());
    QTest::mouseClick(window->btnParar, Qt::LeftButton);
    EXPECT_FALSE(area.Macro().recording);
    EXPECT_EQ(area.tool, EditorTool::MoveLayer);
    // The signal is sent once for the whole start and stop, which lets the owner of the tool
    // buttons follow the change of tool.
    EXPECT_EQ(moved.count(), 1);
    EXPECT_TRUE(window->btnSalvar->isEnabled());
    EXPECT_TRUE(window->StatusBar->currentMessage().isEmpty());
    // Closing the window while recording stops the recording.
    QTest::mouseClick(window->btnIniciar, Qt::LeftButton);
    window->close();
    // Read from the area and not from the window, because the recording state lives there and
    // outlasts the closing.
    EXPECT_FALSE(area.Macro().recording);
}

// Goes through the refused names first, then one good save, then a second save under the same
// name. The order matters: the last part needs the file that the middle part wrote.
TEST_F(MacroWindowsTest, SaveDialogKeepsTheMacroInsideItsGroup)
{
    RecordFill();
    TfrmEditorMacroSave dialog(area, nullptr, base);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Salvar nova macro"));
    EXPECT_TRUE(dialog.chkExemplo->isChecked());
    EXPECT_EQ(dialog.edtNome->maxLength(), 50);
    EXPECT_EQ(dialog.edtDescricao->maxLength(), 500);

    const struct {
        const char* group;
        const char* name;
    } refused[] = {{"Molduras", "../fora"}, {"../..", "fora"}, {"a/b", "fora"}, {"Molduras", "x\\y"}, {"Molduras", ""}};
    // Covers a step upwards in the name, one in the group, both kinds of slash, and an empty name.
    // Either field alone is enough to have the save refused.
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.group) + " / " + c.name);
        dialog.cbGrupo->setEditText(QString::fromUtf8(c.group));
        dialog.edtNome->setText(QString::fromUtf8(c.name));
        // The count is taken before each attempt, so every refused pair must add exactly one
        // message of its own.
        const int shown = dialogs.shown.size();
        EXPECT_FALSE(dialog.SaveMacro());
        ASSERT_EQ(dialogs.shown.size(), shown + 1);
        EXPECT_EQ(dialogs.shown.back().icon, platform::BoxIcon::Error);
    }
    EXPECT_FALSE(QFileInfo::exists(home() + "fora.mcr"));
    // This is where the first pair would land: group "Molduras" with "../fora" leads out of the
    // group folder and back to the macro folder itself.
    EXPECT_FALSE(QFileInfo::exists(base + "fora.mcr"));

    // An empty group is "default", an empty description the interface text.
    dialog.cbGrupo->setEditText(QString());
    dialog.edtNome->setText(QStringLiteral("quadrado"));
    EXPECT_TRUE(dialog.SaveMacro());
    EXPECT_FALSE(Text("3002").isEmpty());
    // The file holds the description, the path of the example picture, the marker line and then
    // one line for each step. The last eight numbers of SELECT are the corners (4, 4), (20, 4),
    // (20, 20) and (4, 20) of the drag, and the fill colour 0x000000FF is written in decimal as
    // 255.
    EXPECT_EQ(ReadTextLines(base + "default/quadrado.mcr"),
              (QStringList{Text("3002"), base + "default/quadrado.jpg", "----BEGIN_MACRO",
                           "SELECT,S_SQUARE,AD_JUST,4,4,4,20,4,20,20,4,20", "FILL_SEL,255"}));
    Bitmap24 example;
    // The example picture is written because its check box is on by default. Its width is that of
    // the 64 pixel canvas, not of the 16 pixel selection.
    ASSERT_TRUE(DecodeJpegFile(base + "default/quadrado.jpg", example).ok);
    EXPECT_EQ(example.width(), 64);

    // Saving again under that name asks; No keeps the old files untouched.
    const QByteArray old = testing_support::readHomeFile("macroEditor/default/quadrado.mcr");
    // A changed description would show up in the first line of the file, so the byte comparison
    // below would notice a save that went ahead despite the No.
    dialog.edtDescricao->setText(QStringLiteral("outra"));
    dialogs.answers.push_back(platform::Answer::No);
    EXPECT_FALSE(dialog.SaveMacro());
    EXPECT_EQ(dialogs.shown.back().text, Text("3003"));
    EXPECT_EQ(testing_support::readHomeFile("macroEditor/default/quadrado.mcr"), old);
}

// One window goes through running, renaming and deleting in turn. Later steps use the files and
// the list as the earlier ones left them.
TEST_F(MacroWindowsTest, ExecutionWindowRunsRenamesAndDeletes)
{
    RecordFill();
    ASSERT_TRUE(QDir().mkpath(base + "Cores"));
    ASSERT_TRUE(area.Macro().Save(base + "Cores/vermelho.mcr", {QStringLiteral("Pinta um quadrado vermelho")}));
    // A macro whose fill colour is a word where a number belongs. "ruim" sorts before "vermelho",
    // so the broken macro is row 0 and the working one row 1.
    testing_support::writeHomeFile("macroEditor/Cores/ruim.mcr", "Quebrada\n----BEGIN_MACRO\nFILL_SEL,azul\n");
    // The stored value is the position of a group in the combo box. With one group folder present,
    // 0 selects "Cores".
    WriteString(QStringLiteral("EDITOR"), QStringLiteral("last_macro_folder"), QStringLiteral("0"));

    // A second area of the same size, which has never seen the fill. Red pixels in it can only
    // come from playing the macro.
    CLayerArea document(64, 48);
    document.AddLayer(std::make_unique<CLayer>(0, 48, 64, 0));
    document.SelectLayer(0);
    TfrmEditorMacroExec window(document, nullptr, base);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Execução de Macros"));
    EXPECT_EQ(window.cbGrupo->currentText(), QStringLiteral("Cores"));
    ASSERT_EQ(window.lstMacros->count(), 2);
    EXPECT_EQ(window.lstMacros->item(1)->text(), QStringLiteral("vermelho"));

    window.lstMacros->setCurrentRow(1);
    // Setting the current row does not send itemClicked, so the test sends the signal itself to
    // have the description filled in.
    emit window.lstMacros->itemClicked(window.lstMacros->item(1));
    EXPECT_EQ(window.lbDescricao->text(), QStringLiteral("Pinta um quadrado vermelho"));

    // A broken macro shows its error and leaves the document alone.
    Bitmap24 before, after;
    // The document is compared as rendered pixels before and after, so any visible trace of a
    // half-run macro would fail the test.
    document.RenderTo(before);
    window.lstMacros->setCurrentRow(0);
    EXPECT_FALSE(window.ExecuteSelected());
    EXPECT_TRUE(dialogs.shown.back().text.contains(QStringLiteral("azul")));
    document.RenderTo(after);
    EXPECT_EQ(after, before);

    // Renaming takes the typed name; one that would leave the folder is refused.
    window.lstMacros->setCurrentRow(1);
    // The typed answers are queued before the call that asks for them. The first is refused with
    // an error and leaves the file under its old name, which the second renaming then starts from.
    dialogs.inputs.push_back(QStringLiteral("../fora"));
    window.RenameSelected();
    EXPECT_EQ(dialogs.shown.back().icon, platform::BoxIcon::Error);
    dialogs.inputs.push_back(QStringLiteral("rubro"));
    window.RenameSelected();
    EXPECT_TRUE(QFileInfo::exists(base + "Cores/rubro.mcr"));
    EXPECT_FALSE(QFileInfo::exists(base + "Cores/vermelho.mcr"));

    QSignalSpy played(&window, &TfrmEditorMacroExec::macroPlayed);
    // Looks the macro up by name because its row can change with the new name: "rubro" sorts
    // before "ruim", while "vermelho" came after it.
    window.lstMacros->setCurrentItem(window.lstMacros->findItems(QStringLiteral("rubro"), Qt::MatchExactly).value(0));
    EXPECT_TRUE(window.ExecuteSelected());
    EXPECT_EQ(played.count(), 1);
    Bitmap24 result;
    document.RenderTo(result);
    // Steps to the pixel at (10, 10), inside the filled square from 4 to 20. Pixels take three
    // bytes in the order blue, green, red, so index 2 is the red one.
    const uint8_t* red = result.row(10) + 10 * 3;
    EXPECT_EQ(red[2], 255);
    EXPECT_EQ(red[1], 0);

    // Both macros are selected and a single Yes is queued. Both files must be gone afterwards, the
    // broken one included.
    window.lstMacros->selectAll();
    dialogs.answers.push_back(platform::Answer::Yes);
    window.DeleteSelected();
    EXPECT_EQ(dialogs.shown.back().text, Text("3101"));
    EXPECT_FALSE(QFileInfo::exists(base + "Cores/rubro.mcr"));
    EXPECT_FALSE(QFileInfo::exists(base + "Cores/ruim.mcr"));
}

// The group folder inside the archive is kept: "Cores/azul.mcr" arrives as the same path below the
// macro folder. A file that only has the zip extension gives false and an error message.
TEST_F(MacroWindowsTest, ImportReportsWhatHappened)
{
    const QString archive = editor_test::WriteArchive(home() + "macros.zip", {{"Cores/azul.mcr", "FILL_SEL,0\n"}});
    EXPECT_TRUE(ImportEditorMacrosFrom(archive, base));
    EXPECT_EQ(dialogs.shown.back().text, Text("2911"));
    EXPECT_TRUE(QFileInfo::exists(base + "Cores/azul.mcr"));
    const QString notZip = testing_support::writeHomeFile("texto.zip", "isto não é um zip");
    EXPECT_FALSE(ImportEditorMacrosFrom(notZip, base));
    EXPECT_EQ(dialogs.shown.back().text, Text("2912"));
    EXPECT_EQ(dialogs.shown.back().icon, platform::BoxIcon::Error);
}
