#include "Startup.h"

#include "batch/CLMacro.h"
#include "batch/ProgressWindows.h"
#include "batch/TfrmRepositorio.h"
#include "core/HandleAppException.h"
#include "core/InterfaceLanguage.h"
#include "core/LocalTimeZone.h"
#include "imaging/ImageLimits.h"
#include "viewer/CreateViewerWindow.h"
#include "viewer/ProgramServices.h"
#include "viewer/TfrmPhotoView.h"
#include "viewer/ViewerConnections.h"
#include "viewer/ViewerMemory.h"
#include "core/TdtmPrincipal.h"
#include "core/TfrmPrincipal.h"
#include "core/TfrmSplash.h"
#include "editor/window/TfrmFormPrinc.h"
#include "editor/window/ViewerEditorLink.h"
#include "platform/TerminationSignal.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <memory>

int RunPictrova(int argc, char** argv)
{
    LoadLocalTimeZoneOnce();
    PictrovaApplication app(argc, argv);
    platform::CatchTermination();
    QApplication::setOrganizationName(QStringLiteral("Pictrova"));
    QApplication::setApplicationName(QStringLiteral("pictrova"));
    // The icon the desktop entry names too; every window inherits it.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictrova.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("pictrova"));
    ApplyInterfaceLanguage(app);
    RaiseQtImageAllocationLimit();
    KeepPictureMemoryMapped();

    auto splash = std::make_unique<TfrmSplash>();
    splash->repaint();
    QApplication::setApplicationDisplayName(QStringLiteral("Pictrova"));

    CLFacade::SetPopulate(PopulateProgramServices);
    TdtmPrincipal dataModule;

    try {
        splash->show();
        QApplication::processEvents();
    } catch (...) {
    }

    const QStringList args = QApplication::arguments();
    std::unique_ptr<TfrmPrincipal> mainWindow;
    std::unique_ptr<ViewerConnections> viewerConnections;
    std::unique_ptr<ViewerEditorLink> editorLink;
    if (args.size() > 1 && args.at(1) == QLatin1String("editor")) {
        dataModule.EditorMode = true;
        auto editor = std::make_unique<TfrmFormPrinc>();
        editor->SetSplash(splash.get());
        mainWindow = std::move(editor);
    } else {
        TfrmPhotoView* viewer = CreateViewerWindow(splash.get(), args);
        mainWindow.reset(viewer);
        viewerConnections = std::make_unique<ViewerConnections>(*viewer, dataModule.Facade());
        // The layer editor, opened from the viewer on demand.
        editorLink = std::make_unique<ViewerEditorLink>(*viewer);
    }

    // The image basket, hidden until the viewer shows it (in editor mode it
    // has no viewer and stays hidden), then the progress windows, hidden until
    // a long loop needs them.
    auto basket = std::make_unique<TfrmRepositorio>(dataModule.Facade().Get<CLMacro>(),
                                                    viewerConnections ? viewerConnections->ViewerAsBasketHost() : nullptr);
    if (viewerConnections)
        viewerConnections->AttachBasket(basket.get());
    CreateProgressWindows();

    // The program ends when the main window closes, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);
    // Closed, not just hidden: the slide show hides the main window while it
    // is open. The viewer's close runs event loops of its own (saving the
    // folder, the survey) before the window hides, so the end is the hide that
    // follows a close.
    struct CloseWatcher : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* window = static_cast<QWidget*>(watched);
            if (event->type() == QEvent::Close)
                closing = true;
            else if (event->type() == QEvent::Hide && closing && !window->isVisible())
                QApplication::quit();
            else if (event->type() == QEvent::Show)
                closing = false;
            return false;
        }
        bool closing = false;
    } watcher;
    // Termination signals are caught from program start; one that came before
    // or during the first show (tips, the last folder) closes the window once
    // it is shown: a close before that would be undone by the show.
    mainWindow->installEventFilter(&watcher);
    mainWindow->show();
    platform::CloseOnTermination(mainWindow.get());
    const int status = app.exec();
    DestroyProgressWindows();
    return status;
}
