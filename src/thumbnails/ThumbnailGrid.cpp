/*
 * Turns a folder into rows of picture tiles and handles their selection, opening, dragging and
 * background caching. RebuildThumbnails frees the old tiles, BuildThumbnails gathers the entries,
 * and BuildTiles places them while letting messages run. Tiles and TileList run in parallel, so
 * one index serves both. Because messages can start another build or destroy the grid,
 * m_buildGeneration and a QPointer are tested after each such point. Clicks and arrow keys act
 * through the ThumbnailHost, and OnIdle paints one tile per call while the pointer rests.
 */
#include "thumbnails/ThumbnailGrid.h"

#include "batch/ProgressWindows.h"
#include "batch/TfrmProgress.h"
#include "core/CLLang.h"
#include "core/ConfigStore.h"
#include "core/Conversions.h"
#include "core/FormatText.h"
#include "core/FreedMemory.h"
#include "core/Tags.h"
#include "core/TdtmPrincipal.h"
#include "thumbnails/ApplicationIdle.h"
#include "thumbnails/SelectionDrag.h"
#include "thumbnails/ThumbnailHost.h"
#include "thumbnails/TilePictures.h"
#include "thumbnails/TileRender.h"
#include "thumbnails/TileRenderQueue.h"
#include "thumbnails/tbi_thumb.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QDirIterator>
#include <algorithm>
#include <utility>
#include <vector>
#include <QDrag>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {

// Linux lists a folder in no order a person would recognise; the tiles
// follow the names, letters compared without regard to case (as the
// folder listings of other systems give them), so they stay put from one
// visit to the next.
QStringList InNameOrder(const QStringList& names)
{
    // The upper-cased name is computed once per entry, not at each comparison. Names that differ
    // only in case fall back to the second half of the pair, so "A.jpg" comes before "a.jpg"
    // whatever order the disk gave.
    std::vector<std::pair<QString, QString>> keyed; // upper-cased name, name
    keyed.reserve(names.size());
    for (const QString& name : names)
        keyed.emplace_back(name.toUpper(), name);
    std::sort(keyed.begin(), keyed.end());
    QStringList sorted;
    sorted.reserve(names.size());
    for (const auto& entry : keyed)
        sorted << entry.second;
    return sorted;
}


const QString kListedExtensions = QStringLiteral("jpeg jpg gif bmp wmf ico png heic heif avif webp tiff tif");

ThumbnailHost& noHost()
{
    // One static host serves grids created without their own, so m_host is never null and needs no
    // test before a call.
    static ThumbnailHost host;
    return host;
}

bool stopRequested()
{
    TdtmPrincipal* dm = dtmPrincipal();
    return dm && dm->StopRequested;
}

// Texts of section 6000 with one "%s" placeholder.
QString formatText(const QString& number, const QString& argument)
{
    return FormatText(GetText(QStringLiteral("6000"), number), {argument});
}

// The lower-cased extension of a name with every "." removed.
QString bareExtension(const QString& name)
{
    // "Foto.JPG" gives "jpg"; a name without a dot, or ending in one, gives an empty string, which
    // BuildThumbnails must test before it looks in the list.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot).toLower().remove(QLatin1Char('.'));
}

// The caption drawn under each tile.
constexpr int kCaptionHeight = 15;

// How often a build lets messages run and moves the progress bar.
constexpr qint64 kEventsEveryMs = 25;

const char* const kModeTexts[] = {"Exibição: Lista de arquivos", "Exibição: Miniaturas", "Exibição: Miniaturas focais"};

} // namespace

// The widget the tiles sit on; it draws each tile's caption under it, one
// widget fewer per tile.
class ThumbnailGrid::Area : public QWidget {
public:
    explicit Area(const ThumbnailGrid* grid) : m_grid(grid) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const QRect dirty = event->rect();
        // Only the rows meeting the dirty rectangle are visited; the test inside the loop then
        // drops captions to its left or right.
        const auto [first, last] = m_grid->TileRowsMeeting(dirty);
        for (int i = first; i < last; ++i) {
            const QRect caption = m_grid->CaptionRect(i);
            if (caption.intersects(dirty))
                painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_grid->Tiles.at(i)->hint());
        }
    }

private:
    const ThumbnailGrid* m_grid;
};

ThumbnailGrid::ThumbnailGrid(ThumbnailHost* host, QWidget* parent) : QScrollArea(parent), m_host(host ? host : &noHost())
{
    setObjectName(QStringLiteral("scroll"));
    // The area keeps the size FitTileArea gives it instead of following the viewport, which is
    // what makes scrolling possible.
    setWidgetResizable(false);
    m_area = new Area(this);
    m_area->setObjectName(QStringLiteral("pnTiles"));
    setWidget(m_area);
    FolderPicture = ::FolderPicture();

    m_viewModeBar = new QWidget(this);
    m_viewModeBar->setObjectName(QStringLiteral("pnViewMode"));
    m_viewModeBar->hide();
    auto* bar = new QHBoxLayout(m_viewModeBar);
    bar->setContentsMargins(0, 0, 0, 0);
    btnViewMode = Named(new QToolButton(m_viewModeBar), "btnViewMode");
    btnViewMode->setPopupMode(QToolButton::InstantPopup);
    lbViewMode = Named(new QLabel(QString::fromUtf8(kModeTexts[0]), m_viewModeBar), "lbViewMode");
    bar->addWidget(btnViewMode);
    bar->addWidget(lbViewMode);
    bar->addStretch(1);
    popViewMode = Named(new QMenu(m_viewModeBar), "popViewMode");
    const char* const items[] = {"Exibir lista de arquivos", "Exibir miniaturas", "Exibir miniaturas focais"};
    const char* const names[] = {"mnuListaArquivos", "mnuMiniaturas", "mnuMiniaturasFocais"};
    for (int mode = 0; mode < 3; ++mode) {
        QAction* action = popViewMode->addAction(QIcon(QPixmap::fromImage(ViewModeGlyph(mode))), QString::fromUtf8(items[mode]));
        action->setObjectName(QLatin1String(names[mode]));
        connect(action, &QAction::triggered, this, [this, mode] { ChooseViewMode(mode); });
    }
    btnViewMode->setMenu(popViewMode);
    ApplyViewModeGlyph(0);
    // The label opens the same menu.
    lbViewMode->installEventFilter(this);
    lbViewMode->setCursor(Qt::PointingHandCursor);

    // OnIdle starts this timer when it sees the pointer move. Half a second later the flag is
    // cleared, and caching resumes if the pointer is still where OnIdle last saw it.
    tmIdle = new QTimer(this);
    tmIdle->setObjectName(QStringLiteral("tmIdle"));
    tmIdle->setSingleShot(true);
    tmIdle->setInterval(500);
    connect(tmIdle, &QTimer::timeout, this, [this] {
        tmIdle->stop();
        m_generation.PointerMoved = false;
    });
    m_renderQueue = new TileRenderQueue([this] { return VisibleArea(); }, this);
    // Both are replaceable functions; these are the defaults, the real cursor and a real drag.
    PointerPos = [] { return QCursor::pos(); };
    StartDrag = [this](tbi_thumb* tile) { DragTile(tile); };
}

ThumbnailGrid::~ThumbnailGrid()
{
    // Its workers finish before the tiles go.
    delete m_renderQueue;
}

bool ThumbnailGrid::IsSelected(int index) const
{
    // Each TileList entry is the tile's hint behind a mark: "1#a.jpg" is selected, "0#a.jpg" is
    // not. An index outside the list counts as not selected.
    return index >= 0 && index < TileList.size() && TileList.at(index).startsWith(QLatin1String("1#"));
}

QStringList ThumbnailGrid::SelectedHints() const
{
    QStringList hints;
    for (int i = 0; i < TileList.size(); ++i)
        if (IsSelected(i))
            hints << TileList.at(i).mid(2);
    return hints;
}

QString ThumbnailGrid::TilePath(int index) const
{
    if (index < 0 || index >= Tiles.size())
        return QString();
    // With FromMyPhotos the hint is already a full path. Otherwise it is appended to ShownFolder
    // without a separator, so ShownFolder has to end in "/".
    const QString hint = Tiles.at(index)->hint();
    return FromMyPhotos ? hint : ShownFolder + hint;
}

int ThumbnailGrid::IndexOfPath(const QString& path) const
{
    if (path.isEmpty())
        return -1;
    // Both sides are cleaned, so "/fotos//a.jpg" finds the tile of "/fotos/a.jpg". The result is
    // -1 for an empty path or when no tile matches.
    const QString wanted = QDir::cleanPath(path);
    for (int i = 0; i < Tiles.size(); ++i)
        if (QDir::cleanPath(TilePath(i)) == wanted)
            return i;
    return -1;
}

int ThumbnailGrid::MiniaturesColumns() const
{
    TdtmPrincipal* dm = dtmPrincipal();
    if (!dm)
        return 1;
    try {
        return TolerantInt(dm->SettingsCache.miniatures_columns);
    } catch (...) {
        // Not read (or not a number): the installed default, tiles in rows.
        return 1;
    }
}

int ThumbnailGrid::ContainerWidth() const
{
    return parentWidget() ? parentWidget()->width() : width();
}

void ThumbnailGrid::FreeTiles()
{
    // Tiles are hidden now but deleted later, because this can run inside an event of one of them,
    // such as a double click that opens a folder.
    for (tbi_thumb* tile : std::as_const(Tiles)) {
        tile->hide();
        tile->deleteLater();
    }
    m_renderQueue->Clear();
    Tiles.clear();
    TileList.clear();
    SelectedCount = 0;
    // The indexes of the former tiles mean nothing in the next grid.
    FirstSelected = -1;
    CurrentTile = -1;
    // A build still running (inside a message it let run) must not go on.
    ++m_buildGeneration;
    ReturnFreedMemorySoon();
}

void ThumbnailGrid::ShowTilesNearView()
{
    // The area's position is the negated scroll offset, so this is the view in the area's
    // coordinates.
    const QRect view(-m_area->pos(), viewport()->size());
    // One view height is added above and below: a view 400 high scrolled to 800 shows tiles from
    // about 400 to 1600. Tiles once shown stay shown; this only ever adds to them.
    const auto [first, last] = TileRowsMeeting(view.adjusted(0, -view.height(), 0, view.height()));
    for (int i = first; i < last; ++i)
        if (Tiles.at(i)->isHidden())
            Tiles.at(i)->show();
}

// The returned pair is half-open, first included and last not. The binary search needs tiles whose
// y never decreases with the index, which the flow in AdvanceFlow and LayoutThumbnails keeps; any
// other placement would break it.
std::pair<int, int> ThumbnailGrid::TileRowsMeeting(const QRect& area) const
{
    // Tiles run in rows from the top, each with its caption below it: the
    // first one whose row reaches the area, then on until a row starts below
    // it.
    const auto first = std::partition_point(Tiles.cbegin(), Tiles.cend(), [&](const tbi_thumb* tile) {
        return tile->y() + kTileSize + kCaptionHeight <= area.top();
    });
    auto last = first;
    while (last != Tiles.cend() && (*last)->y() <= area.bottom())
        ++last;
    return {int(first - Tiles.cbegin()), int(last - Tiles.cbegin())};
}

void ThumbnailGrid::scrollContentsBy(int dx, int dy)
{
    // The base class moves the area first, so the view computed next is the new one.
    QScrollArea::scrollContentsBy(dx, dy);
    ShowTilesNearView();
}

void ThumbnailGrid::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    ShowTilesNearView();
}

QRect ThumbnailGrid::CaptionRect(int index) const
{
    const QPoint tile = Tiles.at(index)->pos();
    return QRect(tile.x(), tile.y() + kTileSize, 110, kCaptionHeight);
}

QRect ThumbnailGrid::VisibleArea() const
{
    // A hidden grid gives an empty rectangle, which no tile intersects; OnIdle then releases each
    // tile's pictures after painting it.
    return isVisible() ? QRect(-m_area->pos(), viewport()->size()) : QRect();
}

void ThumbnailGrid::RequestTilePicture(tbi_thumb* tile)
{
    m_renderQueue->Request(tile);
}

void ThumbnailGrid::ForgetTilePicture(const tbi_thumb* tile)
{
    m_renderQueue->Forget(tile);
}

int ThumbnailGrid::TilesWaiting() const
{
    return m_renderQueue->Waiting();
}

tbi_thumb* ThumbnailGrid::AddTile(const QString& path, const QString& hint, int labelIndex, int x, int y)
{
    // The tile and its "0#" entry are appended together to keep both lists in step. Callers pass
    // positions from top to bottom, as TileRowsMeeting requires.
    auto* tile = new tbi_thumb(this, m_area);
    tile->Path = path;
    tile->LabelIndex = labelIndex;
    tile->setHint(hint);
    tile->move(x, y);
    Tiles.append(tile);
    TileList.append(QStringLiteral("0#") + hint);
    // Shown when it comes near the view (ShowTilesNearView).
    tile->setVisible(false);
    return tile;
}

void ThumbnailGrid::AdvanceFlow(FlowPosition& position) const
{
    // A setting of 0 puts each tile on its own row, 125 lower; any other value places the next one
    // 125 to the right.
    if (MiniaturesColumns() != 0) {
        position.x += 125;
        ++position.columns;
    } else {
        position.x = 0;
        position.y += 125;
        position.columns = 1;
    }
    // Wraps when the next tile would end past the page, taking 100 as its width. On a page 500
    // wide tiles stand at 0, 125, 250 and 375; the next would need 600, so it starts a row 135
    // lower.
    if (m_host->FilesPageWidth() < position.x + 100) {
        position.x = 0;
        position.y += 135;
        position.columns = 1;
    }
}

void ThumbnailGrid::FitTileArea()
{
    int right = 0, bottom = 0;
    for (int i = 0; i < Tiles.size(); ++i) {
        const QRect caption = CaptionRect(i);
        // QRect::right() and bottom() are the last pixel inside, hence the + 1 to get a size.
        right = std::max({right, caption.right() + 1, Tiles.at(i)->geometry().right() + 1});
        bottom = std::max(bottom, caption.bottom() + 1);
    }
    m_area->resize(right, bottom + 4);
}

void ThumbnailGrid::BuildThumbnails(const QString& folderIn)
{
    if (m_host->Closing())
        return;
    // The idle pass works by tile index, so it has to start again from 0 for a new set of tiles.
    // Tiles are only appended here; the caller frees the former ones first.
    ResetCacheGeneration();
    FromMyPhotos = false;
    Columns = 0;
    Building = true;

    QString folder = folderIn;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // Sub-folders first, then everything else, each in name order.
    QStringList folders, others;
    // Hidden and system entries are read as well. A link to a folder counts as a folder, since
    // isDir() follows links.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        (it.fileInfo().isDir() ? folders : others) << it.fileName();
    }
    const QStringList entries = InNameOrder(folders) + InNameOrder(others);
    QList<TileEntry> tiles;
    for (int i = 0; i < entries.size(); ++i) {
        const QString& name = entries.at(i);
        const QString extension = bareExtension(name);
        // Folders occupy the first indexes and are listed whatever their names; other entries need
        // a known extension.
        const bool listed = (!extension.isEmpty() && kListedExtensions.contains(extension)) || i < folders.size();
        if (!listed)
            continue;
        QString path = folder + name;
        path.replace(QStringLiteral("//"), QStringLiteral("/"));
        // The label index counts unlisted files too: after two folders, "notas.txt" at 2 is
        // skipped and "praia.jpg" keeps 3.
        tiles.append({path, name, i});
    }
    BuildTiles(tiles, static_cast<int>(entries.size()));
}

void ThumbnailGrid::BuildTiles(const QList<TileEntry>& entries, int progressMaximum)
{
    // Taking a new number makes any build still running further up the call stack stop at its next
    // test. The QPointer covers the case where the grid itself is destroyed.
    const int generation = ++m_buildGeneration;
    QPointer<ThumbnailGrid> self(this);
    TfrmProgress& progress = frmProgress();
    if (progressMaximum > 0) {
        progress.StartProgress(progressMaximum, GetText(QStringLiteral("6000"), QStringLiteral("100")));
        progress.SetStopHandler([] {
            if (TdtmPrincipal* dm = dtmPrincipal())
                dm->RequestStop();
        });
        hide();
    }

    // The progress line and the messages waiting run every kEventsEveryMs,
    // not after every tile: a large folder is built in a fraction of the time
    // while "Parar" and the window stay responsive.
    const QString stepText = GetText(QStringLiteral("6000"), QStringLiteral("101"));
    QElapsedTimer sinceEvents;
    int stepsPending = 0;
    FlowPosition position;
    for (const TileEntry& entry : entries) {
        // Showing the progress window lets messages run too: a build started
        // meanwhile owns the grid, and adding to its tiles would double them.
        if (!self || generation != m_buildGeneration)
            return;
        // A stop keeps the tiles made so far, and the steps after the loop still size and show the
        // grid.
        if (stopRequested())
            break;
        AddTile(entry.path, entry.hint, entry.labelIndex, position.x, position.y);
        AdvanceFlow(position);
        Columns = std::max(Columns, position.columns);
        ++stepsPending;
        // The timer is not valid until first started, so the first tile lets messages run at once;
        // later ones wait for the interval to pass.
        if (sinceEvents.isValid() && sinceEvents.elapsed() < kEventsEveryMs)
            continue;
        QCoreApplication::processEvents();
        // A message handled just now may have rebuilt or freed the grid.
        if (!self || generation != m_buildGeneration)
            return;
        // Reports all tiles added since the last report and resets the count: 40 tiles within one
        // interval move the bar by 40 in one call. Messages run by this call are covered by the
        // test at the top of the loop.
        progress.StepProgress(std::exchange(stepsPending, 0), FormatText(stepText, {entry.hint}));
        sinceEvents.start();
    }
    // Covers the tiles added after the last report. A pending step means this build added a tile,
    // so Tiles.last() exists.
    if (stepsPending > 0) {
        progress.StepProgress(stepsPending, FormatText(stepText, {Tiles.last()->hint()}));
        if (!self || generation != m_buildGeneration)
            return;
    }

    // Sizing comes first, then the tiles near the view are shown; AddTile left them all hidden.
    FitTileArea();
    ShowTilesNearView();
    m_host->EnableViewModeButton();
    Building = false;
    progress.FinishProgress();
    if (!self || generation != m_buildGeneration)
        return;
    show();
    m_area->update();
}

void ThumbnailGrid::RebuildThumbnails()
{
    // Must come before the build, which only appends, and it also cancels a build that is still
    // running.
    FreeTiles();
    show();
    const QString folder = m_host->CurrentFolder();
    BuildThumbnails(folder);
    // The folder's name: the path label beside the heading shows the rest.
    const QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
    m_host->SetHeading(formatText(QStringLiteral("108"), name.isEmpty() ? folder : name));
    ShownFolder = folder;
}

void ThumbnailGrid::LayoutThumbnails()
{
    if (m_host->Closing())
        return;
    // isHidden() tells only whether the grid itself was hidden. isVisible() would also be false
    // under a hidden parent, and the grid would then stay hidden after the layout.
    const bool wasVisible = !isHidden();
    hide();
    Building = true;
    verticalScrollBar()->setValue(0);
    Columns = 1;
    FlowPosition position;
    const int containerWidth = ContainerWidth();
    for (int i = 0; i < Tiles.size(); ++i) {
        Tiles.at(i)->move(position.x, position.y);
        // Moves on only if another tile fits, 125 further and 110 wide. With a width of 500 tiles
        // stand at 0, 125, 250 and 375; there 375 + 235 = 610 exceeds 500, so the next starts a
        // row 135 lower.
        if (containerWidth < position.x + 235) {
            position.x = 0;
            position.y += 135;
            position.columns = 1;
        } else {
            position.x += 125;
            ++position.columns;
        }
        Columns = std::max(Columns, position.columns);
    }
    FitTileArea();
    ShowTilesNearView();
    setVisible(wasVisible);
    Building = false;
    m_area->update();
}

void ThumbnailGrid::ClearSelection()
{
    // Only selected tiles are rewritten and redrawn. CurrentTile and FirstSelected are left as
    // they are.
    for (int i = 0; i < TileList.size(); ++i) {
        if (IsSelected(i)) {
            TileList[i] = QStringLiteral("0#") + TileList.at(i).mid(2);
            Tiles.at(i)->DrawSelectionFrame();
        }
    }
    SelectedCount = 0;
}

void ThumbnailGrid::TileClick(tbi_thumb* tile)
{
    // The host's calls can rebuild the grid and delete the tile, so the pointer is tested again
    // after them.
    QPointer<tbi_thumb> alive(tile);
    m_host->TileClicked();
    if (!alive)
        return;
    tile->setFocus();
    CurrentTile = IndexOf(tile);
    m_host->SelectFileListRow(CurrentTile);
    if (!alive)
        return;
    // With MultiSelect each click toggles its tile. Without it, a click on a member of a selection
    // of two or more changes nothing, so DragData can still carry the whole group; any other click
    // selects that tile alone.
    if (MultiSelect) {
        tile->ToggleSelected();
    } else if (SelectedCount < 2 || !IsSelected(CurrentTile)) {
        ClearSelection();
        tile->ToggleSelected();
    }
    // With several tiles selected none is opened, and CurrentImagePath keeps its value.
    if (SelectedCount >= 2)
        return;
    const QString path = TilePath(CurrentTile);
    CurrentImagePath = path;
    if (QFileInfo(path).isDir())
        return;
    if (!m_host->BasketVisible()) {
        m_host->OpenImageFile(path, false);
        m_host->PointTreeAt(path);
    }
}

void ThumbnailGrid::TileDblClick(tbi_thumb* tile)
{
    if (m_host->InterceptTileDblClick())
        return;
    if (m_host->BasketVisible())
        return;
    const QString path = TilePath(IndexOf(tile));
    if (QFileInfo(path).isDir()) {
        // Opening a folder can free this tile, so nothing touches it afterwards.
        m_host->OpenFolder(path);
        return;
    }
    // Clearing first means the toggle below ends with the tile selected; with MultiSelect the
    // toggle depends on its former state.
    if (!MultiSelect)
        ClearSelection();
    tile->ToggleSelected();
    if (m_host->PreviewVisible())
        m_host->OpenImageFile(path, false);
    TdtmPrincipal* dm = dtmPrincipal();
    // Any value but "0" means full screen; without the data module the image page is used.
    if (dm && dm->SettingsCache.show_full_screen != QLatin1String("0"))
        m_host->ShowFullScreen();
    else
        m_host->ShowImagePage();
}

void ThumbnailGrid::SelectTile(int index)
{
    // The file list gets the index even when it lies outside the grid.
    m_host->SelectFileListRow(index);
    ClearSelection();
    // An index outside the grid only clears the selection.
    if (index < 0 || index >= Tiles.size())
        return;
    tbi_thumb* tile = Tiles.at(index);
    tile->ToggleSelected();
    ensureWidgetVisible(tile, 0, 0);
    // A folder has no picture to show.
    if (!tile->IsFolderTile())
        m_host->OpenImageFile(TilePath(index), false);
    TileClick(tile);
}

void ThumbnailGrid::MoveSelection(Direction direction)
{
    if (!m_host->CanMoveSelection())
        return;
    // The starting point is the list's row or the first selected tile, then the tile of the shown
    // image, and failing both the first tile is selected.
    int base = m_host->OnMyPhotosPage() ? m_host->FileListCurrentRow() : FirstSelected;
    if (base < 0)
        base = IndexOfPath(m_host->ShownImage());
    if (base < 0) {
        SelectTile(0);
        return;
    }
    switch (direction) {
    case Direction::Left:
        SelectTile(base - 1);
        break;
    case Direction::Right:
        SelectTile(base + 1);
        break;
    case Direction::Up:
        // With 4 columns, Up from tile 5 selects 1 and Down selects 9. Up from tile 2 gives -2,
        // which leaves nothing selected.
        SelectTile(base - Columns);
        break;
    case Direction::Down:
        SelectTile(base + Columns);
        break;
    }
}

int ThumbnailGrid::ImageIndexAfter(int step) const
{
    // While tiles are being built or moved no neighbour is reported.
    if (Building)
        return -1;
    int index = IndexOfPath(m_host->ShownImage());
    if (index < 0)
        index = CurrentTile;
    // Folder tiles are passed over in the direction of the step. With folders at 0 and 1 and the
    // image at 2, a step of -1 runs through 1 and 0 to -1, meaning none. The step must not be 0,
    // or a folder tile would hold the loop forever.
    do
        index += step;
    while (index >= 0 && index < Tiles.size() && Tiles.at(index)->IsFolderTile());
    return index >= 0 && index < Tiles.size() ? index : -1;
}

bool ThumbnailGrid::StepImage(int step)
{
    // When there is no further image the selection is left untouched.
    const int index = ImageIndexAfter(step);
    if (index < 0)
        return false;
    SelectTile(index);
    return true;
}

void ThumbnailGrid::ApplyViewModeGlyph(int mode)
{
    btnViewMode->setIcon(QIcon(QPixmap::fromImage(ViewModeGlyph(mode))));
    lbViewMode->setText(QString::fromUtf8(kModeTexts[qBound(0, mode, 2)]));
}

void ThumbnailGrid::SetViewMode(int mode)
{
    ViewMode = mode;
    // A failure to store the setting is ignored; the mode still applies now.
    try {
        WriteSysConfig(QStringLiteral("show_miniatures"), QString::number(mode));
    } catch (...) {
    }
    ApplyViewModeGlyph(mode);
    // The file list for mode 0 is shown by ChooseViewMode, so a direct call with 0 only stores the
    // mode and updates the button and label.
    if (mode == 0)
        return;
    // The shown image keeps its unsaved mark: clearing it would let the next
    // open drop the changes without asking.
    m_host->ShowFileList(false);
    m_host->FillFileList();
    m_host->AutoThumbnails();
    m_host->TakeTreeFolder();
}

void ThumbnailGrid::ChooseViewMode(int mode)
{
    if (mode == 0) {
        m_host->ShowFileList(true);
    } else {
        // Restarts the idle pass, so OnIdle goes through the tiles again from index 0.
        ResetCacheGeneration();
    }
    SetViewMode(mode);
}

QMimeData* ThumbnailGrid::DragData(const tbi_thumb* tile) const
{
    QStringList paths;
    const int index = IndexOf(tile);
    // Dragging a selected tile takes the whole selection in tile order; dragging an unselected one
    // takes that tile alone and leaves the selection as it is.
    if (IsSelected(index)) {
        for (int i = 0; i < Tiles.size(); ++i)
            if (IsSelected(i))
                paths << TilePath(i);
    } else {
        paths << TilePath(index);
    }
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(kViewerDragFormat), paths.join(QLatin1Char('\n')).toUtf8());
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    mime->setUrls(urls);
    return mime;
}

void ThumbnailGrid::DragTile(tbi_thumb* tile)
{
    auto* drag = new QDrag(tile);
    // The QDrag takes ownership of the data made by DragData.
    drag->setMimeData(DragData(tile));
    drag->setPixmap(QPixmap::fromImage(tile->Canvas().scaled(60, 60, Qt::KeepAspectRatio)));
    // Runs until the drop or cancellation. Copy is the proposed action, so a plain drag does not
    // move files.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

bool ThumbnailGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lbViewMode && event->type() == QEvent::MouseButtonRelease) {
        popViewMode->popup(lbViewMode->mapToGlobal(QPoint(0, lbViewMode->height())));
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

void ThumbnailGrid::ResetCacheGeneration()
{
    m_generation.Done = false;
    m_generation.NextIndex = 0;
    m_generation.DoneList.clear();
}

void ThumbnailGrid::InstallIdleHandler()
{
    // Repeated calls keep the first handler, which the grid owns as its parent.
    if (!m_idle)
        m_idle = new ApplicationIdle([this] { OnIdle(); }, this);
}

void ThumbnailGrid::OnIdle()
{
    // An exception ends here instead of passing into Qt's event loop. The index is then not marked
    // done, so the next call tries it again, unless it was the last tile and Done is already set.
    try {
        ComposeAllowed = true;
        const QPoint pointer = PointerPos();
        // Work is done only if the pointer stands where it was last seen and the rest period has
        // passed. Each call handles one step: clear the status, skip a finished index or paint one
        // tile.
        if (pointer == m_generation.LastPointer && !m_generation.PointerMoved) {
            CacheGeneration& g = m_generation;
            if (g.Done) {
                m_host->SetCacheStatus(QString());
            } else if (g.DoneList.contains(g.NextIndex)) {
                ++g.NextIndex;
            } else {
                // Done is set on reaching the last tile, which is still painted below: with 3
                // tiles, index 2 is greater than 1. An empty grid is done at once, as 0 is greater
                // than -2.
                if (g.NextIndex > Tiles.size() - 2)
                    g.Done = true;
                if (g.NextIndex < Tiles.size()) {
                    const int index = g.NextIndex;
                    const int build = m_buildGeneration;
                    QPointer<ThumbnailGrid> self(this);
                    tbi_thumb* tile = Tiles.at(index);
                    // A worker is making it already.
                    if (!m_renderQueue->Making(tile))
                        tile->Paint();
                    // Out of view it needs no pictures until shown: the cache has them.
                    if (!tile->geometry().intersects(VisibleArea()))
                        tile->ReleasePictures();
                    // Messages run here may free the tiles or the grid, so neither the tile nor
                    // any member is used before the test that follows.
                    QCoreApplication::processEvents();
                    if (!self || build != m_buildGeneration)
                        return;
                    m_host->SetCacheStatus(QStringLiteral("Gerando cache de imagens... (indice: ") + QString::number(index) +
                                           QLatin1Char(')'));
                    m_generation.DoneList.insert(index);
                }
            }
        } else {
            m_generation.LastPointer = pointer;
            m_generation.PointerMoved = true;
            // The timer is not restarted while it runs, so movement does not put off its end; a
            // pointer found elsewhere afterwards simply starts another wait.
            if (!tmIdle->isActive())
                tmIdle->start();
        }
    } catch (...) {
    }
}
