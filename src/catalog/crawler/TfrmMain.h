#pragma once
// The crawler's only window. Started with "run" it walks the search folder
// (or the drives) one second after it is first shown, lists the folders that
// hold photos and writes them to "mypicslist.txt"; without "run" it only
// shows its settings-driven state and ends when closed.
#include "catalog/crawler/CrawlerSettings.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTimer;

namespace crawler {

class CLFileFind;
class FolderCounter;

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    // runArgument: the program's first argument was "run".
    explicit TfrmMain(bool runArgument, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The application title (taskbar text) that idle mode turns.
    static QString ApplicationTitle();

    CrawlerSettings Settings;
    QDateTime StartTime;        // moment the walk began
    int FoldersFound = 0;       // folders listed so far
    qint64 FilesExamined = 0;   // files seen so far (all types)
    bool Done = false;          // the walk ended or the user stopped it
    bool Paused = false;        // idle mode: waiting while the user is active
    QPoint LastCursorPos;       // mouse position at the last half-second check
    QStringList FoundFolders;   // the lines of the list file, in the order found

    // Where the mouse is (QCursor::pos); tests replace it.
    std::function<QPoint()> CursorPos;
    // Every 10 files the counters, the path and the new list lines are shown
    // and pending events run, but not more often than this, so the refresh
    // never dominates a fast walk.
    int RefreshIntervalMs = 50;

    void LoadSettings();
    // The walk, from the first tick of Timer1 to the close at its end.
    void RunWalk();
    // The walker's per-file step.
    void FileFound();
    // Sleeps in 100 ms steps, letting events run, while Paused and not Done.
    void WaitWhilePaused();
    // Writes FoundFolders to "mypicslist.txt"; a failure is left for the next write.
    void SaveFoundFolders();
    bool Walking() const { return m_walking; }
    QString PanelText(int panel) const;

    void Timer1Timer();
    void TimerStopTimer();
    void TimerProcessTimer();
    void timerTempoTimer();
    void btnPararClick();
    void ckbOciosoClick();

signals:
    // The window closed for good: the program ends.
    void ProgramEnded();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void FormShow();
    void AddFoundFolder(const QString& line);
    // Shows the counters and the lines found since the last refresh.
    void RefreshCounts();
    void SpinTitle();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lbQtd = nullptr;
    QLabel* lbProcess = nullptr;
    QPushButton* btnParar = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QCheckBox* ckbOcioso = nullptr;
    QStatusBar* statusBar = nullptr;
    QLabel* m_panels[2] = {nullptr, nullptr};
    QTimer* Timer1 = nullptr;
    QTimer* TimerStop = nullptr;
    QTimer* TimerProcess = nullptr;
    QTimer* timerTempo = nullptr;

    bool m_runArgument = false;
    bool m_shown = false;
    bool m_walkStarted = false;
    bool m_walking = false;
    CLFileFind* m_finder = nullptr;      // during the walk
    FolderCounter* m_counter = nullptr;  // during the walk
    QElapsedTimer m_sinceRefresh;
    QString m_dateSeparator;             // the locale's, taken when the walk starts
    qsizetype m_linesShown = 0;          // FoundFolders already in Memo2
};

} // namespace crawler
