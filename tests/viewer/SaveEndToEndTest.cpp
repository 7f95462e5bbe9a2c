// The whole path of an adjustment in the running viewer: open a photo, press
// "+" beside "Brilho" twice, F2, save a copy at "Boa".
#include "batch/ProgressWindows.h"
#include "core/CLFacade.h"
#include "core/ConfigStore.h"
#include "core/TdtmPrincipal.h"
#include "imaging/Bitmap24.h"
#include "imaging/TImageFunctions.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestHome.h"
#include "support/WaitFor.h"
#include "viewer/CreateViewerWindow.h"
#include "viewer/ProgramServices.h"
#include "viewer/TfrmPhotoView.h"
#include "viewer/TfrmSalvarComo.h"
#include "viewer/ViewerConnections.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using testing_support::home;
using testing_support::readHomeFile;
using testing_support::sourceDir;

namespace {

// The first luminance quantisation value of a baseline JPEG: 13 at quality
// 60 and 3 at quality 90 with libjpeg's standard tables.
int firstLuminanceQuant(const QByteArray& jpeg)
{
    // A DQT segment is the two marker bytes, two length bytes and one byte of precision and table
    // number, so the first table value sits 5 bytes after the marker. The result is -1 when there
    // is no marker. A marker that is found must have at least 6 bytes from its start, because at()
    // needs a valid index.
    const qsizetype dqt = jpeg.indexOf("\xFF\xDB");
    return dqt < 0 ? -1 : static_cast<unsigned char>(jpeg.at(dqt + 5));
}

} // namespace

TEST(ViewerEndToEnd, BrightenTwiceAndSaveACopyAtGood)
{
    ASSERT_TRUE(testing_support::installShippedFile(QStringLiteral("config.ini")));
    ASSERT_TRUE(testing_support::installShippedFile(QStringLiteral("lang/pt_BR.ini")));
    QDir().mkpath(home() + QStringLiteral("macros"));
    QDir().mkpath(home() + QStringLiteral("fotos"));
    WriteSysConfig(QStringLiteral("SHOW_TIPS"), QStringLiteral("0"));
    WriteSysConfig(QStringLiteral("save_option"), QStringLiteral("0"));
    WriteSysConfig(QStringLiteral("save_prefix"), QStringLiteral("novo_"));
    // The stored quality differs on purpose from the one picked in the dialog. A first
    // quantisation value of 3 in the copy would mean that this 90 was used and the choice in the
    // list was lost.
    WriteSysConfig(QStringLiteral("save_quality"), QStringLiteral("90"));

    const QString photo = home() + QStringLiteral("fotos/a.jpg");
    Bitmap24 picture(64, 48);
    picture.fill(40, 90, 140);
    ASSERT_TRUE(TImageFunctions().SaveImageFile(picture, photo, 90, TImageFunctions::SaveNotice::Quiet));
    // The bytes are kept from before the viewer runs, so that the end of the test can show that
    // saving a copy leaves the opened photo as it was.
    const QByteArray original = readHomeFile(QStringLiteral("fotos/a.jpg"));

    platform::ScriptedDialogs dialogs;
    // The services are registered before the data module is made, and the registration is cleared
    // after the block below has destroyed it.
    CLFacade::SetPopulate(PopulateProgramServices);
    {
        TdtmPrincipal dataModule;
        CreateProgressWindows();
        std::unique_ptr<TfrmPhotoView> view(CreateViewerWindow(nullptr, {QStringLiteral("pictrova"), photo}));
        // Built from both the window and the data module's facade, so it is declared after them
        // and therefore destroyed before them.
        ViewerConnections connections(*view, dataModule.Facade());
        view->show();
        QApplication::setActiveWindow(view.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        // The photo comes in as the second argument, after the program name, as on a command line.
        // The clicks must wait until it is the current image, or there would be nothing to adjust.
        ASSERT_TRUE(testing_support::WaitFor([&] { return view->CurrentImage == photo; }));

        auto* plus = view->findChild<QToolButton*>(QStringLiteral("btnBrightPlus"));
        ASSERT_NE(plus, nullptr);
        QTest::mouseClick(plus, Qt::LeftButton);
        QTest::mouseClick(plus, Qt::LeftButton);
        EXPECT_TRUE(view->ImageChanged);

        bool dialogSeen = false;
        // This has to be queued before F2 is pressed. dialogSeen is checked as soon as keyClick
        // returns, so the lambda must run in an event loop entered while the key is being handled,
        // with the dialog on screen.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<TfrmSalvarComo*>(w);
                if (!dialog || !dialog->isVisible())
                    continue;
                dialogSeen = true;
                dialog->rdbNew->setChecked(true);
                // As a user's choice in the list.
                const int good = dialog->cmbQualidade->findText(QStringLiteral("Boa"));
                dialog->cmbQualidade->setCurrentIndex(good);
                // Qt emits activated for a choice by the user and not for setCurrentIndex, so the
                // signal is sent by hand.
                emit dialog->cmbQualidade->activated(good);
                QTest::mouseClick(dialog->btnSalvar, Qt::LeftButton);
            }
        });
        // With no focused widget focusWidget() is null, and the key then goes to the window
        // itself.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view.get(), Qt::Key_F2);
        EXPECT_TRUE(dialogSeen);
        view->close();
        DestroyProgressWindows();
    }
    CLFacade::SetPopulate({});

    // The name is save_prefix followed by the photo's own name: "novo_" and "a.jpg".
    const QByteArray copy = readHomeFile(QStringLiteral("fotos/novo_a.jpg"));
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(firstLuminanceQuant(copy), 13);   // quality 60
    EXPECT_EQ(readHomeFile(QStringLiteral("fotos/a.jpg")), original);
    const QList<QByteArray> lastAdjusts = readHomeFile(QStringLiteral("macros/lastAdjusts")).split('\n');
    ASSERT_GE(lastAdjusts.size(), 18);
    // Two presses of "+" add up to 40, which is 20 a press. trimmed() drops a carriage return left
    // over from splitting at the line feed.
    EXPECT_EQ(lastAdjusts[0].trimmed(), QByteArray("40"));
}
