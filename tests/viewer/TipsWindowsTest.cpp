// The tips window, the usage-tip window and the tip files that ship with the program.
#include "core/ConfigStore.h"
#include "core/TextCodec.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestHome.h"
#include "viewer/TfrmDicasDeUso.h"
#include "viewer/TfrmTips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::readHomeFile;
using testing_support::sourceDir;
using testing_support::writeHomeFile;

namespace {

TEST(TipsWindow, StepsBothWaysAndWraps)
{
    // The line endings are mixed on purpose: "três" ends in a bare line feed, the others in CR LF.
    // A count of 5 shows that both kinds split lines and that the final line end adds no empty
    // sixth tip.
    writeHomeFile(QStringLiteral("tips.txt"), "um\r\ndois\r\ntrês\nquatro\r\ncinco\r\n");
    // "-1" is the stored form of a ticked box and "0" of an unticked one, as the last check of
    // this test reads back.
    WriteSysConfig(QStringLiteral("SHOW_TIPS"), QStringLiteral("-1"));
    // A QPointer turns null when its object is deleted, so the test can tell after closing that
    // the window is gone.
    QPointer<TfrmTips> tips = TfrmTips::Open();
    ASSERT_TRUE(tips);
    EXPECT_TRUE(tips->isVisible());
    EXPECT_EQ(tips->TipCount(), 5);
    EXPECT_TRUE(tips->ckbShow->isChecked());

    // Index 4 is the last of five tips: next wraps to 0 ("um"), previous wraps back to 4
    // ("cinco"), and one more step gives 3 ("quatro").
    tips->ShowTipAt(4);
    EXPECT_EQ(tips->lbTexto->text(), QStringLiteral("cinco"));
    QTest::mouseClick(tips->btnProxima, Qt::LeftButton);
    EXPECT_EQ(tips->lbTexto->text(), QStringLiteral("um"));
    QTest::mouseClick(tips->btnAnterior, Qt::LeftButton);
    EXPECT_EQ(tips->lbTexto->text(), QStringLiteral("cinco"));
    QTest::mouseClick(tips->btnAnterior, Qt::LeftButton);
    EXPECT_EQ(tips->lbTexto->text(), QStringLiteral("quatro"));
    tips->ShowTipAt(0);
    QTest::mouseClick(tips->btnAnterior, Qt::LeftButton);
    EXPECT_EQ(tips->TipIndex(), 4);

    // Closing stores the box and frees the window.
    tips->ckbShow->setChecked(false);
    QTest::mouseClick(tips->btnFechar, Qt::LeftButton);
    // No event loop runs here, so a deletion put off with deleteLater has to be delivered by hand
    // before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(tips);
    EXPECT_EQ(ReadSysConfig(QStringLiteral("SHOW_TIPS")), QStringLiteral("0"));
}

TEST(TipsWindow, MissingFileShowsTheErrorAndNoWindow)
{
    // Must exist before Open(), so that it records the error box. No tips.txt is written here, and
    // the test relies on the home folder holding none.
    platform::ScriptedDialogs dialogs;
    EXPECT_EQ(TfrmTips::Open(), nullptr);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].icon, platform::BoxIcon::Error);
}

TEST(UsageTips, ShowsTheTextAfterTheFirstHashUnlessSwitchedOff)
{
    // One case per line: 0 is cut after its hash, 1 has no hash and is shown whole, 2 carries the
    // %%no%% mark and stays silent, and 3 is cut at the first hash only, which leaves "a#b".
    writeHomeFile(QStringLiteral("usagetips.txt"), "0#zero\r\nsem marca\r\n%%no%%2#dois\r\n3#a#b\r\n");
    TfrmDicasDeUso window;
    EXPECT_TRUE(window.LoadError().isEmpty());
    const struct {
        int tip;
        const char* shown; // nullptr: nothing happens
    } cases[] = {{0, "zero"}, {1, "sem marca"}, {2, nullptr}, {3, "a#b"}, {4, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        // Hiding and clearing first keeps a case in which nothing happens from passing or failing
        // on what the case before it left behind.
        window.hide();
        window.lbMessage->clear();
        window.ShowTip(c.tip);
        EXPECT_EQ(window.isVisible(), c.shown != nullptr);
        // A null QString compares equal to an empty one, so the silent cases expect the cleared
        // label to stay as it was.
        EXPECT_EQ(window.lbMessage->text(), c.shown ? QString::fromUtf8(c.shown) : QString());
    }
}

TEST(UsageTips, TickedNoMoreKeepsTheTipAwayAfterARestart)
{
    writeHomeFile(QStringLiteral("usagetips.txt"), "0#zero\r\n1#um\r\n");
    {
        // The inner scope destroys this window before the file is read, so the second window can
        // know of the tick only through the file.
        TfrmDicasDeUso window;
        window.ShowTip(1);
        ASSERT_TRUE(window.isVisible());
        window.ckbNoMore->click();
        QTest::mouseClick(window.btnFechar, Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());
        // Closing also resets the window: without an unticked box, the next tip closed would be
        // switched off as well.
        EXPECT_TRUE(window.lbMessage->text().isEmpty());
        EXPECT_FALSE(window.ckbNoMore->isChecked());
        window.ShowTip(1);
        EXPECT_FALSE(window.isVisible());
        // Closed without the box: the tip stays on.
        window.ShowTip(0);
        QTest::mouseClick(window.btnFechar, Qt::LeftButton);
    }
    EXPECT_EQ(SplitLines(QString::fromUtf8(readHomeFile(QStringLiteral("usagetips.txt")))),
              (QStringList{QStringLiteral("0#zero"), QStringLiteral("%%no%%1#um")}));
    TfrmDicasDeUso restarted;
    restarted.ShowTip(1);
    EXPECT_FALSE(restarted.isVisible());
    restarted.ShowTip(0);
    EXPECT_TRUE(restarted.isVisible());
}

TEST(UsageTips, MissingFileShowsNothing)
{
    TfrmDicasDeUso window;
    EXPECT_FALSE(window.LoadError().isEmpty());
    window.ShowTip(0);
    EXPECT_FALSE(window.isVisible());
}

TEST(ShippedTips, EveryTipAndEveryUsageTipNumberHasText)
{
    const QStringList tips = ReadTextLines(sourceDir() + QStringLiteral("/data/tips.txt"));
    EXPECT_GE(tips.size(), 20);
    for (const QString& tip : tips)
        EXPECT_GE(tip.trimmed().size(), 30) << tip.toStdString();

    // The numbers the program's windows show: 0 to 7.
    const QStringList usage = ReadTextLines(sourceDir() + QStringLiteral("/data/usagetips.txt"));
    ASSERT_GE(usage.size(), 8);
    for (int n = 0; n < 8; ++n) {
        EXPECT_TRUE(usage[n].startsWith(QString::number(n) + QLatin1Char('#'))) << n;
        EXPECT_FALSE(usage[n].contains(QStringLiteral("%%no%%"))) << n;
        EXPECT_GE(usage[n].size(), 30) << n;
    }
}

} // namespace
