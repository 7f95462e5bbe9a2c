// The thumbnail grid, the folder history and the thumbnail cache as the
// viewer window uses them.
#include "core/CLLang.h"
#include "core/ConfigStore.h"
#include "core/Conversions.h"
#include "core/FileHelpers.h"
#include "core/Messages.h"
#include "core/TdtmPrincipal.h"
#include "thumbnails/CLCache.h"
#include "thumbnails/CLHistorico.h"
#include "thumbnails/TfrHistorico.h"
#include "thumbnails/ThumbnailGrid.h"
#include "thumbnails/ThumbnailHost.h"
#include "thumbnails/tbi_thumb.h"
#include "viewer/FileListWidget.h"
#include "viewer/TfrmPhotoView.h"
#include "viewer/ViewerTexts.h"
#include "viewer/ViewerThumbnailHost.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Looks the service up afresh on each call. The result can be null, for one when there is no data
// module, so its callers test it before use.
CLHistorico* historyService()
{
    TdtmPrincipal* dm = dtmPrincipal();
    return dm ? dm->Facade().Find<CLHistorico>() : nullptr;
}

} // namespace

void TfrmPhotoView::BuildThumbnailGrid()
{
    // The host has to exist before the grid, which is handed the bare pointer; m_thumbnailHost
    // keeps the ownership.
    m_thumbnailHost = std::make_unique<ViewerThumbnailHost>(*this);
    scroll = new ThumbnailGrid(m_thumbnailHost.get(), pnFiles);
    tmViewMode = new QTimer(this);
    tmViewMode->setObjectName(QStringLiteral("tmViewMode"));
    // Fires once, 100 ms after StartViewModeTimer starts it. The handler reads m_startViewMode
    // when it fires, not when it is connected here.
    tmViewMode->setSingleShot(true);
    tmViewMode->setInterval(100);
    connect(tmViewMode, &QTimer::timeout, this, [this] { SetViewMode(m_startViewMode); });
}

// Without a history service the page is left unbuilt, which is why ImageViewed, ConfigureHistory
// and SaveHistory test frHistorico first.
void TfrmPhotoView::BuildHistoryPage()
{
    CLHistorico* history = historyService();
    if (!history)
        return;
    frHistorico = new TfrHistorico(*history, tbsHistorico);
    frHistorico->setObjectName(QStringLiteral("frHistorico"));
    frHistorico->ColumnCaptions = {GetText(QStringLiteral("6000"), QStringLiteral("150"), QStringLiteral("Pasta")),
                                   GetText(QStringLiteral("6000"), QStringLiteral("151"), QStringLiteral("Último acesso")),
                                   GetText(QStringLiteral("6000"), QStringLiteral("152"), QStringLiteral("Local"))};
    tbsHistorico->layout()->addWidget(frHistorico);
    frHistorico->OpenFolder = [this](const QString& folder) {
        GoToFolder(folder);
        pgcPrincipal->setCurrentWidget(tbsPastas);
    };
    history->AddToMyPhotos = [this](const QString& folder) {
        if (Hooks.addMyPhotosFolder)
            Hooks.addMyPhotosFolder(folder);
    };
    // Connected only after frHistorico has been made, so the handler can use it without a test.
    // Changes to other pages are ignored.
    connect(pgcPrincipal, &QTabWidget::currentChanged, this, [this](int) {
        if (pgcPrincipal->currentWidget() == tbsHistorico)
            frHistorico->PageChosen();
    });
}

int TfrmPhotoView::ViewMode() const
{
    return scroll->ViewMode;
}

bool TfrmPhotoView::FileListShown() const
{
    // isHidden() looks at the list's own flag, so the list counts as shown even while the window
    // around it is not on screen.
    return !gridFiles->isHidden();
}

// Hiding touches the list alone. Showing it also puts back the heading and the two navigation
// buttons, and hides the grid unless AdjustLayout is set.
void TfrmPhotoView::ShowFileList(bool visible)
{
    gridFiles->setVisible(visible);
    if (visible) {
        // The tiles' heading named their folder; the list's names none.
        lbMiniaturas->setText(m_listHeading);
        if (!AdjustLayout)
            scroll->hide();
        imageDisplay->bar->btnPrior->setEnabled(true);
        imageDisplay->bar->btnNext->setEnabled(true);
    }
}

// Mode 0 is the file list; other modes reset the cache generation before the grid switches. The
// grid is told the mode in both cases.
void TfrmPhotoView::SetViewMode(int mode)
{
    if (mode == 0)
        ShowFileList(true);
    else
        scroll->ResetCacheGeneration();
    scroll->SetViewMode(mode);
}

void TfrmPhotoView::RebuildThumbnails()
{
    scroll->RebuildThumbnails();
}

// The table is built once, on the first call. A word that is not in it moves nothing.
void TfrmPhotoView::MoveSelection(const QString& direction)
{
    static const QMap<QString, ThumbnailGrid::Direction> directions = {
        {QStringLiteral("left"), ThumbnailGrid::Direction::Left},
        {QStringLiteral("up"), ThumbnailGrid::Direction::Up},
        {QStringLiteral("right"), ThumbnailGrid::Direction::Right},
        {QStringLiteral("down"), ThumbnailGrid::Direction::Down}};
    if (directions.contains(direction))
        scroll->MoveSelection(directions.value(direction));
}

void TfrmPhotoView::ReloadCurrentTile()
{
    // CurrentTile may lie outside the list, as it must when there are no tiles; the call then does
    // nothing.
    const int index = scroll->CurrentTile;
    if (index >= 0 && index < scroll->Tiles.size())
        scroll->Tiles.at(index)->Reload();
}

void TfrmPhotoView::ScrollToCurrentTile()
{
    const int index = scroll->CurrentTile;
    if (index >= 0 && index < scroll->Tiles.size())
        scroll->ensureWidgetVisible(scroll->Tiles.at(index));
}

void TfrmPhotoView::ImageViewed(const QString& folder)
{
    if (CLHistorico* history = historyService(); history && frHistorico)
        history->ImageViewed(folder, *frHistorico->lstHistorico);
}

void TfrmPhotoView::InstallIdleHandler()
{
    scroll->InstallIdleHandler();
}

void TfrmPhotoView::ConfigureHistory()
{
    const TdtmPrincipal* dm = dtmPrincipal();
    if (frHistorico && dm)
        frHistorico->Configure(dm->SettingsCache.history_max, dm->SettingsCache.history_qtd);
}

void TfrmPhotoView::SaveHistory()
{
    if (CLHistorico* history = historyService(); history && frHistorico)
        history->SaveHistory(*frHistorico->lstHistorico);
}

void TfrmPhotoView::SaveAndTrimCache()
{
    TdtmPrincipal* dm = dtmPrincipal();
    CLCache* cache = dm ? dm->Facade().Find<CLCache>() : nullptr;
    if (!cache)
        return;
    // The index is written before the trimming starts, so what TrimCache does is not covered by
    // this save.
    cache->SaveIndex();
    cache->TrimCache();
}

// A stored mode of 2 sets m_startViewMode to 2 and starts the timer, which calls SetViewMode(2).
// Later calls then return at once, so the timer is not restarted. With a stored 0 the field stays
// negative and a later call reads the setting again.
void TfrmPhotoView::StartViewModeTimer()
{
    // The stored view mode is applied once the window has its size.
    if (m_startViewMode >= 0)
        return;
    int stored = 0;
    // A setting that cannot be read as a number leaves stored at 0: the timer stays off and the
    // mode button is enabled straight away.
    try {
        stored = StrToIntText(ReadSysConfig(QStringLiteral("show_miniatures")));
    } catch (...) {
    }
    if (stored >= 1) {
        m_startViewMode = stored;
        tmViewMode->start();
    } else {
        scroll->btnViewMode->setEnabled(true);
    }
}

bool TfrmPhotoView::TileSelectionAvailable() const
{
    return !scroll->Tiles.isEmpty();
}

QStringList TfrmPhotoView::SelectedTilePaths() const
{
    QStringList paths;
    // Hints from "my photos" are used as they stand. Others get the folder put directly in front
    // with no separator added, so ShownFolder has to bring its own.
    const QString base = scroll->FromMyPhotos ? QString() : scroll->ShownFolder;
    for (const QString& hint : scroll->SelectedHints())
        paths << base + hint;
    return paths;
}

// Gives the lowest selected index, or -1 for no selection; callers must test for that before
// indexing Tiles.
int TfrmPhotoView::FirstSelectedTile() const
{
    for (int i = 0; i < scroll->Tiles.size(); ++i)
        if (scroll->IsSelected(i))
            return i;
    return -1;
}

void TfrmPhotoView::OpenSelectedTile()
{
    const int index = FirstSelectedTile();
    if (index >= 0)
        scroll->TileDblClick(scroll->Tiles.at(index));
}

void TfrmPhotoView::RenameSelectedTile()
{
    const int index = FirstSelectedTile();
    if (index < 0) {
        ShowError(ViewerText(142));
        return;
    }
    // With several tiles selected only the first is renamed. The list and the tiles are refilled
    // only when the rename reports success.
    if (AskAndRenameFile(scroll->TilePath(index))) {
        FillFileList(CurrentFolder);
        scroll->RebuildThumbnails();
    }
}
