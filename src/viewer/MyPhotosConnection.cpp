/*
 * Joins the viewer window and the My Photos page in both directions. ViewerMyPhotosHost forwards
 * the page's calls to the window, and the lambdas put into the window's Hooks pass its events on
 * to the catalog object. Both keep references, so the window and the catalog object must live as
 * long as these can be called.
 */
#include "viewer/MyPhotosConnection.h"

#include "catalog/myphotos/CLMyPhotos.h"
#include "catalog/myphotos/MyPhotosHost.h"
#include "catalog/myphotos/MyPhotosPage.h"
#include "catalog/myphotos/TfrmAssistenteCrawler.h"
#include "core/TdtmPrincipal.h"
#include "viewer/TfrmPhotoView.h"

#include <QLayout>
#include <QTabWidget>

namespace {

// The viewer as the page sees it; owned by the page.
class ViewerMyPhotosHost : public QObject, public MyPhotosHost {
public:
    ViewerMyPhotosHost(TfrmPhotoView& view, QObject* parent) : QObject(parent), v(view) {}

    ThumbnailGrid& Grid() override { return *v.scroll; }
    bool Closing() const override { return v.Closing; }
    int ViewMode() const override { return v.ViewMode(); }
    void SetViewMode(int mode) override { v.SetViewMode(mode); }
    void SetLeftPaneWidth(int width) override { v.SetLeftPaneWidth(width); }
    void ShowFilesPage() override { v.ShowFilesPage(); }
    void SetPreviousFolderMarker() override { v.PreviousFolder = TfrmPhotoView::kMyPhotosStart; }
    void ShowMyPhotosTab() override { v.pgcPrincipal->setCurrentWidget(v.tbsMinhasFotos); }

private:
    TfrmPhotoView& v;
};

} // namespace

MyPhotosPage* ConnectMyPhotos(TfrmPhotoView& view, CLMyPhotos& myPhotos)
{
    // The host comes first because the page is constructed with it.
    auto* host = new ViewerMyPhotosHost(view, view.tbsMinhasFotos);
    auto* page = new MyPhotosPage(myPhotos, *host, view.tbsMinhasFotos);
    view.tbsMinhasFotos->layout()->addWidget(page);
    // The page is the connection's context object, so the connection ends when the page is
    // destroyed.
    QObject::connect(view.pgcPrincipal, &QTabWidget::currentChanged, page, [&view, page] {
        if (view.pgcPrincipal->currentWidget() == view.tbsMinhasFotos)
            page->PageChosen();
    });

    ViewerHooks& hooks = view.Hooks;
    hooks.saveMyPhotos = [&myPhotos] { myPhotos.AppendVisitedFolders(); };
    hooks.addMyPhotosFolder = [&myPhotos](const QString& folder) { myPhotos.VisitedFolders << folder; };
    hooks.myPhotosTileClicked = [&myPhotos] { myPhotos.Touched = true; };
    // Returns true once and sets Touched; while that stays set, by this or by a tile click, it
    // returns false.
    hooks.myPhotosDblClickUsed = [&myPhotos] {
        if (myPhotos.Touched)
            return false;
        myPhotos.Touched = true;
        return true;
    };
    if (TdtmPrincipal* dm = dtmPrincipal())
        dm->catalogWizardHandler = [] { TfrmAssistenteCrawler::Start(false); };
    return page;
}
