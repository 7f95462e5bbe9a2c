#pragma once
// The one progress window shared by every long loop: a bar, a description
// line, the time elapsed since the last StartProgress and a stop button whose
// action each loop chooses. Created once, hidden between uses; a loop that
// starts it while it shows simply takes it over.
#include "core/TfrmPrincipal.h"

#include <QString>
#include <cstdint>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class TfrmProgress : public TfrmPrincipal {
    Q_OBJECT
public:
    explicit TfrmProgress(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;         // "Progresso total"
    QLabel* Label2 = nullptr;         // "Tempo:"
    QLabel* lbTempo = nullptr;        // elapsed time
    QProgressBar* progress = nullptr;
    QLabel* lbDescription = nullptr;  // the line operations change
    QLabel* lbDescription2 = nullptr; // emptied by StartProgress
    QLabel* lbDescription3 = nullptr; // emptied by StartProgress
    QPushButton* btnParar = nullptr;
    QTimer* Timer = nullptr;          // 1 s clock, runs also while hidden

    // Clears the data module's StopRequested, restarts the clock, empties the
    // description lines, sets the bar to 0 of maximum, shows description,
    // shows the window and lets pending messages run.
    void StartProgress(int maximum, const QString& description);
    // Moves the bar by increment; a non-empty text that differs from the line
    // shown replaces it and lets pending messages run (only then).
    void StepProgress(int increment, const QString& text = QString());
    // What "&Parar" calls from now on; replaced only by the next call.
    void SetStopHandler(std::function<void()> handler);
    // Hides the window and lets pending messages run.
    void FinishProgress();

    // The bar's position (it may pass the maximum; the bar then shows full).
    int Position() const { return m_position; }
    int Maximum() const { return m_maximum; }

    // The clock tick: lbTempo shows now - start time.
    void TimerTimer();
    // Calls the registered stop handler, if any.
    void btnPararClick();

    // Milliseconds since the epoch; tests put their own clock here.
    std::function<int64_t()> Clock;

    // Elapsed milliseconds as a time of day in the locale's long time format
    // (hours, minutes, seconds); a run past 24 hours shows the time of day only.
    static QString ElapsedText(int64_t milliseconds);

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowElapsed();

    int64_t m_start = 0;
    int m_position = 0;
    int m_maximum = 0;
    std::function<void()> m_stopHandler;
};
