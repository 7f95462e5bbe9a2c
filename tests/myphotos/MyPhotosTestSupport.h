/*
 * Gives the My Photos tests a fixture that runs the real viewer window against files in a
 * temporary home, plus a helper that sets a folder's modification time. SetUp installs the shipped
 * files and settings but opens nothing, so a test can still write its own list or filter files
 * before it calls OpenViewer. OpenViewer then builds the data module, the progress windows, the
 * viewer and its connections in that order, and TearDown takes them down in reverse. Until
 * OpenViewer has run, view, dataModule and page are null and the helpers that use them must not be
 * called.
 */
#pragma once
// The viewer window as the program wires it (services, progress windows and
// connections) in the test's data folder, for the My Photos page tests.
#include "batch/ProgressWindows.h"
#include "catalog/myphotos/CLMyPhotos.h"
#include "catalog/myphotos/MyPhotosPage.h"
#include "core/CLFacade.h"
#include "core/ConfigStore.h"
#include "core/TdtmPrincipal.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestHome.h"
#include "support/WaitFor.h"
#include "thumbnails/ThumbnailGrid.h"
#include "viewer/CreateViewerWindow.h"
#include "viewer/ProgramServices.h"
#include "viewer/TfrmPhotoView.h"
#include "viewer/ViewerConnections.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <sys/time.h>

namespace myphotos_test {

using testing_support::WaitFor;

// Call this after the folder has its contents, since creating or removing an entry sets the
// modification time to now again. The ASSERT only returns from this function, so the calling test
// goes on after a failure.
inline void SetFolderDate(const QString& folder, const QDate& day)
{
    // Local noon stays well away from both midnights, so reading the time back gives the same
    // calendar day.
    const QDateTime when(day, QTime(12, 0));
    struct timeval times[2];
    times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(when.toSecsSinceEpoch());
    times[0].tv_usec = times[1].tv_usec = 0;
    ASSERT_EQ(utimes(QFile::encodeName(folder).constData(), times), 0);
}

class MyPhotosWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The default locale is process-wide, which is why TearDown puts the C locale back for
        // later tests.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        for (const char* file : {"config.ini", "lang/pt_BR.ini", "usagetips.txt"})
            ASSERT_TRUE(testing_support::installShippedFile(QLatin1String(file)));
        WriteSysConfig(QStringLiteral("SHOW_TIPS"), QStringLiteral("0"));
        WriteSysConfig(QStringLiteral("SHOW_MINIATURES"), QStringLiteral("0"));
        // The first-catalog offer was made already.
        testing_support::writeHomeFile(QStringLiteral("catalog.txt"), "ok\r\n");
    }
    void TearDown() override
    {
        // The connections were built from references to the viewer and the facade, so they go
        // before either of them.
        connections.reset();
        view.reset();
        DestroyProgressWindows();
        dataModule.reset();
        CLFacade::SetPopulate({});
        QLocale::setDefault(QLocale::c());
    }

    void OpenViewer()
    {
        // Installed before the data module is constructed and cleared again in TearDown, because
        // it is static state shared by the whole process.
        CLFacade::SetPopulate(PopulateProgramServices);
        dataModule = std::make_unique<TdtmPrincipal>();
        CreateProgressWindows();
        view.reset(CreateViewerWindow(nullptr, {QStringLiteral("pictrova")}));
        connections = std::make_unique<ViewerConnections>(*view, dataModule->Facade());
        view->show();
        QApplication::setActiveWindow(view.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        page = view->tbsMinhasFotos->findChild<MyPhotosPage*>();
        ASSERT_NE(page, nullptr);
    }
    CLMyPhotos& MyPhotos() { return dataModule->Facade().Get<CLMyPhotos>(); }
    // The hints (folder paths) of the grid's tiles, in order.
    QStringList TileHints() const
    {
        QStringList hints;
        // Each entry carries two characters before the path, so "xx/a/" would give "/a/".
        for (const QString& entry : view->scroll->TileList)
            hints << entry.mid(2);
        return hints;
    }
    // Drive boxes with the given roots, ticked as asked.
    void SetDrives(const QList<std::pair<QString, bool>>& drives)
    {
        // Drops the boxes for the machine's real drives, so results depend only on the roots the
        // test names.
        page->ckbDrives->clear();
        for (const auto& [root, ticked] : drives) {
            auto* item = new QListWidgetItem(root, page->ckbDrives);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        }
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TdtmPrincipal> dataModule;
    std::unique_ptr<TfrmPhotoView> view;
    std::unique_ptr<ViewerConnections> connections;
    MyPhotosPage* page = nullptr;
};

} // namespace myphotos_test
