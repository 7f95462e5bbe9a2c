/*
 * Copies the help pages of the source tree into the test's home folder, opens topics there, and
 * checks both the page path reported and the text on screen.
 */
#include "core/Help.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <gtest/gtest.h>

using testing_support::home;
using testing_support::sourceDir;

TEST(Help, TopicsOpenTheirShippedPageAndAMissingPageSaysSo)
{
    QDir().mkpath(home() + QStringLiteral("help"));
    for (const QString& name : QDir(sourceDir() + QStringLiteral("/data/help")).entryList(QDir::Files))
        QFile::copy(sourceDir() + QStringLiteral("/data/help/") + name, home() + QStringLiteral("help/") + name);

    ShowHelpTopic(5);
    EXPECT_EQ(CurrentHelpPage(), home() + QStringLiteral("help/topic-5.html"));
    // This is only a starting value; the loop replaces it with the window named frmHelp.
    auto* browser = qobject_cast<QTextBrowser*>(QApplication::topLevelWidgets().value(0));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmHelp"))
            browser = qobject_cast<QTextBrowser*>(w);
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("cores")));

    // The pointer found above is used again, so the same window has to show the later pages too.
    ShowHelpTopic(99);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("não encontrada")));
    ShowHelp();
    EXPECT_EQ(CurrentHelpPage(), home() + QStringLiteral("help/index.html"));
    browser->close();
}
