/*
 * Runs a loop's progress display on the GUI thread, where the loop itself blocks the event loop. A
 * loop calls StartProgress, then StepProgress for its items, then FinishProgress; each of these
 * may call processEvents, which is how the window repaints and a click on the stop button arrives
 * while the loop is still running. The timer and StartProgress share m_start, so a new start also
 * resets what the next tick shows. The stop handler is separate from the run: starting or
 * finishing leaves it in place.
 */
#include "batch/TfrmProgress.h"

#include "core/CentreOnScreen.h"
#include "batch/ProgressPictures.h"
#include "core/Tags.h"
#include "core/TdtmPrincipal.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTime>
#include <QTimer>

namespace {
constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;
}

TfrmProgress::TfrmProgress(QWidget* parent) : TfrmPrincipal(parent, 800)
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Progresso"));
    SetPlacementEnabled(false);
    setFixedSize(415, 109);
    // Must be set before m_start is read below: calling an empty std::function throws.
    Clock = [] { return QDateTime::currentMSecsSinceEpoch(); };

    Label1 = Named(new QLabel(QStringLiteral("Progresso total"), this), "Label1", 2);
    Label1->setGeometry(6, 4, 200, 16);
    Label2 = Named(new QLabel(QStringLiteral("Tempo:"), this), "Label2", 3);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setGeometry(230, 4, 90, 16);
    lbTempo = Named(new QLabel(QStringLiteral("00:00:00"), this), "lbTempo");
    lbTempo->setGeometry(324, 4, 86, 16);
    QFont bold = lbTempo->font();
    bold.setBold(true);
    lbTempo->setFont(bold);
    QPalette navy = lbTempo->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lbTempo->setPalette(navy);

    progress = Named(new QProgressBar(this), "progress");
    progress->setGeometry(6, 22, 404, 16);
    progress->setTextVisible(false);
    // A range of 0 to 0 makes Qt draw a busy indicator until StartProgress sets a real maximum.
    progress->setRange(0, 0);

    lbDescription = Named(new QLabel(this), "lbDescription");
    lbDescription->setWordWrap(true);
    lbDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbDescription->setGeometry(6, 42, 404, 30);
    lbDescription2 = Named(new QLabel(this), "lbDescription2");
    lbDescription2->setGeometry(6, 72, 316, 16);
    lbDescription3 = Named(new QLabel(this), "lbDescription3");
    lbDescription3->setGeometry(6, 88, 316, 16);

    btnParar = Named(new QPushButton(QStringLiteral("&Parar"), this), "btnParar", 4);
    btnParar->setIcon(QIcon(StopGlyph()));
    btnParar->setGeometry(326, 78, 84, 26);
    connect(btnParar, &QPushButton::clicked, this, [this] { btnPararClick(); });

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
    m_start = Clock();
    Timer->start();
}

QString TfrmProgress::ElapsedText(int64_t milliseconds)
{
    // The second modulo keeps the result positive when the clock was set back: -1000 ms becomes
    // 86,399,000, shown as 23:59:59. A run of 25 hours, 90,000,000 ms, becomes 3,600,000, shown as
    // 01:00:00.
    const int64_t ofDay = ((milliseconds % kDayMs) + kDayMs) % kDayMs;
    const QTime time = QTime(0, 0).addMSecs(static_cast<int>(ofDay));
    // The locale's long time format, without the time zone it may name.
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return QLocale().toString(time, format.trimmed());
}

void TfrmProgress::ShowElapsed()
{
    lbTempo->setText(ElapsedText(Clock() - m_start));
}

void TfrmProgress::TimerTimer()
{
    ShowElapsed();
    QCoreApplication::processEvents();
}

void TfrmProgress::StartProgress(int maximum, const QString& description)
{
    if (TdtmPrincipal* dm = dtmPrincipal())
        dm->StopRequested = false;
    m_start = Clock();
    lbDescription2->clear();
    lbDescription3->clear();
    ShowElapsed();
    m_position = 0;
    m_maximum = maximum;
    // A negative maximum counts as 0 for the bar, while m_maximum keeps the value as given.
    progress->setRange(0, qMax(maximum, 0));
    progress->setValue(0);
    // Emptied first so that StepProgress sees a change even when this run has the same description
    // as the last one.
    lbDescription->clear();
    StepProgress(0, description);
    show();
    QCoreApplication::processEvents();
}

void TfrmProgress::StepProgress(int increment, const QString& text)
{
    m_position += increment;
    // Only the bar is clamped, not m_position: with a maximum of 10, a position of 12 shows 10,
    // and a step of -1 then gives 11, which still shows 10.
    progress->setValue(qBound(0, m_position, progress->maximum()));
    if (!text.isEmpty() && text != lbDescription->text()) {
        lbDescription->setText(text);
        QCoreApplication::processEvents();
    }
}

void TfrmProgress::SetStopHandler(std::function<void()> handler)
{
    m_stopHandler = std::move(handler);
}

void TfrmProgress::FinishProgress()
{
    hide();
    QCoreApplication::processEvents();
}

void TfrmProgress::btnPararClick()
{
    if (m_stopHandler)
        m_stopHandler();
}

void TfrmProgress::FormShow()
{
    CentreOnScreen(this);
}

void TfrmProgress::closeEvent(QCloseEvent* event)
{
    // No close button of its own: a close request only hides it.
    event->ignore();
    // The stop handler is not called, so a running loop carries on with its window hidden.
    hide();
}
