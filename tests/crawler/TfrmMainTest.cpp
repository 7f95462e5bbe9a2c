/*
 * Drives the crawler's window from outside: settings and photos are put in the test home, a script
 * answers the dialogs, and the timer handlers are mostly called directly instead of being waited
 * for. The constructor's flag decides whether showing the window starts Timer1, whose handler runs
 * the walk, writes the list, shows the message and ends the program. The idle check box and the
 * two cursor checks share the Paused flag, and WaitWhilePaused holds the caller while it is set.
 */
#include "catalog/crawler/TfrmMain.h"

#include "CrawlerTree.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestHome.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

using crawler::TfrmMain;
using namespace crawler_test;

namespace {

// The question is asked on closing and on "Parar"; the second text appears when a walk ends, even
// one that was stopped.
const QString kQuestion = QStringLiteral("O processamento ainda não terminou. Deseja mesmo cancelar?");
const QString kCompletion = QStringLiteral(
    "A catalogação foi concluída. No Pictrova, acesse a guia \"Minhas Fotos\" e clique no botão \"Visualizar pastas\".");

// The lookup goes by type as well as name, so a control of another class counts as missing. The
// failure is recorded here, but the null pointer is still returned.
template <typename T>
T* Child(const QWidget& w, const char* name)
{
    T* child = w.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// A tree of `folders` photo folders of three qualifying files each; the search
// folder of the settings file written with it.
QString PhotoTree(int folders)
{
    const QByteArray root = QFile::encodeName(testing_support::home()) + "arvore";
    // Three files meet the minimum count of 3 exactly, and 20481 bytes is one more than the 20 KB
    // written in the settings below.
    for (int i = 0; i < folders; ++i)
        for (int j = 0; j < 3; ++j)
            MakeFile(root + "/p" + QByteArray::number(i) + "/f" + QByteArray::number(j) + ".jpg", 20481);
    const QString folder = QFile::decodeName(root);
    // In line order: count, size, folder, no drives, types, the exclusion " temp" and idle mode
    // off.
    testing_support::writeHomeFile("mypicsconfig.txt",
                                   ("3\r\n20\r\n" + folder + "\r\n\r\n JPG / JPEG\r\n temp\r\n0\r\n").toUtf8());
    return folder;
}

TEST(TfrmMain, HasEveryControlWithItsCaption)
{
    TfrmMain w(false);
    EXPECT_EQ(w.objectName(), "TfrmMain");
    EXPECT_EQ(w.windowTitle(), "Crawler - Pictrova");
    EXPECT_EQ(w.minimumSize(), w.maximumSize()); // fixed border
    const struct {
        const char* name;
        const char* text;
    } labels[] = {
        {"Label2", "Total de arquivos pesquisados:"},
        {"Label1", "Procurando arquivos de imagens nas pasta:"},
        {"Label3", "Pastas com imagens identificadas:"},
        {"lbQtd", nullptr},
        {"lbProcess", nullptr},
    };
    for (const auto& l : labels) {
        SCOPED_TRACE(l.name);
        QLabel* label = Child<QLabel>(w, l.name);
        ASSERT_TRUE(label);
        // lbQtd and lbProcess have no fixed caption to compare, so just their presence and their
        // tag are checked.
        if (l.text) {
            EXPECT_EQ(label->text(), QString::fromUtf8(l.text));
        }
        EXPECT_TRUE(label->property("tag").isValid());
    }
    EXPECT_EQ(Child<QPushButton>(w, "btnParar")->text(), "Parar");
    EXPECT_EQ(Child<QCheckBox>(w, "ckbOcioso")->text(), "Processar apenas quando o computador estiver ocioso");
    QPlainTextEdit* memo = Child<QPlainTextEdit>(w, "Memo2");
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(Child<QStatusBar>(w, "statusBar"));
    // Before a walk the panel shows no number; afterwards it reads "Pastas encontradas: 2", for
    // example.
    EXPECT_EQ(w.PanelText(0), "Pastas encontradas");
    const struct {
        const char* name;
        int interval;
    } timers[] = {{"Timer1", 1000}, {"TimerStop", 500}, {"TimerProcess", 10000}, {"timerTempo", 1000}};
    for (const auto& t : timers) {
        SCOPED_TRACE(t.name);
        QTimer* timer = w.findChild<QTimer*>(QLatin1String(t.name));
        ASSERT_TRUE(timer);
        EXPECT_EQ(timer->interval(), t.interval);
        // Compared as std::string, because == on two char pointers would compare addresses. Only
        // timerTempo runs in a window that has been built but not shown.
        EXPECT_EQ(timer->isActive(), std::string(t.name) == "timerTempo");
    }
}

TEST(TfrmMain, WithoutRunNothingIsSearchedAndClosingAsksFirst)
{
    PhotoTree(2);
    platform::ScriptedDialogs dialogs;
    // Used up in order: No for the first close, Yes for the second.
    dialogs.answers = {platform::Answer::No, platform::Answer::Yes};
    TfrmMain w(false);
    QSignalSpy ended(&w, &TfrmMain::ProgramEnded);
    w.show();
    EXPECT_EQ(w.Settings.MinCount, 3); // settings loaded on the first show
    EXPECT_FALSE(w.findChild<QTimer*>("Timer1")->isActive());

    // close() returns false when the window refuses the close event.
    EXPECT_FALSE(w.close()); // No: the window stays
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(w.close());  // Yes: the program ends
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(dialogs.messages(), QStringList({kQuestion, kQuestion}));
    EXPECT_EQ(dialogs.shown[0].caption, QString());
    EXPECT_EQ(dialogs.shown[0].buttons, platform::BoxButtons::YesNo);
    EXPECT_FALSE(QFile::exists(testing_support::home() + "mypicslist.txt"));
}

TEST(TfrmMain, RunShowsTheMessageWritesTheListAndEnds)
{
    const QString tree = PhotoTree(2);
    // "Contemporaneo" contains "temp", so the exclusion keeps the folder out. Its file is not even
    // counted: FilesExamined is 2 * 3 = 6 below, not 7.
    MakeFile(QFile::encodeName(tree) + "/Contemporaneo/x1.jpg", 30000);
    platform::ScriptedDialogs dialogs;
    TfrmMain w(true);
    QSignalSpy ended(&w, &TfrmMain::ProgramEnded);
    w.show();
    EXPECT_TRUE(w.findChild<QTimer*>("Timer1")->isActive());
    // Called directly instead of waiting for the timer's second. The whole walk, the message and
    // the ending happen inside this call, so the results can be checked right after it.
    w.Timer1Timer();

    EXPECT_TRUE(w.Done);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(w.FilesExamined, 6);
    EXPECT_EQ(w.FoldersFound, 2);
    EXPECT_EQ(w.PanelText(0), "Pastas encontradas: 2");
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, kCompletion);
    EXPECT_EQ(dialogs.shown[0].caption, QString());
    EXPECT_EQ(dialogs.shown[0].icon, platform::BoxIcon::Information);

    const QString day = QDate::currentDate().toString("yyyy/MM/dd");
    QStringList expected = {day + " -> #" + tree + "/p0/", day + " -> #" + tree + "/p1/"};
    QStringList found = w.FoundFolders;
    // The walk need not meet p0 before p1, so a copy is sorted for this check. The memo and the
    // file are compared with the unsorted list, since they must keep the order of discovery.
    found.sort();
    EXPECT_EQ(found, expected);
    EXPECT_EQ(w.findChild<QPlainTextEdit*>("Memo2")->toPlainText(), w.FoundFolders.join('\n'));
    // In the file the last line ends in CR LF too, while the memo has line breaks only between the
    // lines.
    EXPECT_EQ(testing_support::readHomeFile("mypicslist.txt"), (w.FoundFolders.join("\r\n") + "\r\n").toUtf8());
    EXPECT_EQ(w.findChild<QLabel*>("lbQtd")->text(), "6");
}

// Records whether the window the completion message belongs to is minimised.
class MinimisedWatch : public platform::ScriptedDialogs {
public:
    std::vector<bool> minimised;
    platform::Answer messageBox(QWidget* parent, const QString& caption, const QString& text, platform::BoxIcon icon,
                                platform::BoxButtons buttons) override
    {
        // Noted at the moment of the call, before the base class records the message; a null
        // parent counts as not minimised.
        minimised.push_back(parent && parent->isMinimized());
        return ScriptedDialogs::messageBox(parent, caption, text, icon, buttons);
    }
};

TEST(TfrmMain, StartedMinimisedComesUpForTheCompletionMessage)
{
    PhotoTree(1);
    MinimisedWatch dialogs;
    TfrmMain w(true);
    w.showMinimized();
    // If the platform did not really minimise the window, the last check would prove nothing.
    ASSERT_TRUE(w.isMinimized());
    w.Timer1Timer();
    ASSERT_EQ(dialogs.messages(), QStringList({kCompletion}));
    EXPECT_EQ(dialogs.minimised, std::vector<bool>({false}));
}

TEST(TfrmMain, PararDuringTheWalkStopsAtTheNextFolder)
{
    PhotoTree(30);
    const struct {
        platform::Answer answer;
        bool stops;
    } cases[] = {{platform::Answer::Yes, true}, {platform::Answer::No, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stops);
        // Removes the previous row's list, so the check at the end reads what this row wrote.
        QFile::remove(testing_support::home() + "mypicslist.txt");
        platform::ScriptedDialogs dialogs;
        dialogs.answers = {c.answer};
        TfrmMain w(true);
        QSignalSpy ended(&w, &TfrmMain::ProgramEnded);
        w.RefreshIntervalMs = 0; // let events run every 10 files
        w.show();
        // Queued now, but delivered only when the walk lets events run, so the click lands in the
        // middle of it.
        QTimer::singleShot(0, &w, [&] { w.findChild<QPushButton*>("btnParar")->click(); });
        w.Timer1Timer();

        EXPECT_EQ(dialogs.messages(), QStringList({kQuestion, kCompletion}));
        // Events first run at the tenth file: at most four folders are under way by then.
        if (c.stops) {
            // Nine files fill three folders of three; the tenth belongs to a fourth, which may
            // still be completed.
            EXPECT_LE(w.FoldersFound, 4);
        } else {
            EXPECT_EQ(w.FoldersFound, 30);
        }
        EXPECT_EQ(ended.count(), 1); // once, after the walk returned
        // A stopped walk also writes the folders it had found so far.
        EXPECT_EQ(testing_support::readHomeFile("mypicslist.txt"), (w.FoundFolders.join("\r\n") + "\r\n").toUtf8());
    }
}

TEST(TfrmMain, IdleModeFromTheSettingsAndTheCheckBox)
{
    testing_support::writeHomeFile("mypicsconfig.txt", "3\r\n20\r\n/x\r\n\r\n JPG\r\n\r\n1\r\n");
    TfrmMain w(false);
    w.show();
    QCheckBox* idle = w.findChild<QCheckBox*>("ckbOcioso");
    EXPECT_TRUE(idle->isChecked());
    EXPECT_TRUE(w.Paused);
    EXPECT_TRUE(w.findChild<QTimer*>("TimerStop")->isActive());
    EXPECT_TRUE(w.findChild<QTimer*>("TimerProcess")->isActive());

    // Stands for a title caught in mid-spin; switching idle mode off must take the "/ " away
    // again.
    QGuiApplication::setApplicationDisplayName("/ Crawler # Pictrova");
    // click() toggles the box and emits its signals as a user's click would.
    idle->click();
    EXPECT_FALSE(w.Paused);
    EXPECT_FALSE(w.findChild<QTimer*>("TimerStop")->isActive());
    EXPECT_FALSE(w.findChild<QTimer*>("TimerProcess")->isActive());
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Crawler # Pictrova");
    idle->click();
    EXPECT_TRUE(w.Paused);
    EXPECT_TRUE(w.findChild<QTimer*>("TimerStop")->isActive());
}

TEST(TfrmMain, HalfSecondCheckPausesOnMovementAndSpinsTheTitleAtRest)
{
    TfrmMain w(false);
    QPoint cursor(10, 10);
    // Captured by reference, so assigning to cursor moves the mouse as the window sees it.
    w.CursorPos = [&] { return cursor; };
    // The display name belongs to the application, not the window, so it is set here and put back
    // at the end for later tests.
    QGuiApplication::setApplicationDisplayName(TfrmMain::ApplicationTitle());

    w.TimerStopTimer(); // moved since the last check
    EXPECT_TRUE(w.Paused);
    EXPECT_EQ(w.LastCursorPos, cursor);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Crawler # Pictrova");

    // Cleared by hand, because the half-second check sets the flag but does not clear it.
    w.Paused = false;
    // The four signs repeat, so the fifth check shows "/ " again.
    for (const char* title : {"/ ", "- ", "\\ ", "| ", "/ "}) {
        w.TimerStopTimer(); // at rest
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), QString::fromLatin1(title) + "Crawler # Pictrova");
        EXPECT_FALSE(w.Paused);
    }
    cursor = QPoint(11, 12);
    w.TimerStopTimer();
    EXPECT_TRUE(w.Paused);
    // Movement leaves the title as it was: the sign neither advances nor disappears.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "/ Crawler # Pictrova");
    QGuiApplication::setApplicationDisplayName(TfrmMain::ApplicationTitle());
}

TEST(TfrmMain, TenSecondCheckResumesWhenOneAxisStayedPut)
{
    TfrmMain w(false);
    w.LastCursorPos = QPoint(10, 10);
    // One unchanged coordinate is enough to resume: (10, 99) shares x with (10, 10), while (11,
    // 11) shares neither.
    const struct {
        QPoint cursor;
        bool resumes;
    } cases[] = {{QPoint(10, 10), true}, {QPoint(10, 99), true}, {QPoint(99, 10), true}, {QPoint(11, 11), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resumes);
        w.CursorPos = [&] { return c.cursor; };
        w.Paused = true;
        w.TimerProcessTimer();
        EXPECT_EQ(w.Paused, !c.resumes);
    }
    // No walk started: the check writes no list.
    EXPECT_FALSE(QFile::exists(testing_support::home() + "mypicslist.txt"));
}

TEST(TfrmMain, PausedStepWaitsUntilResumedOrDone)
{
    TfrmMain w(false);
    w.Paused = true;
    // This can fire only if the wait below keeps processing events; otherwise the call would not
    // return.
    QTimer::singleShot(150, &w, [&] { w.Paused = false; });
    w.WaitWhilePaused();
    EXPECT_FALSE(w.Paused);

    w.Paused = true;
    // Done ends the wait without resuming, so Paused stays true. No timer is left to clear it
    // here.
    w.Done = true;
    w.WaitWhilePaused(); // returns at once
    EXPECT_TRUE(w.Paused);
}

} // namespace
