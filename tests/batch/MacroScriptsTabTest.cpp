// The "Scripts" tab's commands over a panel holding its named controls.
#include "MacroTestSupport.h"

#include "batch/CLMacro.h"
#include "batch/MacroScriptsTab.h"
#include "batch/ProgressWindows.h"
#include "batch/TfrmEditMacro.h"
#include "batch/TfrmGravarScript.h"
#include "core/TextCodec.h"
#include "platform/ScriptedDialogs.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace macro_test;
using testing_support::home;
using testing_support::readHomeFile;

namespace {

// The controls as the adjustments panel names them.
struct ScriptsPanel : QWidget {
    // The object names are the contract here: button() looks the controls up by the same strings,
    // so a renamed control makes findChild return null and the test that asks for it dereferences
    // a null pointer.
    ScriptsPanel()
    {
        auto* layout = new QVBoxLayout(this);
        list = new QListWidget(this);
        list->setObjectName(QStringLiteral("lstMacro"));
        memo = new QPlainTextEdit(this);
        memo->setObjectName(QStringLiteral("mmoMacroDescricao"));
        memo->setReadOnly(true);
        layout->addWidget(list);
        layout->addWidget(memo);
        for (const char* name : {"btnASalvar", "btnAExecutar", "btnAEditar", "btnAExcluir", "btnALote", "btnLastAdjusts"}) {
            auto* b = new QPushButton(QString::fromLatin1(name), this);
            b->setObjectName(QLatin1String(name));
            layout->addWidget(b);
        }
        // ClickEntry aims at the centre of an entry's rectangle inside the list's viewport, so the
        // panel needs a real size in which the rows are laid out and reachable.
        resize(300, 400);
    }
    QPushButton* button(const char* name) { return findChild<QPushButton*>(QLatin1String(name)); }
    QListWidget* list;
    QPlainTextEdit* memo;
};

// Fixture with one open picture, three macro files and a shown panel. Member order matters: viewer
// registers itself with neg in its constructor and unregisters in its destructor, so neg is
// declared first and outlives it. The tab is not built here because each test chooses the host it
// passes to Tab().
class ScriptsTab : public ::testing::Test {
protected:
    ScriptsTab()
    {
        UsePortugueseTexts();
        WriteMacro(QStringLiteral("Clarear"), MacroWith({{0, "40"}, {17, "Clareia a foto"}}));
        WriteMacro(QStringLiteral("curta"), "1\r\n2\r\n3\r\n");
        WriteMacro(QStringLiteral("quebrada"), MacroWith({{0, "x"}}));
        macro.SetNegImage(&neg);
        macro.SetHost(&viewer);
        picture = WritePicture(QStringLiteral("fotos/a.bmp"));
        // The basket is still hidden at this point, so FakeViewer loads the picture without first
        // saving anything.
        viewer.OpenImageFile(picture, false);
        panel.show();
        panel.activateWindow();
        // EXPECT and not ASSERT, because a fatal gtest assertion returns from the function and
        // cannot be used in a constructor. The active window matters since the buttons follow the
        // keyboard focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&panel));
    }
    ~ScriptsTab() override
    {
        // Runs before the members are destroyed, so the tab goes while panel, macro and viewer
        // still exist. If a test already deleted the tab, the QPointer is null and the delete does
        // nothing.
        delete tab;
        DestroyProgressWindows();
    }
    // Call it once per test: a second call would overwrite the pointer and leave the first tab
    // without an owner here. A null host gives the reduced set of commands that
    // EditorCopyKeepsOnlyRun checks.
    MacroScriptsTab& Tab(MacroHost* host)
    {
        tab = new MacroScriptsTab(&panel, macro, host);
        return *tab;
    }
    // Clicks the entry as the user does (the list takes the focus).
    void ClickEntry(const QString& name)
    {
        // A window that closed before (a dialog, the progress window) took the activation.
        panel.activateWindow();
        // A failed ASSERT leaves only ClickEntry; the calling test carries on with the old
        // selection.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
        const QList<QListWidgetItem*> found = panel.list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        // The click goes to the viewport because that is the widget of an item view that receives
        // the mouse, and visualItemRect is given in its coordinates.
        QTest::mouseClick(panel.list->viewport(), Qt::LeftButton, {}, panel.list->visualItemRect(found[0]).center());
    }

    platform::ScriptedDialogs dialogs;
    CLNegImage neg;
    FakeViewer viewer{neg};
    CLMacro macro;
    ScriptsPanel panel;
    QPointer<MacroScriptsTab> tab;
    QString picture;
};

} // namespace

TEST_F(ScriptsTab, ListsTheMacrosAndShowsTheDescriptionOfTheClickedOne)
{
    Tab(&viewer);
    QStringList names;
    for (int i = 0; i < panel.list->count(); ++i)
        names << panel.list->item(i)->text();
    // Sorting makes the check independent of the order in the list. The comparison is by character
    // code, so the capital C puts "Clarear" before "curta".
    names.sort();
    EXPECT_EQ(names, (QStringList{"Clarear", "curta", "quebrada"}));

    ClickEntry(QStringLiteral("Clarear"));
    EXPECT_EQ(panel.memo->toPlainText(), QStringLiteral("Clareia a foto"));
    ClickEntry(QStringLiteral("curta")); // fewer than 18 lines: the memo keeps its text
    EXPECT_EQ(panel.memo->toPlainText(), QStringLiteral("Clareia a foto"));

    // A new macro refills the list.
    WriteMacro(QStringLiteral("nova"), MacroWith({}));
    // The file alone changes nothing on screen; this notification makes the tab read the folder
    // again, giving 3 + 1 = 4 entries.
    macro.MacrosChanged();
    EXPECT_EQ(panel.list->count(), 4);
}

TEST_F(ScriptsTab, ButtonsFollowTheListFocusTheSelectionAndTheRecording)
{
    MacroScriptsTab& t = Tab(&viewer);
    // The four flags stand in the order record, run, edit, delete.
    auto enabled = [&] {
        return std::array<bool, 4>{panel.button("btnASalvar")->isEnabled(), panel.button("btnAExecutar")->isEnabled(),
                                   panel.button("btnAEditar")->isEnabled(), panel.button("btnAExcluir")->isEnabled()};
    };
    EXPECT_EQ(enabled(), (std::array<bool, 4>{true, false, false, false}));
    ClickEntry(QStringLiteral("Clarear"));
    EXPECT_EQ(enabled(), (std::array<bool, 4>{true, true, true, true}));
    panel.button("btnAExecutar")->setFocus(); // focus elsewhere: the next update disables them
    t.UpdateButtons();
    EXPECT_EQ(enabled(), (std::array<bool, 4>{true, false, false, false}));

    panel.button("btnASalvar")->click();
    ASSERT_NE(t.RecordingWindow(), nullptr);
    EXPECT_TRUE(viewer.Recording());
    EXPECT_FALSE(panel.button("btnASalvar")->isEnabled());
    // Closing the window is enough to end the recording; the tab then enables btnASalvar again
    // without a call to UpdateButtons.
    t.RecordingWindow()->close();
    EXPECT_FALSE(viewer.Recording());
    EXPECT_TRUE(panel.button("btnASalvar")->isEnabled());
}

TEST_F(ScriptsTab, RunOnOneImageAppliesTheMacroAndMarksTheImageChanged)
{
    Tab(&viewer);
    ClickEntry(QStringLiteral("Clarear"));
    panel.button("btnAExecutar")->click();
    EXPECT_EQ(viewer.config.Brightness(), 40);
    EXPECT_TRUE(viewer.changed);
    // A double click runs it once more.
    const QList<QListWidgetItem*> found = panel.list->findItems(QStringLiteral("Clarear"), Qt::MatchExactly);
    // A run adds to the state the image already has, so the second one gives 40 + 40 = 80.
    QTest::mouseDClick(panel.list->viewport(), Qt::LeftButton, {}, panel.list->visualItemRect(found[0]).center());
    EXPECT_EQ(viewer.config.Brightness(), 80);

    ClickEntry(QStringLiteral("quebrada"));
    panel.button("btnAExecutar")->click();
    EXPECT_EQ(dialogs.messages(), QStringList{Text6000("205")});
}

TEST_F(ScriptsTab, RunOnSeveralFilesGoesThroughTheBasketAfterAsking)
{
    Tab(&viewer);
    // Another seed gives b.bmp other pixels than a.bmp.
    const QString b = WritePicture(QStringLiteral("fotos/b.bmp"), 24, 16, 9);
    const struct {
        platform::Answer answer;
        bool thumbnails, basket;
        int saves, redraws;
    } cases[] = {{platform::Answer::No, false, true, 0, 0},
                 {platform::Answer::Yes, false, true, 2, 0},
                 {platform::Answer::Yes, true, true, 2, 1},
                 // No basket: nothing runs and nothing is saved.
                 {platform::Answer::Yes, false, false, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer) * 100 + c.thumbnails * 10 + c.basket);
        // OpenImageFile returns at once when the path is already current, and saves when the
        // basket is visible. Clearing both first forces a plain reload with brightness 0, whatever
        // the round before left open.
        viewer.current.clear();
        viewer.basketVisible = false;
        viewer.OpenImageFile(picture, false);
        viewer.selected = 2;
        // An empty list makes FillBasketFromSelection return false, which stands for a basket that
        // could not be filled.
        viewer.basket = c.basket ? QStringList{picture, b} : QStringList();
        viewer.thumbnails = c.thumbnails;
        viewer.unattendedSaves = viewer.thumbnailsShown = 0;
        dialogs.shown.clear();
        dialogs.answers = {c.answer};
        ClickEntry(QStringLiteral("Clarear"));
        panel.button("btnAExecutar")->click();
        EXPECT_EQ(dialogs.messages().value(0), Text6000("203"));
        // For Yes with a basket the count is 2: a.bmp is already open and gets the macro, opening
        // b.bmp saves a.bmp, and b.bmp is saved at the end.
        EXPECT_EQ(viewer.unattendedSaves, c.saves); // leaving the first file, then the last one
        EXPECT_EQ(viewer.thumbnailsShown, c.redraws);
        EXPECT_EQ(dialogs.messages().contains(Text6000("204")), c.thumbnails);
        if (!c.basket) {
            EXPECT_EQ(viewer.current, picture);
            EXPECT_EQ(viewer.config.Brightness(), 0);
        }
        if (c.answer == platform::Answer::Yes && c.basket) {
            EXPECT_EQ(viewer.current, b);
            // SaveUnattended in FakeViewer does not touch this flag, so the batch run itself has
            // to leave it false.
            EXPECT_FALSE(viewer.changed);
            // 40 and not 80, because opening b.bmp started from a fresh state.
            EXPECT_EQ(viewer.config.Brightness(), 40);
        }
    }
}

TEST_F(ScriptsTab, EditWritesTheEditedLinesBackAndRejectsShortFiles)
{
    Tab(&viewer);
    ClickEntry(QStringLiteral("Clarear"));
    const QByteArray before = readHomeFile(QStringLiteral("macros/Clarear"));
    // The callback must be armed before the click: the editor is modal, so click() returns only
    // after the window closes, and the timer fires inside its event loop.
    WhenShown<TfrmEditMacro>([](TfrmEditMacro& e) { e.btnCancelar->click(); });
    panel.button("btnAEditar")->click();
    EXPECT_EQ(readHomeFile(QStringLiteral("macros/Clarear")), before);

    QString title;
    WhenShown<TfrmEditMacro>([&](TfrmEditMacro& e) {
        title = e.lbMacro->text();
        e.SetCell(1, 2, QStringLiteral("-30"));
        e.btnSalvar->click();
    });
    ClickEntry(QStringLiteral("Clarear"));
    panel.button("btnAEditar")->click();
    EXPECT_EQ(title, QStringLiteral("Clarear"));
    const QStringList lines = SplitLines(QString::fromUtf8(readHomeFile(QStringLiteral("macros/Clarear"))));
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[0], QStringLiteral("40"));
    EXPECT_EQ(lines[1], QStringLiteral("-30"));
    EXPECT_EQ(lines[17], QStringLiteral("Clareia a foto"));
    // Two edits but one message: cancelling reports nothing, only the save does.
    EXPECT_EQ(dialogs.messages(), QStringList{Text6000("206")});

    dialogs.shown.clear();
    ClickEntry(QStringLiteral("curta"));
    panel.button("btnAEditar")->click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The editor needs 18 lines and "curta" has 3, so loading fails and the user gets a message
    // that begins with the button's name.
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("btnAEditar ")));
}

TEST_F(ScriptsTab, DeleteAsksThenRemovesTheFileAndRefillsTheList)
{
    Tab(&viewer);
    for (auto answer : {platform::Answer::No, platform::Answer::Yes}) {
        dialogs.answers = {answer};
        // In the second round this also proves that No kept the entry, since ClickEntry requires
        // exactly one match.
        ClickEntry(QStringLiteral("curta"));
        panel.button("btnAExcluir")->click();
    }
    EXPECT_EQ(dialogs.messages(), (QStringList{Text6000("207"), Text6000("207")}));
    EXPECT_FALSE(QFile::exists(CLMacro::MacroFolder() + QStringLiteral("curta")));
    EXPECT_EQ(panel.list->count(), 2);
    EXPECT_FALSE(panel.button("btnAExcluir")->isEnabled());
}

TEST_F(ScriptsTab, RepeatLastAdjustmentsReplaysLastAdjustsOrReportsItsAbsence)
{
    Tab(&viewer);
    // Needs no selected entry: the button works on the fixed file "lastAdjusts", which does not
    // exist yet.
    panel.button("btnLastAdjusts")->click();
    EXPECT_EQ(dialogs.messages(), QStringList{Text6000("1132")});
    EXPECT_EQ(viewer.config.Brightness(), 0);

    WriteMacro(QStringLiteral("lastAdjusts"), MacroWith({{1, "25"}}));
    panel.button("btnLastAdjusts")->click();
    EXPECT_EQ(viewer.config.Contrast(), 25);
    panel.button("btnALote")->click();
    EXPECT_EQ(viewer.basketShown, 1);
}

TEST_F(ScriptsTab, EditorCopyKeepsOnlyRun)
{
    Tab(nullptr);
    // isHidden tells whether the button itself was hidden, whatever the state of its parent.
    for (const char* name : {"btnASalvar", "btnAEditar", "btnAExcluir", "btnALote", "btnLastAdjusts"})
        EXPECT_TRUE(panel.button(name)->isHidden()) << name;
    EXPECT_FALSE(panel.button("btnAExecutar")->isHidden());
    // With a host, more than one selected file leads to question 203 and the basket. Here the run
    // must ignore the count, so no message may appear.
    viewer.selected = 5; // no basket in the editor
    ClickEntry(QStringLiteral("Clarear"));
    panel.button("btnAExecutar")->click();
    EXPECT_EQ(viewer.image.Options().Lightness, 40);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ScriptsTab, PanelGoingAwayEndsTheRecording)
{
    Tab(&viewer).btnASalvarClick();
    QPointer<TfrmGravarScript> recorder = tab->RecordingWindow();
    ASSERT_FALSE(recorder.isNull());
    // Deleting the tab must take the recording window along; that window is released through a
    // deferred delete, which only the next call carries out.
    delete tab;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(recorder.isNull());
    neg.SetBrightness(20, false); // nothing logs into the freed window
    EXPECT_EQ(viewer.config.Brightness(), 20);
}
