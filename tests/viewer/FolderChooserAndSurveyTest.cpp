// The folder chooser and the opinion-survey prompt.
#include "batch/MacroTestSupport.h"

#include "platform/ScriptedDialogs.h"
#include "support/TestHome.h"
#include "viewer/TfrmBrowseDir.h"
#include "viewer/TfrmSurvey.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using testing_support::home;
using testing_support::readHomeFile;
using testing_support::writeHomeFile;

namespace {

TEST(FolderChooser, OkWaitsForAFolderAndNewFolderSelectsIt)
{
    macro_test::UsePortugueseTexts();
    platform::ScriptedDialogs dialogs;
    QDir().mkpath(home() + QStringLiteral("fotos"));
    TfrmBrowseDir chooser;
    EXPECT_EQ(chooser.lbPasta->text(), QStringLiteral("Nenhuma pasta está selecionada"));
    EXPECT_FALSE(chooser.btnOk->isEnabled());

    // Cleaned so that the path compares equal as text, without doubled or trailing slashes.
    const QString fotos = QDir::cleanPath(home() + QStringLiteral("fotos"));
    chooser.SelectFolder(fotos);
    EXPECT_EQ(chooser.ChosenFolder(), fotos);
    EXPECT_EQ(chooser.lbPasta->text(), fotos);
    EXPECT_TRUE(chooser.btnOk->isEnabled());

    // The answer for the name box that the new-folder button opens. It must be queued before the
    // click, which returns only after the box has been answered.
    dialogs.inputs = {QStringLiteral("praia 2024")};
    chooser.BitBtn1->click();
    EXPECT_TRUE(QDir(fotos + QStringLiteral("/praia 2024")).exists());
    EXPECT_EQ(chooser.ChosenFolder(), fotos + QStringLiteral("/praia 2024"));
    // Stops the test here if no box was shown, as the next line reads the first one.
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.shown[0].caption, macro_test::Text6000("117"));

    // A name that is a path, an existing folder or a step up is refused.
    for (const char* name : {"../fora", "..", "a/b"}) {
        // Selected again so that every name is judged from the same folder: "../fora" would lead
        // to a folder beside fotos, which the last check looks for.
        chooser.SelectFolder(fotos);
        dialogs.inputs = {QString::fromUtf8(name)};
        chooser.BitBtn1->click();
        EXPECT_EQ(dialogs.messages().last(), macro_test::Text6000("119")) << name;
    }
    EXPECT_FALSE(QDir(home() + QStringLiteral("fora")).exists());
}

TEST(Survey, PromptsOnThe1st3rd5thAnd10thCloseOnly)
{
    // Without the file the count starts from the beginning, so the first close is number 1.
    QFile::remove(home() + QStringLiteral("survey.ini"));
    // Closes every prompt that shows, counting them.
    int shown = 0;
    // RunAtClose does not return while its prompt is open, so the prompt has to be closed from
    // inside, by a timer that fires in the prompt's own event loop.
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        // Hidden prompts are skipped, so one that was closed but still exists is not counted
        // twice.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* prompt = qobject_cast<TfrmSurvey*>(w); prompt && prompt->isVisible()) {
                ++shown;
                QTest::mouseClick(prompt->btnFechar, Qt::LeftButton);
            }
    });
    closer.start();
    for (int close = 1; close <= 12; ++close) {
        const int before = shown;
        TfrmSurvey::RunAtClose();
        EXPECT_EQ(shown - before, (close == 1 || close == 3 || close == 5 || close == 10) ? 1 : 0) << close;
        // The number is stored at each close, whether or not a prompt was shown.
        EXPECT_EQ(readHomeFile(QStringLiteral("survey.ini")).trimmed(), QByteArray::number(close));
    }
}

TEST(Survey, AnsweringOrTickingStopsThePrompts)
{
    QFile::remove(home() + QStringLiteral("survey.ini"));
    // A copy of the opener, not a reference to it, since the next lines overwrite the original.
    // The last line puts it back for the tests that follow.
    const auto browser = TfrmSurvey::PageOpener();
    QString opened;
    TfrmSurvey::PageOpener() = [&opened](const QString& page) { opened = page; };
    // Set up before RunAtClose, which waits until the prompt has been dealt with.
    macro_test::WhenShown<TfrmSurvey>(
        [](TfrmSurvey& prompt) { QTest::mouseClick(prompt.btnResponder, Qt::LeftButton); });
    TfrmSurvey::RunAtClose();
    EXPECT_TRUE(opened.endsWith(QStringLiteral("help/pesquisa.html"))) << opened.toStdString();
    EXPECT_EQ(readHomeFile(QStringLiteral("survey.ini")).trimmed(), QByteArray("1000"));

    // With 2 stored, the next close is the third, one of those that show the prompt.
    writeHomeFile(QStringLiteral("survey.ini"), "2\r\n");
    macro_test::WhenShown<TfrmSurvey>([](TfrmSurvey& prompt) {
        prompt.ckbNaoAbrir->setChecked(true);
        QTest::mouseClick(prompt.btnFechar, Qt::LeftButton);
    });
    TfrmSurvey::RunAtClose();
    // Ticking the box stores 1000 in place of the 3 that a plain close would have left.
    EXPECT_EQ(readHomeFile(QStringLiteral("survey.ini")).trimmed(), QByteArray("1000"));
    // Above 100 nothing is counted or shown.
    TfrmSurvey::RunAtClose();
    EXPECT_EQ(readHomeFile(QStringLiteral("survey.ini")).trimmed(), QByteArray("1000"));
    TfrmSurvey::PageOpener() = browser;
}

} // namespace
