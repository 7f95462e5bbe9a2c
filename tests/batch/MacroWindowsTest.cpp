// The naming dialog, the macro editor and the recording window.
#include "MacroTestSupport.h"

#include "batch/CLMacro.h"
#include "batch/TfrmEditMacro.h"
#include "batch/TfrmGravarScript.h"
#include "batch/TfrmNovaMacro.h"
#include "core/AppError.h"
#include "core/Tags.h"
#include "core/TextCodec.h"
#include "platform/ScriptedDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace macro_test;
using testing_support::home;
using testing_support::readHomeFile;

namespace {

// The same macro as text, the form LoadValues takes. It ends with a line break, so text appended
// to it becomes a line of its own.
QString MacroText(std::initializer_list<std::pair<int, const char*>> changes)
{
    return QString::fromUtf8(MacroWith(changes));
}

} // namespace

TEST(TfrmNovaMacro, HasItsControlsAndKeepsAtMost255Characters)
{
    TfrmNovaMacro d;
    EXPECT_EQ(Tag(&d), 900);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Nova macro"));
    for (const char* name : {"Label1", "Label2", "edtNomeMacro", "Label3", "mmoDescricao", "btnSalvar", "btnCancelar", "btnHelp"})
        EXPECT_NE(d.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(d.Label2->text(), QStringLiteral("Nome do ajuste pré-definido"));
    // The limit also holds for text set by code, not just typed: 300 characters go in and 255
    // stay.
    d.mmoDescricao->setPlainText(QString(300, QLatin1Char('a')));
    EXPECT_EQ(d.mmoDescricao->toPlainText().size(), 255);
}

TEST(TfrmEditMacro, ShowsTheLabelledValuesAndStoresThemBack)
{
    UsePortugueseTexts();
    TfrmEditMacro e;
    EXPECT_EQ(Tag(&e), 1100);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Editar macro"));
    // One heading row plus the 18 lines of a macro file, so line n of the file sits in row n + 1.
    EXPECT_EQ(e.strMacro->rowCount(), 19);
    EXPECT_EQ(e.strMacro->columnCount(), 2);
    EXPECT_EQ(e.strMacro->columnWidth(1), 160);
    // Fills the label column and also gives the value column its starting contents, such as "Não"
    // in row 7 and "0" in row 18.
    e.FillLabels();
    const struct {
        int column, row;
        const char* text;
    } cells[] = {{0, 0, "CONFIGURAÇÕES"}, {1, 0, "VALORES"},  {0, 1, "Brilho"},
                 {0, 7, "Preto e Branco"}, {1, 7, "Não"},     {0, 8, "Variação de cor - Verde"},
                 {0, 17, "Tamanho - Largura máxima"}, {0, 18, "Descrição da Macro"}, {1, 18, "0"}};
    for (const auto& c : cells)
        EXPECT_EQ(e.Cell(c.column, c.row), QString::fromUtf8(c.text)) << c.column << "," << c.row;
    EXPECT_EQ(e.strMacro->horizontalHeaderItem(0)->text(), QStringLiteral("CONFIGURAÇÕES"));

    // A description of two lines: only the first is kept.
    e.LoadValues(MacroText({{0, "40"}, {6, "-1"}, {7, "1,25"}, {16, "800"}, {17, "um"}}) + QStringLiteral("dois\r\n"));
    EXPECT_EQ(e.Cell(1, 1), QStringLiteral("40"));
    EXPECT_EQ(e.Cell(1, 7), QStringLiteral("sim"));
    // Values stay text: the decimal comma comes back out of StoreValues unchanged.
    EXPECT_EQ(e.Cell(1, 8), QStringLiteral("1,25"));
    EXPECT_EQ(e.Cell(1, 18), QStringLiteral("um"));
    // The round trip is not exact for black and white: -1 is shown as "sim" and stored as 1. The
    // extra line "dois" is gone.
    EXPECT_EQ(e.StoreValues(), MacroText({{0, "40"}, {6, "1"}, {7, "1,25"}, {16, "800"}, {17, "um"}}));
}

TEST(TfrmEditMacro, BlackAndWhiteIsSavedAsZeroOnlyForNao)
{
    // The cells hold Portuguese words, so the language file has to be in place before the editor
    // fills them.
    UsePortugueseTexts();
    const struct {
        const char* typed;
        const char* line6;
    } cases[] = {{"não", "0"}, {"NÃO", "0"}, {"Não", "0"}, {"talvez", "1"}, {"sim", "1"}, {"", "1"}};
    // The comparison ignores case, the accented letter included. Whatever is not "não" counts as
    // yes, even an empty cell.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TfrmEditMacro e;
        e.FillLabels();
        e.LoadValues(MacroText({}));
        EXPECT_EQ(e.Cell(1, 7), QStringLiteral("não"));
        e.SetCell(1, 7, QString::fromUtf8(c.typed));
        EXPECT_EQ(SplitLines(e.StoreValues()).value(6), QString::fromUtf8(c.line6));
    }
}

TEST(TfrmEditMacro, FileOfFewerThan18LinesCannotBeLoaded)
{
    TfrmEditMacro e;
    e.FillLabels();
    // section keeps the fields 0 to 16, which are 17 lines: the description is missing, and one
    // line short is enough for the AppError.
    EXPECT_THROW(e.LoadValues(MacroText({}).section(QStringLiteral("\r\n"), 0, 16)), AppError);
}

namespace {

// Fixture for the recording window over one open picture. The window can free itself when it
// closes, so it is held in a QPointer that tests check for null, and neg is declared before viewer
// because viewer unregisters from it on destruction.
class Recording : public ::testing::Test {
protected:
    Recording()
    {
        UsePortugueseTexts();
        // No macro file is written in this setup, so the folder is made here for the tests that
        // save into it or list it.
        QDir().mkpath(home() + QStringLiteral("macros"));
        macro.SetNegImage(&neg);
        macro.SetHost(&viewer);
        viewer.OpenImageFile(WritePicture(QStringLiteral("a.bmp")), false);
    }
    ~Recording() override
    {
        // Deletes a window the test left open while macro and viewer still exist; after a window
        // has freed itself the pointer is null and this does nothing.
        delete window;
    }
    // The returned raw pointer is valid only until the window closes and FreeClosedWindows has
    // run; after that, look at the member window.
    TfrmGravarScript* Open()
    {
        window = new TfrmGravarScript(macro, &viewer);
        return window;
    }
    // A closed window is released by a deferred delete, which waits for an event loop that these
    // tests do not run, so the event is delivered by hand.
    static void FreeClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    platform::ScriptedDialogs dialogs;
    CLNegImage neg;
    FakeViewer viewer{neg};
    CLMacro macro;
    QPointer<TfrmGravarScript> window;
};

} // namespace

TEST_F(Recording, WindowLogsEveryAdjustmentFromItsCreation)
{
    TfrmGravarScript* w = Open();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Gravar script"));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    // Logging is already on although btnGravar was not pressed; the constructor alone starts it
    // and shows the window.
    EXPECT_TRUE(viewer.Recording());
    EXPECT_FALSE(w->btnParar->isEnabled());
    EXPECT_FALSE(w->btnSalvar->isEnabled());
    EXPECT_TRUE(w->Memo1->isReadOnly());

    neg.SetBrightness(20, false);
    neg.SetContrast(-25, false);
    neg.ApplyGrayScale();
    neg.RotateImage(90); // no text of its own
    // The two formats differ: brightness has no colon, contrast has one. The rotation adds no
    // line, so LastStep still gives the grey scale step.
    EXPECT_EQ(SplitLines(w->Memo1->toPlainText()), (QStringList{"Brilho 20", "Contraste: -25", "Preto e branco"}));
    EXPECT_EQ(w->LastStep(), QStringLiteral("Preto e branco"));

    w->btnCancelar->click();
    FreeClosedWindows();
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(viewer.Recording());
    neg.SetBrightness(20, false); // no recorder left behind
}

TEST_F(Recording, StartAsksBeforeDiscardingAppliedAdjustments)
{
    const struct {
        bool changed;
        std::optional<platform::Answer> answer;
        bool started;
    } cases[] = {{false, std::nullopt, true}, {true, platform::Answer::No, false}, {true, platform::Answer::Yes, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changed);
        dialogs.shown.clear();
        viewer.tabs.clear();
        viewer.changed = c.changed;
        // An answer is scripted only where a question is expected. The unchanged image must start
        // without one, which the count of shown dialogs checks.
        if (c.answer)
            dialogs.answers.push_back(*c.answer);
        TfrmGravarScript* w = Open();
        // Moved away first so that the position check means something: a start puts the window at
        // (3, 3), a refused start leaves it at (200, 200).
        w->move(200, 200);
        w->btnGravar->click();
        EXPECT_EQ(dialogs.shown.size(), c.changed ? 1 : 0);
        // Once started, only stopping is possible: btnGravar and btnCancelar are disabled and
        // btnParar is enabled. A refused start leaves the three as they were.
        EXPECT_EQ(w->btnGravar->isEnabled(), !c.started);
        EXPECT_EQ(w->btnParar->isEnabled(), c.started);
        EXPECT_EQ(w->btnCancelar->isEnabled(), !c.started);
        // (empty QLists are not compared: Qt 6.4 hands memcmp a null pointer)
        if (c.started)
            EXPECT_EQ(viewer.tabs, QList<int>{1});
        else
            EXPECT_TRUE(viewer.tabs.isEmpty());
        EXPECT_EQ(w->pos() == QPoint(3, 3), c.started);
        // Freed at once so that the next round does not have two recorders attached; after the
        // last round this also ends the recording.
        delete w;
    }
    EXPECT_FALSE(viewer.Recording());
}

TEST_F(Recording, StopSavesTheStateIncludingAdjustmentsMadeBeforeTheStart)
{
    TfrmGravarScript* w = Open();
    neg.SetBrightness(20, false);
    w->btnGravar->click();
    neg.SetContrast(25, false);
    // Armed before btnParar, since the naming dialog holds up that click until it is closed.
    WhenShown<TfrmNovaMacro>([](TfrmNovaMacro& d) {
        d.edtNomeMacro->setText(QStringLiteral("gravada"));
        d.btnSalvar->click();
    });
    w->btnParar->click();
    FreeClosedWindows();
    EXPECT_TRUE(window.isNull());
    const QStringList lines = SplitLines(QString::fromUtf8(readHomeFile(QStringLiteral("macros/gravada"))));
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[0], QStringLiteral("20"));
    EXPECT_EQ(lines[1], QStringLiteral("25"));
    // Tab 1 comes from the start and tab 2 from the stop.
    EXPECT_EQ(viewer.tabs, (QList<int>{1, 2}));
    EXPECT_EQ(viewer.imagePageShown, 1);
    EXPECT_FALSE(viewer.Recording());
}

TEST_F(Recording, StopWithTheNamingCancelledEndsTheRecordingWithoutAFile)
{
    TfrmGravarScript* w = Open();
    w->btnGravar->click();
    WhenShown<TfrmNovaMacro>([](TfrmNovaMacro& d) { d.btnCancelar->click(); });
    w->btnParar->click();
    FreeClosedWindows();
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(viewer.Recording());
    // Cancelling the name drops the macro but still closes the window and ends the recording, so
    // the folder exists and holds no file.
    EXPECT_EQ(QDir(home() + QStringLiteral("macros")).entryList(QDir::Files), QStringList());
}
