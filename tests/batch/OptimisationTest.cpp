// "Otimizar arquivos": the quality slider, the save settings it stores, the
// run over the basket with its stop and close rules, and the sizes shown.
#include "BasketTestSupport.h"

#include "batch/TfrmOtimizacao.h"
#include "batch/TfrmProgress.h"
#include "core/ConfigStore.h"
#include "core/FormatText.h"
#include "core/Tags.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

using namespace basket_test;
using macro_test::Text6000;

namespace {

// Builds the expected label from text 1804 of the language file, so the checks follow its wording.
QString QualityText(int quality)
{
    return FormatText(Text6000("1804"), {QString::number(quality)});
}

} // namespace

TEST(TfrmOtimizacao, TotalSizeUsesTheLocaleWithAtMostOneDecimal)
{
    macro_test::LocaleScope pt(macro_test::PtBr());
    // Both units divide by powers of 1000, not 1024: 2345678 bytes give 2345.678, shown as
    // 2.345,7, and 2.345678, shown as 2,3.
    EXPECT_EQ(TfrmOtimizacao::TotalSizeText(2345678), QStringLiteral("2.345,7Kb ± 2,3Mb"));
    // A zero decimal is dropped, so 3000000 gives 3.000 and 3 rather than 3.000,0 and 3,0.
    EXPECT_EQ(TfrmOtimizacao::TotalSizeText(3000000), QStringLiteral("3.000Kb ± 3Mb"));
    EXPECT_EQ(TfrmOtimizacao::TotalSizeText(0), QStringLiteral("0Kb ± 0Mb"));
    // Replaces the default set by pt. When the test ends, both scopes set pt_BR again, so their
    // order of destruction does not matter.
    macro_test::LocaleScope en(macro_test::EnUs());
    EXPECT_EQ(TfrmOtimizacao::TotalSizeText(2345678), QStringLiteral("2,345.7Kb ± 2.3Mb"));
}

TEST_F(BasketFixture, OptimisationOpensWithTheStoredSettingsInStepsOfFive)
{
    WriteSysConfig(QStringLiteral("save_quality"), QStringLiteral("87"));
    WriteSysConfig(QStringLiteral("save_option"), QStringLiteral("1"));
    WriteSysConfig(QStringLiteral("save_prefix"), QStringLiteral("otm_"));
    TfrmOtimizacao dialog(Pictures({QStringLiteral("a.bmp")}), &viewer);
    EXPECT_EQ(Tag(&dialog), 1800);
    for (const char* name : {"Label1", "Label8", "trQualidade", "lbQualidade", "rdbSobrepor", "rdbCopia", "edtPrefixo",
                             "Label10", "lbMemoriaAntes", "Label12", "lbMemoriaDepois", "btnSalvar", "btnCancelar",
                             "btnFechar", "btnHelp"})
        EXPECT_NE(dialog.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(dialog.btnSalvar->text(), QStringLiteral("&Otimizar"));
    // The slider counts in steps of 5, so the stored 87 becomes position 17, which stands for 17 *
    // 5 = 85.
    EXPECT_EQ(dialog.trQualidade->value(), 17);
    EXPECT_EQ(dialog.lbQualidade->text(), QualityText(85));
    EXPECT_TRUE(dialog.rdbSobrepor->isChecked());
    EXPECT_EQ(dialog.edtPrefixo->text(), QStringLiteral("otm_"));
    // The dialog is never shown, so isVisible would be false for each button; isVisibleTo tells
    // whether this one would appear with the dialog.
    EXPECT_FALSE(dialog.btnFechar->isVisibleTo(&dialog));
    dialog.trQualidade->setValue(20);
    EXPECT_EQ(dialog.Quality(), 100);
    EXPECT_EQ(dialog.lbQualidade->text(), QualityText(100));

    // The stored option picks the radio button: 1 checked rdbSobrepor above, 0 checks rdbCopia. An
    // empty file list is accepted.
    WriteSysConfig(QStringLiteral("save_option"), QStringLiteral("0"));
    TfrmOtimizacao copying({}, &viewer);
    EXPECT_TRUE(copying.rdbCopia->isChecked());
}

TEST_F(BasketFixture, OptimisationRunStoresTheSettingsOpensEveryFileAndSavesTheLast)
{
    const QStringList files = Pictures({QStringLiteral("a.bmp"), QStringLiteral("b.bmp")});
    WriteSysConfig(QStringLiteral("save_option"), QStringLiteral("1"));
    window->AddFiles(files);
    window->show();
    TfrmOtimizacao dialog(files, &viewer);
    const QString before = dialog.lbMemoriaAntes->text();
    EXPECT_EQ(before, TfrmOtimizacao::TotalSizeText(QFileInfo(files[0]).size() + QFileInfo(files[1]).size()));

    // No: nothing runs, the total after is still shown.
    dialogs.answers = {platform::Answer::No};
    dialog.btnSalvarClick();
    EXPECT_TRUE(viewer.opened.isEmpty());
    EXPECT_EQ(dialog.lbMemoriaDepois->text(), before);
    // The settings are written only once the question is accepted, so No leaves the old value in
    // place.
    EXPECT_EQ(ReadSysConfig(QStringLiteral("save_option")), QStringLiteral("1"));

    dialog.trQualidade->setValue(12);
    dialog.btnSalvarClick();
    // The run stores 2, although the dialog was opened with 1 and the choice was not changed. The
    // quality is 12 * 5 = 60.
    EXPECT_EQ(ReadSysConfig(QStringLiteral("save_option")), QStringLiteral("2"));
    EXPECT_EQ(ReadSysConfig(QStringLiteral("save_quality")), QStringLiteral("60"));
    EXPECT_EQ(viewer.opened, files);
    // Leaving a.bmp for b.bmp makes the first save; b.bmp has no successor, so the end of the run
    // makes the second.
    EXPECT_EQ(viewer.unattendedSaves, 2);
    EXPECT_TRUE(dialog.btnFechar->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.btnSalvar->isEnabled());
    EXPECT_FALSE(dialog.btnCancelar->isEnabled());
    EXPECT_FALSE(dialog.lbMemoriaDepois->text().isEmpty());
}

TEST_F(BasketFixture, OptimisationStopAsksAndNoGoesOnUntilTheNextPress)
{
    const QStringList files = Pictures({QStringLiteral("a.bmp"), QStringLiteral("b.bmp"), QStringLiteral("c.bmp")});
    window->AddFiles(files);
    window->show();
    TfrmOtimizacao dialog(files, &viewer);
    // Presses the stop button from inside the opening of a file, which is how the test gets into
    // the middle of a run. On a.bmp the answer is No and the run goes on; on b.bmp it is Yes, so
    // c.bmp is never opened.
    viewer.onOpen = [&](const QString& path) {
        if (path != files[2])
            frmProgress().btnPararClick();
    };
    // Yes to run, No after the first press, Yes after the second.
    dialogs.answers = {platform::Answer::Yes, platform::Answer::No, platform::Answer::Yes};
    dialog.btnSalvarClick();
    EXPECT_EQ(dialogs.messages().count(Text6000("1803")), 2);
    EXPECT_EQ(viewer.opened, files.mid(0, 2));
    EXPECT_EQ(viewer.unattendedSaves, 1) << "the file opened last is not saved again";
    EXPECT_FALSE(frmProgress().isVisible());
}

TEST_F(BasketFixture, OptimisationClosesOnlyThroughItsButtons)
{
    // Created on the heap and deleted at the end, because it is still examined after it has
    // closed.
    auto* dialog = new TfrmOtimizacao(Pictures({QStringLiteral("a.bmp")}), &viewer);
    dialog->show();
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    // Escape is tried separately from close(), since a QDialog handles that key through reject().
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    QTest::mouseClick(dialog->btnCancelar, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    // The two refused attempts must not refresh the viewer; only the real close does, once.
    EXPECT_EQ(viewer.refreshes, 1);
    delete dialog;
}
