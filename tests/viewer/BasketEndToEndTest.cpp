// The image basket in the running viewer, wired as the program does it: the
// viewer saves each image it leaves while the basket is visible, the
// optimisation re-saves at its quality, and "Enviar por e-mail" attaches the
// basket, the selection or the open image.
#include "batch/CLMacro.h"
#include "batch/MacroTestSupport.h"
#include "batch/ProgressWindows.h"
#include "batch/TfrmEnviarEmails.h"
#include "batch/TfrmOtimizacao.h"
#include "batch/TfrmRepositorio.h"
#include "core/CLFacade.h"
#include "core/ConfigStore.h"
#include "core/TdtmPrincipal.h"
#include "imaging/Bitmap24.h"
#include "imaging/TImageFunctions.h"
#include "platform/ScriptedDialogs.h"
#include "support/RecordingXdgEmail.h"
#include "support/TestHome.h"
#include "support/WaitFor.h"
#include "viewer/CreateViewerWindow.h"
#include "viewer/FileListWidget.h"
#include "viewer/ProgramServices.h"
#include "viewer/TfrmPhotoView.h"
#include "viewer/ViewerConnections.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using macro_test::WhenShown;
using testing_support::home;
using testing_support::readHomeFile;
using testing_support::sourceDir;
using testing_support::WaitFor;

namespace {

// Every quantisation-table segment of a JPEG file, in order.
QByteArray QuantSegments(const QByteArray& jpeg)
{
    // Walks the header segments from offset 2, just past the two-byte start marker, and joins the
    // whole quantisation segments. These tables follow from the save quality and not from the
    // picture, so two files saved at one quality give equal results. A file without such a segment
    // gives an empty array.
    QByteArray tables;
    // The bound keeps the marker and length bytes read below inside the array; a file cut short
    // simply ends the walk.
    for (qsizetype at = 2; at + 4 <= jpeg.size();) {
        if (static_cast<unsigned char>(jpeg[at]) != 0xFF)
            break;
        const unsigned char marker = static_cast<unsigned char>(jpeg[at + 1]);
        // The length is big-endian and counts its own two bytes but not the two marker bytes.
        // Bytes 00 43 give 67, so the segment takes 69 bytes, which is why both the copy and the
        // step use length + 2.
        const int length = (static_cast<unsigned char>(jpeg[at + 2]) << 8) | static_cast<unsigned char>(jpeg[at + 3]);
        if (marker == 0xDB)
            tables += jpeg.mid(at, length + 2);
        // Compressed picture data follows the scan header and is not divided into segments, so the
        // walk has to end here.
        if (marker == 0xDA)
            break;
        at += length + 2;
    }
    return tables;
}

// Builds the whole viewer for each test, with five photos in the home's fotos folder. The objects
// refer to one another, so the order in SetUp and its reverse in TearDown both matter.
class BasketEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The data folder as installed: the basket's first show gives a usage tip.
        for (const char* file : {"config.ini", "lang/pt_BR.ini", "usagetips.txt"})
            ASSERT_TRUE(testing_support::installShippedFile(QLatin1String(file))) << file;
        QDir().mkpath(home() + QStringLiteral("macros"));
        WriteSysConfig(QStringLiteral("SHOW_TIPS"), QStringLiteral("0"));
        WriteSysConfig(QStringLiteral("SHOW_MINIATURES"), QStringLiteral("0"));
        // The save settings decide what the tests look for: an image saved on leaving becomes a
        // new file with novo_ before its name, so f1.jpg gives novo_f1.jpg and the source stays as
        // it was.
        WriteSysConfig(QStringLiteral("save_option"), QStringLiteral("0"));
        WriteSysConfig(QStringLiteral("save_prefix"), QStringLiteral("novo_"));
        WriteSysConfig(QStringLiteral("save_quality"), QStringLiteral("90"));
        for (int i = 1; i <= 5; ++i)
            photos << Photo(QStringLiteral("f%1.jpg").arg(i), i);

        // The populate function has to be in place before the data module is built, because the
        // module's facade gets its services from it; the lines below already ask that facade for
        // CLMacro.
        CLFacade::SetPopulate(PopulateProgramServices);
        dataModule = std::make_unique<TdtmPrincipal>();
        CreateProgressWindows();
        view.reset(CreateViewerWindow(nullptr, {QStringLiteral("pictrova")}));
        connections = std::make_unique<ViewerConnections>(*view, dataModule->Facade());
        // The basket reaches the viewer through the host that the connections supply, so it can
        // only be made after them and is attached back to them afterwards.
        basket = std::make_unique<TfrmRepositorio>(dataModule->Facade().Get<CLMacro>(), connections->ViewerAsBasketHost());
        connections->AttachBasket(basket.get());
        view->show();
        QApplication::setActiveWindow(view.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        view->GoToFolder(home() + QStringLiteral("fotos/"));
        // The grid is filled some time after GoToFolder returns. The tests pick files by row
        // number, so they may not start before all five rows are there.
        ASSERT_TRUE(WaitFor([&] { return view->gridFiles->topLevelItemCount() == 5; }));
    }
    void TearDown() override
    {
        // Users go before what they use: the basket before the connections that host it, those
        // before the viewer, and the data module with its facade last. Clearing the populate
        // function keeps it from reaching the next test.
        basket.reset();
        connections.reset();
        view.reset();
        DestroyProgressWindows();
        dataModule.reset();
        CLFacade::SetPopulate({});
    }

    QString Photo(const QString& name, int shade)
    {
        const QString path = home() + QStringLiteral("fotos/") + name;
        QDir().mkpath(home() + QStringLiteral("fotos"));
        // Quality 95 differs from the 60 used by the optimisation test, so a re-save can be told
        // from the untouched file. The shade gives each photo its own noise.
        EXPECT_TRUE(TImageFunctions().SaveImageFile(imaging_test::Noise(160, 120, shade), path, 95,
                                                    TImageFunctions::SaveNotice::Quiet));
        return path;
    }
    void SelectRows(const QList<int>& rows)
    {
        // Replaces the selection instead of adding to it; an empty list leaves nothing selected.
        // Row n is expected to be photos[n].
        view->gridFiles->clearSelection();
        for (int row : rows)
            view->gridFiles->topLevelItem(row)->setSelected(true);
    }

    platform::ScriptedDialogs dialogs;
    QStringList photos;
    std::unique_ptr<TdtmPrincipal> dataModule;
    std::unique_ptr<TfrmPhotoView> view;
    std::unique_ptr<ViewerConnections> connections;
    std::unique_ptr<TfrmRepositorio> basket;
};

} // namespace

TEST_F(BasketEndToEnd, WhileTheBasketIsVisibleEveryImageLeftIsSavedUnattended)
{
    SelectRows({0, 1});
    view->Action(QStringLiteral("mnuAdicionarSelecao"))->trigger();
    ASSERT_TRUE(basket->isVisible());
    EXPECT_EQ(basket->Files(), photos.mid(0, 2));
    EXPECT_FALSE(view->Action(QStringLiteral("mnuAjustes"))->isChecked());

    // The second open is what leaves f1 and so writes novo_f1.jpg. f2 is still open at this point
    // and has not been left.
    view->OpenImageFile(photos[0], false);
    view->OpenImageFile(photos[1], false);
    EXPECT_TRUE(QFileInfo::exists(home() + QStringLiteral("fotos/novo_f1.jpg")));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "no question while the basket is visible";

    basket->close();
    EXPECT_TRUE(view->Action(QStringLiteral("mnuAjustes"))->isChecked());
    // This open leaves f2 with the basket hidden, so the same step that saved f1 must now write
    // nothing.
    view->OpenImageFile(photos[2], false);
    EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("fotos/novo_f2.jpg"))) << "hidden: an unchanged image is not saved";

    // The folder-tree command adds the folder's images.
    basket->Clear();
    view->Action(QStringLiteral("mnuAdicionarPasta"))->trigger();
    // Six is the five photos plus novo_f1.jpg, which was saved into the same folder. A wrongly
    // saved novo_f2.jpg would make it seven.
    EXPECT_EQ(basket->Files().size(), 6);
}

TEST_F(BasketEndToEnd, OptimisationAtSixtyReSavesEveryFileAtExactlyThatQuality)
{
    basket->AddFiles(photos.mid(0, 2));
    view->btnCesta->click();
    ASSERT_TRUE(basket->isVisible());
    // An 8 x 8 picture is enough for the reference, since only the tables of a quality 60 save are
    // wanted.
    const QByteArray reference = [] {
        const QString path = home() + QStringLiteral("ref.jpg");
        Bitmap24 picture(8, 8);
        TImageFunctions().SaveImageFile(picture, path, 60, TImageFunctions::SaveNotice::Quiet);
        return QuantSegments(readHomeFile(QStringLiteral("ref.jpg")));
    }();
    ASSERT_FALSE(reference.isEmpty());
    // Without this difference at the start, the equality after the optimisation would prove
    // nothing.
    ASSERT_NE(QuantSegments(readHomeFile(QStringLiteral("fotos/f1.jpg"))), reference);

    QString before, after;
    // The handler is registered before the click that opens the dialog. It copies the label texts
    // into outer variables while the dialog is still open, so they can be compared afterwards.
    WhenShown<TfrmOtimizacao>([&](TfrmOtimizacao& dialog) {
        dialog.rdbSobrepor->setChecked(true);
        // Slider position 12 must come out as quality 60, the quality of the reference.
        // Overwriting is chosen above because the result is read back from f1.jpg and f2.jpg
        // themselves.
        dialog.trQualidade->setValue(12);
        QTest::mouseClick(dialog.btnSalvar, Qt::LeftButton);
        before = dialog.lbMemoriaAntes->text();
        after = dialog.lbMemoriaDepois->text();
        QTest::mouseClick(dialog.btnFechar, Qt::LeftButton);
    });
    QTest::mouseClick(basket->btnOtimizar, Qt::LeftButton);
    EXPECT_EQ(QuantSegments(readHomeFile(QStringLiteral("fotos/f1.jpg"))), reference);
    EXPECT_EQ(QuantSegments(readHomeFile(QStringLiteral("fotos/f2.jpg"))), reference);
    EXPECT_FALSE(before.isEmpty());
    EXPECT_FALSE(after.isEmpty());
    EXPECT_NE(before, after);
    EXPECT_FALSE(view->ImageChanged);
}

TEST_F(BasketEndToEnd, EmailAttachesTheVisibleBasketElseTheSelectionElseTheOpenImage)
{
    testing_support::RecordingXdgEmail xdg;
    // Arms the answer to the mail dialog, runs the command and returns the recorded arguments that
    // contain .jpg, so the other mail arguments do not disturb the comparison.
    auto send = [&](const char* action) {
        WhenShown<TfrmEnviarEmails>([](TfrmEnviarEmails& dialog) { QTest::mouseClick(dialog.btnSalvar, Qt::LeftButton); });
        view->Action(QLatin1String(action))->trigger();
        return xdg.Arguments().filter(QStringLiteral(".jpg"));
    };
    basket->AddFiles(photos);
    basket->show();
    // The two rows selected in the basket and the one in the grid are decoys: a visible basket is
    // attached whole, all five files.
    basket->lvFiles->topLevelItem(1)->setSelected(true);
    basket->lvFiles->topLevelItem(3)->setSelected(true);
    SelectRows({0});
    EXPECT_EQ(send("mnuEnviarSelecionadas"), photos);

    // The basket still holds its five files but is hidden, so the three selected grid rows count
    // instead.
    basket->close();
    SelectRows({0, 2, 4});
    EXPECT_EQ(send("mnuEnviarSelecionadas"), (QStringList{photos[0], photos[2], photos[4]}));

    // With the basket hidden and no row selected, the open image f4 is the only source left.
    view->OpenImageFile(photos[3], false);
    SelectRows({});
    EXPECT_EQ(send("mnuEnviarSelecionadas"), QStringList{photos[3]});
}

TEST_F(BasketEndToEnd, ExecutarOnSeveralSelectedFilesRunsTheMacroThroughTheBasket)
{
    // The macro is 17 number lines, the 30 and then sixteen zeros, followed by a text line.
    QByteArray macro = "30\r\n";
    for (int i = 1; i < 17; ++i)
        macro += "0\r\n";
    testing_support::writeHomeFile(QStringLiteral("macros/Clarear"), macro + "Clareia\r\n");
    // The list is filled again because the macro file was written after the viewer was set up.
    view->Hooks.fillMacroList();
    auto* list = view->findChild<QListWidget*>(QStringLiteral("lstMacro"));
    ASSERT_NE(list, nullptr);
    const auto found = list->findItems(QStringLiteral("Clarear"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.first());
    // f5 is put in beforehand to show that the run replaces the basket's content; if it were kept,
    // novo_f5.jpg would appear below.
    basket->AddFiles({photos[4]});

    SelectRows({0, 1});
    // Enabled as a click on the macro in the panel's list would.
    auto* run = view->findChild<QAbstractButton*>(QStringLiteral("btnAExecutar"));
    run->setEnabled(true);
    run->click();
    EXPECT_TRUE(basket->isVisible());
    EXPECT_EQ(basket->Files(), photos.mid(0, 2)) << "the basket holds exactly the selected files";
    EXPECT_TRUE(QFileInfo::exists(home() + QStringLiteral("fotos/novo_f1.jpg")));
    EXPECT_TRUE(QFileInfo::exists(home() + QStringLiteral("fotos/novo_f2.jpg")));
    EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("fotos/novo_f5.jpg")));
}
