#include "platform/TerminationSignal.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>
#include <csignal>

// The signal comes while the window, closing, waits on a modal prompt (as the
// survey does): the prompt closes and the window's close goes on.
TEST(TerminationSignal, ClosesAModalPromptThatHoldsTheCloseUp)
{
    struct Window : QWidget {
        void closeEvent(QCloseEvent* event) override
        {
            QDialog prompt(this);
            QTimer::singleShot(50, [] { std::raise(SIGTERM); });
            promptResult = prompt.exec();
            QWidget::closeEvent(event);
        }
        int promptResult = -1;
    } window;
    platform::CloseOnTermination(&window);
    window.show();
    QTimer::singleShot(0, &window, &QWidget::close);
    bool promptOutlivedTheSignal = false;
    QTimer::singleShot(10000, [&promptOutlivedTheSignal] {
        promptOutlivedTheSignal = true;
        QCoreApplication::quit();
    });
    QTimer::singleShot(0, [&window] {
        // Quit once the window has hidden.
        auto* poll = new QTimer(&window);
        QObject::connect(poll, &QTimer::timeout, [&window] {
            if (!window.isVisible())
                QCoreApplication::quit();
        });
        poll->start(20);
    });
    QApplication::exec();
    EXPECT_FALSE(promptOutlivedTheSignal);
    EXPECT_EQ(window.promptResult, QDialog::Rejected);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(platform::TerminationRequested());
}
