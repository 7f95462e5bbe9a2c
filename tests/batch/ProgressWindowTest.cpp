#include "batch/ProgressWindows.h"
#include "batch/TfrmProgress.h"
#include "batch/TfrmProgressNoTime.h"
#include "core/Tags.h"
#include "core/TdtmPrincipal.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Every test gets fresh windows and a data module of its own.
class ProgressWindow : public ::testing::Test {
protected:
    void TearDown() override { DestroyProgressWindows(); }
    TdtmPrincipal dm;
};

// True when a message posted before the call has been handled by it.
template <class Call>
bool letsMessagesRun(Call call)
{
    bool ran = false;
    QMetaObject::invokeMethod(qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
    call();
    const bool result = ran;
    QCoreApplication::processEvents(); // drain what is left
    return result;
}

} // namespace

TEST_F(ProgressWindow, IsBuiltWithItsNamedControlsAndClock)
{
    TfrmProgress& w = frmProgress();
    EXPECT_EQ(&w, &frmProgress());
    EXPECT_EQ(Tag(&w), 800);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Progresso"));
    EXPECT_EQ(w.size(), QSize(415, 109));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.isVisible());
    struct Control {
        const char* name;
        int tag;
        QString text;
    };
    const Control controls[] = {{"Label1", 2, "Progresso total"}, {"Label2", 3, "Tempo:"}, {"lbTempo", 0, "00:00:00"},
                                {"btnParar", 4, "&Parar"}, {"lbDescription", 0, ""}, {"lbDescription2", 0, ""},
                                {"lbDescription3", 0, ""}};
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* control = w.findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(Tag(control), c.tag);
        const QString text = qobject_cast<QLabel*>(control) ? qobject_cast<QLabel*>(control)->text()
                                                              : qobject_cast<QPushButton*>(control)->text();
        EXPECT_EQ(text, c.text);
    }
    ASSERT_NE(w.findChild<QProgressBar*>(QStringLiteral("progress")), nullptr);
    EXPECT_EQ(w.progress->width(), 404);
    // The clock ticks every second, also while the window is hidden.
    auto* timer = w.findChild<QTimer*>(QStringLiteral("Timer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);

    TfrmProgressNoTime& other = frmProgressNoTime();
    EXPECT_EQ(Tag(&other), 600);
    EXPECT_TRUE(other.windowTitle().isEmpty());
    EXPECT_EQ(other.lbOperation->text(), QStringLiteral("Abrindo..."));
    EXPECT_FALSE(other.Animate1->pixmap().isNull());
    EXPECT_FALSE(other.isVisible());
}

TEST_F(ProgressWindow, StartStepAndFinish)
{
    TfrmProgress& w = frmProgress();
    w.lbDescription2->setText(QStringLiteral("x"));
    w.lbDescription3->setText(QStringLiteral("y"));
    dm.StopRequested = true;
    w.StartProgress(5, QStringLiteral("Carregando"));
    EXPECT_FALSE(dm.StopRequested);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Position(), 0);
    EXPECT_EQ(w.progress->maximum(), 5);
    EXPECT_EQ(w.lbDescription->text(), QStringLiteral("Carregando"));
    EXPECT_TRUE(w.lbDescription2->text().isEmpty());
    EXPECT_TRUE(w.lbDescription3->text().isEmpty());
    EXPECT_EQ(w.lbTempo->text(), QStringLiteral("00:00:00"));

    // (0, text) changes only the line; the same text again lets no message run.
    EXPECT_TRUE(letsMessagesRun([&] { w.StepProgress(0, QStringLiteral("a.jpg")); }));
    EXPECT_EQ(w.Position(), 0);
    EXPECT_EQ(w.lbDescription->text(), QStringLiteral("a.jpg"));
    EXPECT_FALSE(letsMessagesRun([&] { w.StepProgress(1, QStringLiteral("a.jpg")); }));
    EXPECT_FALSE(letsMessagesRun([&] { w.StepProgress(1); }));
    EXPECT_EQ(w.lbDescription->text(), QStringLiteral("a.jpg"));
    EXPECT_EQ(w.Position(), 2);
    EXPECT_EQ(w.progress->value(), 2);
    // Past the maximum the bar stays full.
    w.StepProgress(10);
    EXPECT_EQ(w.Position(), 12);
    EXPECT_EQ(w.progress->value(), 5);

    EXPECT_TRUE(letsMessagesRun([&] { w.FinishProgress(); }));
    EXPECT_FALSE(w.isVisible());
    // Between runs the window keeps its texts.
    EXPECT_EQ(w.lbDescription->text(), QStringLiteral("a.jpg"));
}

TEST_F(ProgressWindow, PararCallsTheHandlerRegisteredLast)
{
    TfrmProgress& w = frmProgress();
    int first = 0, second = 0;
    w.SetStopHandler([&] { ++first; });
    w.SetStopHandler([&] { ++second; });
    w.StartProgress(3, QStringLiteral("x"));
    QTest::mouseClick(w.btnParar, Qt::LeftButton);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(w.isVisible()); // the loop decides what happens
    // A run that registers nothing keeps the handler of the one before.
    w.FinishProgress();
    w.StartProgress(1, QStringLiteral("y"));
    w.btnPararClick();
    EXPECT_EQ(second, 2);
    // With the data module's RequestStop the flag is set until the next start.
    w.SetStopHandler([] { dtmPrincipal()->RequestStop(); });
    w.btnPararClick();
    EXPECT_TRUE(dm.StopRequested);
    w.StartProgress(1, QStringLiteral("z"));
    EXPECT_FALSE(dm.StopRequested);
}

TEST_F(ProgressWindow, CloseRequestOnlyHides)
{
    TfrmProgress& w = frmProgress();
    w.StartProgress(1, QStringLiteral("x"));
    EXPECT_FALSE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(&w, &frmProgress());
}

TEST_F(ProgressWindow, ClockShowsTheTimeSinceTheLastStart)
{
    TfrmProgress& w = frmProgress();
    int64_t now = 1'700'000'000'000;
    w.Clock = [&now] { return now; };
    w.StartProgress(1, QStringLiteral("x"));
    struct Case {
        int64_t after;
        const char* shown;
    };
    const Case cases[] = {{999, "00:00:00"},
                          {3'723'000, "01:02:03"},
                          {26LL * 3600 * 1000, "02:00:00"}}; // past a day: the time of day only
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        now = 1'700'000'000'000 + c.after;
        w.TimerTimer();
        EXPECT_EQ(w.lbTempo->text(), QLatin1String(c.shown));
    }
    // The tick is what the timer runs: a fired timeout moves the clock too.
    now += 5000;
    QMetaObject::invokeMethod(w.Timer, "timeout", Qt::DirectConnection);
    EXPECT_EQ(w.lbTempo->text(), QStringLiteral("02:00:05"));
    // A new start counts from zero again.
    w.StartProgress(1, QStringLiteral("y"));
    EXPECT_EQ(w.lbTempo->text(), QStringLiteral("00:00:00"));
}
