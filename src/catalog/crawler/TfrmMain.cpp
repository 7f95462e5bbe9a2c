/*
 * Runs the folder walk on the GUI thread and keeps the window responsive by running events from
 * inside it. The first show loads the settings and, with the run argument, arms Timer1, whose tick
 * enters RunWalk. RunWalk stays on the stack until the walker is finished, while FileFound filters
 * each file, feeds the counter and collects the list lines. Timers, buttons and closing are
 * handled in between and steer the walk only through Done and Paused. ProgramEnded comes from
 * closeEvent, or from RunWalk when the window was closed before the walk had ended.
 */
#include "catalog/crawler/TfrmMain.h"

#include "core/CentreOnScreen.h"
#include "catalog/crawler/CLFileFind.h"
#include "catalog/crawler/CrawlerMessages.h"
#include "catalog/crawler/FolderCounter.h"
#include "catalog/crawler/ListFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace crawler {

namespace {

const QString kCancelQuestion = QStringLiteral("O processamento ainda não terminou. Deseja mesmo cancelar?");
const QString kCompletion = QStringLiteral(
    "A catalogação foi concluída. No Pictrova, acesse a guia \"Minhas Fotos\" e clique no botão "
    "\"Visualizar pastas\".");
const QString kFoldersFound = QStringLiteral("Pastas encontradas");

template <typename T>
T* Named(T* object, const char* name)
{
    object->setObjectName(QLatin1String(name));
    object->setProperty("tag", 0);
    return object;
}

// Starting a running QTimer would restart its interval, so an active timer is left to finish its
// current countdown.
void Enable(QTimer* timer, bool on)
{
    if (on && !timer->isActive())
        timer->start();
    else if (!on)
        timer->stop();
}

// The locale's long time format without its time-zone part: an elapsed time has none.
QString ElapsedText(qint64 msecs)
{
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return QLocale().toString(QTime(0, 0).addMSecs(msecs), format.trimmed());
}

} // namespace

QString TfrmMain::ApplicationTitle()
{
    return QStringLiteral("Crawler # Pictrova");
}

TfrmMain::TfrmMain(bool runArgument, QWidget* parent)
    : QWidget(parent), CursorPos([] { return QCursor::pos(); }), m_runArgument(runArgument)
{
    setObjectName(QStringLiteral("TfrmMain"));
    setProperty("tag", 0);
    setWindowTitle(QStringLiteral("Crawler - Pictrova"));
    BuildControls();

    Timer1 = Named(new QTimer(this), "Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TfrmMain::Timer1Timer);
    TimerStop = Named(new QTimer(this), "TimerStop");
    TimerStop->setInterval(500);
    connect(TimerStop, &QTimer::timeout, this, &TfrmMain::TimerStopTimer);
    TimerProcess = Named(new QTimer(this), "TimerProcess");
    TimerProcess->setInterval(10000);
    connect(TimerProcess, &QTimer::timeout, this, &TfrmMain::TimerProcessTimer);
    timerTempo = Named(new QTimer(this), "timerTempo");
    timerTempo->setInterval(1000);
    connect(timerTempo, &QTimer::timeout, this, &TfrmMain::timerTempoTimer);
    // Ticks from the beginning but shows nothing until RunWalk sets StartTime, because a default
    // QDateTime is invalid.
    timerTempo->start();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);

    auto* countRow = new QHBoxLayout;
    Label2 = Named(new QLabel(QStringLiteral("Total de arquivos pesquisados:"), this), "Label2");
    lbQtd = Named(new QLabel(QStringLiteral("0"), this), "lbQtd");
    countRow->addWidget(Label2);
    countRow->addWidget(lbQtd, 1);
    layout->addLayout(countRow);

    Label1 = Named(new QLabel(QStringLiteral("Procurando arquivos de imagens nas pasta:"), this), "Label1");
    layout->addWidget(Label1);
    lbProcess = Named(new QLabel(this), "lbProcess");
    lbProcess->setTextFormat(Qt::PlainText);
    // Long paths are cut at the window's edge instead of widening it.
    lbProcess->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(lbProcess);

    auto* buttonRow = new QHBoxLayout;
    btnParar = Named(new QPushButton(QStringLiteral("Parar"), this), "btnParar");
    connect(btnParar, &QPushButton::clicked, this, &TfrmMain::btnPararClick);
    buttonRow->addStretch(1);
    buttonRow->addWidget(btnParar);
    layout->addLayout(buttonRow);

    Label3 = Named(new QLabel(QStringLiteral("Pastas com imagens identificadas:"), this), "Label3");
    layout->addWidget(Label3);
    Memo2 = Named(new QPlainTextEdit(this), "Memo2");
    Memo2->setReadOnly(true);
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(Memo2, 1);

    ckbOcioso = Named(new QCheckBox(QStringLiteral("Processar apenas quando o computador estiver ocioso"), this),
                      "ckbOcioso");
    // Connected to clicked, not toggled: setChecked in LoadSettings does not emit clicked, so the
    // handler runs for the user's own clicks and LoadSettings sets the timers itself.
    connect(ckbOcioso, &QCheckBox::clicked, this, &TfrmMain::ckbOciosoClick);
    layout->addWidget(ckbOcioso);

    statusBar = Named(new QStatusBar(this), "statusBar");
    statusBar->setSizeGripEnabled(false);
    m_panels[0] = new QLabel(kFoldersFound, statusBar);
    m_panels[0]->setObjectName(QStringLiteral("statusBarPanel0"));
    m_panels[0]->setMinimumWidth(220);
    m_panels[1] = new QLabel(statusBar);
    m_panels[1]->setObjectName(QStringLiteral("statusBarPanel1"));
    statusBar->addWidget(m_panels[0]);
    statusBar->addWidget(m_panels[1], 1);
    layout->addWidget(statusBar);

    // Fixed border, centred on the desktop.
    setFixedSize(560, 420);
    CentreOnScreen(this);
}

QString TfrmMain::PanelText(int panel) const
{
    return (panel == 0 || panel == 1) ? m_panels[panel]->text() : QString();
}

// Qt can deliver further show events, for instance when the window is restored; m_shown keeps them
// from loading the settings again or arming a second walk.
void TfrmMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmMain::FormShow()
{
    LoadSettings();
    if (m_runArgument) {
        if (!isMinimized())
            raise();
        // Going through a timer lets the window appear and be painted before RunWalk takes over
        // the thread.
        Timer1->setSingleShot(true);
        Timer1->start();
    }
}

void TfrmMain::LoadSettings()
{
    Settings = LoadCrawlerSettings(CrawlerConfigPath());
    ckbOcioso->setChecked(Settings.IdleMode);
    Enable(TimerProcess, Settings.IdleMode);
    Enable(TimerStop, Settings.IdleMode);
    Paused = Settings.IdleMode;
}

void TfrmMain::Timer1Timer()
{
    Timer1->stop();
    RunWalk();
}

void TfrmMain::RunWalk()
{
    StartTime = QDateTime::currentDateTime();
    FoldersFound = 0;
    FilesExamined = 0;
    Done = false;
    Paused = false; // in idle mode the next half-second check pauses again if the mouse moves
    m_walkStarted = true;
    // Tells closeEvent that the finder and counter below are still in use, so it must leave ending
    // the program to this method.
    m_walking = true;

    FolderCounter counter(Settings.MinCount, Settings.MinSizeKB, Settings.AcceptedTypes);
    // One walker serves all the drives, so a folder reached from two of them is entered only once.
    CLFileFind finder;
    finder.Exclusions = Settings.Exclusions;
    finder.Done = [this] { return Done; };
    finder.SetOnFile([this] { FileFound(); });
    // FileFound reaches both objects through these pointers. They point to locals of this call, so
    // they are set before the first Find and cleared after the last.
    m_counter = &counter;
    m_finder = &finder;
    m_dateSeparator = DateSeparator(QLocale());
    // Must run before the first file, since elapsed() has no defined value on a timer that was
    // never started.
    m_sinceRefresh.start();

    if (!Settings.SearchFolder.isEmpty()) {
        finder.Find(Settings.SearchFolder);
    } else {
        // An unreadable drive yields nothing and the next one is taken; a
        // blank item is not a drive (it would mean the current folder).
        for (const QString& item : Settings.Drives) {
            const QString drive = item.trimmed();
            if (!drive.isEmpty())
                finder.Find(drive);
        }
    }

    m_finder = nullptr;
    m_counter = nullptr;
    // FileFound refreshes only at every tenth file, so after 27 files the last seven, and any
    // folder they completed, would not be shown without this call.
    RefreshCounts();
    // Set before the message appears, so that closing the window from here on does not ask whether
    // to cancel.
    Done = true;
    // Started minimised, the window comes up so that the message is seen.
    if (isVisible() && isMinimized())
        showNormal();
    ShowInfo(this, kCompletion);
    raise();
    activateWindow();
    SaveFoundFolders();
    // Cleared before close(), because closeEvent emits ProgramEnded only when no walk is marked as
    // running.
    m_walking = false;
    // Done is set: closing writes the list once more and ends the program. A
    // window already closed by "Parar" gets no second close event from Qt.
    if (isVisible()) {
        close();
    } else {
        SaveFoundFolders();
        emit ProgramEnded();
    }
}

// Sleeping blocks the GUI thread, so events are run after each step. That is what lets the idle
// timer or the check box clear Paused, or a stop set Done; without it the loop could not end.
void TfrmMain::WaitWhilePaused()
{
    while (Paused && !Done) {
        QThread::msleep(100);
        QCoreApplication::processEvents();
    }
}

void TfrmMain::FileFound()
{
    WaitWhilePaused();
    ++FilesExamined;
    // Both conditions must hold: if only 40 ms have passed at file 10, the next chance with the
    // default interval is file 20.
    if (FilesExamined % 10 == 0 && m_sinceRefresh.elapsed() >= RefreshIntervalMs) {
        lbProcess->setText(m_finder->CurrentPath());
        RefreshCounts();
        // A click or timer handled here may set Done or Paused, or even close the window. The
        // finder stays valid, as RunWalk is still on the stack, and the current file is finished
        // either way.
        QCoreApplication::processEvents();
        m_sinceRefresh.restart();
    }
    if (!m_counter->TypeAccepted(m_finder->CurrentName()))
        return;
    const QString folder = m_finder->CurrentFolder();
    // Settled comes first to spare the size lookup, which has to touch the file: with MinCount 5,
    // once five photos in a row have qualified, the sixth returns here without its size being
    // read.
    if (m_counter->Settled(folder) || !m_counter->SizeAccepted(m_finder->CurrentSize()))
        return;
    // A folder whose name cannot be written as text is left out: its line
    // would name a path that does not exist.
    if (m_counter->Count(folder) && m_finder->CurrentFolderDecodes())
        AddFoundFolder(ListLine(m_finder->CurrentFolderDay(), folder, m_dateSeparator));
}

// Leaves the memo alone; the line becomes visible at the next RefreshCounts.
void TfrmMain::AddFoundFolder(const QString& line)
{
    FoundFolders.append(line);
    ++FoldersFound;
}

void TfrmMain::RefreshCounts()
{
    lbQtd->setText(QString::number(FilesExamined));
    // With 12 lines shown and 15 found, mid(12) appends the last three. The folder count changes
    // only together with new lines, so it is updated here too.
    if (m_linesShown < FoundFolders.size()) {
        // One append for all the lines found since the last refresh: a
        // separate one per folder costs a text layout each.
        Memo2->appendPlainText(FoundFolders.mid(m_linesShown).join(QLatin1Char('\n')));
        m_linesShown = FoundFolders.size();
        m_panels[0]->setText(kFoldersFound + QStringLiteral(": ") + QString::number(FoldersFound));
    }
}

// Writes the whole list collected so far, so the repeated saves during and after a walk never
// duplicate a line.
void TfrmMain::SaveFoundFolders()
{
    WriteFoundFolders(CrawlerListPath(), FoundFolders);
}

// The current title is the only memory of the animation: the mark found in it selects the next, in
// the cycle "/", "-", "\", "|". A title without a mark starts at "/", so ApplicationTitle itself
// must contain none of the first three marks followed by a blank.
void TfrmMain::SpinTitle()
{
    const QString title = QGuiApplication::applicationDisplayName();
    const char* mark = title.contains(QLatin1String("/ "))    ? "- "
                       : title.contains(QLatin1String("- "))  ? "\\ "
                       : title.contains(QLatin1String("\\ ")) ? "| "
                                                              : "/ ";
    QGuiApplication::setApplicationDisplayName(QLatin1String(mark) + ApplicationTitle());
}

// Only pauses, never resumes: a mouse that has moved since the last check halts the walk, and a
// resting one merely turns the title. Resuming is left to the slower TimerProcessTimer.
void TfrmMain::TimerStopTimer()
{
    const QPoint p = CursorPos();
    if (p == LastCursorPos) {
        SpinTitle();
    } else {
        LastCursorPos = p;
        Paused = true;
    }
}

// Runs every ten seconds while idle mode is on, so a paused walk goes on at one of these ticks and
// not as soon as the mouse rests. It relies on LastCursorPos, which TimerStopTimer keeps up to
// date.
void TfrmMain::TimerProcessTimer()
{
    const QPoint p = CursorPos();
    if (p.x() == LastCursorPos.x() || p.y() == LastCursorPos.y())
        Paused = false;
    // A long walk leaves a usable list behind.
    if (m_walkStarted)
        SaveFoundFolders();
}

void TfrmMain::timerTempoTimer()
{
    // Computed from the start time instead of by counting ticks, so ticks lost while the walk
    // holds the thread do not distort the result.
    if (StartTime.isValid())
        m_panels[1]->setText(ElapsedText(StartTime.msecsTo(QDateTime::currentDateTime())));
}

void TfrmMain::ckbOciosoClick()
{
    const bool idle = ckbOcioso->isChecked();
    Enable(TimerProcess, idle);
    Enable(TimerStop, idle);
    // Ticking the box pauses a running walk at once, until TimerProcessTimer releases it; clearing
    // the box lets the loop in WaitWhilePaused end.
    Paused = idle;
    // Removes the mark SpinTitle left in front of the title, as no further tick would do so.
    if (!idle)
        QGuiApplication::setApplicationDisplayName(ApplicationTitle());
}

void TfrmMain::btnPararClick()
{
    if (AskYesNo(this, kCancelQuestion)) {
        // Set before close() so that closeEvent does not ask the same question again. A running
        // walk notices the flag only after this handler has returned.
        Done = true;
        close();
    }
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // Closing during a walk asks first, as "Parar" does.
    if (!Done) {
        if (!AskYesNo(this, kCancelQuestion)) {
            // Refusing keeps the window open and the walk untouched, since Done is still false.
            event->ignore();
            return;
        }
        // Also releases a paused walk, because WaitWhilePaused stops waiting once Done is set.
        Done = true;
    }
    // A window that never walked leaves the list file alone.
    if (m_walkStarted)
        SaveFoundFolders();
    event->accept();
    // While the walk is still on the stack it ends the program itself.
    if (!m_walking)
        emit ProgramEnded();
}

} // namespace crawler
