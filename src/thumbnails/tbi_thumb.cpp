/*
 * Draws one tile in two stages: a picture in m_pic, then a canvas in m_canvas that paintEvent
 * copies to the control. When NeedsPaint finds the canvas incomplete, paintEvent either draws an
 * empty frame and asks the grid for the picture, or lets Paint choose between the cache and the
 * source. Pictures made elsewhere come back through ShowMadePicture and join the same route of
 * dating, drawing and caching. Loaded stops a source from being read twice, and Painted records
 * that the finished picture went through saving. The selection frame goes on the canvas only, so
 * the cached picture never contains it.
 */
#include "thumbnails/tbi_thumb.h"

#include "core/FileHelpers.h"
#include "core/TdtmPrincipal.h"
#include "imaging/JpegDecoder.h"
#include "imaging/JpegEncoder.h"
#include "imaging/JpegMetadata.h"
#include "thumbnails/CLCache.h"
#include "thumbnails/CacheNames.h"
#include "thumbnails/ThumbnailGrid.h"
#include "thumbnails/TilePictures.h"
#include "thumbnails/TileRender.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

const QColor kBackground(226, 230, 235);
const QColor kPictureEdge(245, 243, 235); // lower-right edge of the picture frame
const QColor kInnerFrame(224, 224, 224);
const QColor kButtonFace(240, 240, 240);
const QColor kButtonShadow(160, 160, 160);

// Cells of a folder preview: first, last column; first, last row.
struct Cell {
    int left, right, top, bottom;
};
// The order matches the first four images of the folder: upper left, upper right, lower left,
// lower right.
constexpr Cell kPreviewCells[4] = {{7, 56, 12, 56}, {57, 112, 12, 56}, {7, 56, 59, 110}, {57, 112, 59, 110}};

// The comment every cached tile carries: tiles are upright since the EXIF
// orientation is applied, and a tile cached before, without it, may lie on
// its side, so it is made again.
const QByteArray kUprightTileComment = QByteArrayLiteral("upright tile");

const JpegMetadata& uprightTileComment()
{
    // 0xFE is the code of the JPEG comment segment. readCachedTile looks for the same text, so
    // changing it makes tiles already cached count as outdated.
    static const JpegMetadata comment{{JpegSegment{0xFE, kUprightTileComment}}};
    return comment;
}

// The picture of a cache file written with the comment; false otherwise.
bool readCachedTile(const QString& path, Bitmap24& picture)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const auto size = std::size_t(bytes.size());
    JpegDecodeOptions asStored;
    asStored.upright = false;
    // The comment is checked first, so an outdated file is rejected without being decoded. The
    // pixels are taken as stored because they were turned upright before saving.
    return HasJpegComment(data, size, kUprightTileComment) && DecodeJpeg(data, size, picture, asStored).ok;
}

// The one JPEG compressor of every tile, at its fastest setting.
JpegEncoder& tileJpeg()
{
    static JpegEncoder encoder;
    encoder.setFastDct(true);
    return encoder;
}

// Null when there is no principal; callers must check.
CLCache* cacheService()
{
    TdtmPrincipal* dm = dtmPrincipal();
    return dm ? dm->Facade().Find<CLCache>() : nullptr;
}

// Copies source onto target with its top-left corner at (x, y), clipped.
void blit(const Bitmap24& source, Bitmap24& target, int x, int y)
{
    // left and top skip the source pixels that would land before the target's first column or row:
    // with x = -5, copying starts at source column 5 and writes to column 0. With x = 100, a
    // target 120 wide takes only the first 20 columns of a wider source. Each pixel is three
    // bytes, hence the factor 3.
    const int left = std::max(0, -x), top = std::max(0, -y);
    const int right = std::min(source.width(), target.width() - x);
    const int bottom = std::min(source.height(), target.height() - y);
    for (int row = top; row < bottom; ++row)
        std::copy(source.row(row) + left * 3, source.row(row) + right * 3, target.row(y + row) + (x + left) * 3);
}

// The picture extended or cut to the tile's size; new area white.
Bitmap24 toTileSize(const Bitmap24& picture)
{
    Bitmap24 result(kTileSize, kTileSize);
    result.fill(255, 255, 255);
    blit(picture, result, 0, 0);
    return result;
}

bool writeCacheFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The write is buffered, so a full disk may show only at the flush. A partial file is removed
    // below, or cached() would later find it and take it for a finished tile.
    const bool ok = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!ok)
        file.remove();
    return ok;
}

} // namespace

tbi_thumb::tbi_thumb(ThumbnailGrid* grid, QWidget* parent) : QWidget(parent), m_grid(grid)
{
    setFixedSize(kTileSize, kTileSize);
    setFocusPolicy(Qt::ClickFocus);
    // Qt then skips erasing the control before paintEvent, which works because the canvas covers
    // the whole fixed-size tile.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void tbi_thumb::setHint(const QString& hint)
{
    m_hint = hint;
    setToolTip(hint);
}

int tbi_thumb::viewMode() const
{
    return m_grid ? m_grid->ViewMode : 0;
}

bool tbi_thumb::building() const
{
    return m_grid && m_grid->Building;
}

bool tbi_thumb::IsFolderTile() const
{
    return QFileInfo(Path).isDir();
}

QString tbi_thumb::CacheName() const
{
    return IsFolderTile() ? FolderCacheName(Path) : ImageCacheName(Path, viewMode());
}

bool tbi_thumb::NeedsPaint() const
{
    if (m_canvas.isNull())
        return true;
    // A canvas with only a frame (drawn while waiting, or a selection drawn
    // on a tile whose pictures were released) still needs its picture.
    const bool folder = IsFolderTile();
    // An image tile needs its picture until Loaded is set. A folder tile gets here only when it
    // was painted once and then released; one never composed is decided by the next test.
    if (!Loaded && (!folder || Painted))
        return true;
    return folder && !Painted && m_grid && m_grid->ComposeAllowed;
}

bool tbi_thumb::WaitsForSource() const
{
    // The tests that go to the disk come last. A tile without a grid has no queue to wait in, so
    // it never waits and Paint makes its picture directly.
    return m_grid && !Loaded && !IsFolderTile() && !cached(CacheName());
}

bool tbi_thumb::cached(const QString& name) const
{
    return QFile::exists(CLCache::CacheFolder() + name);
}

void tbi_thumb::Paint()
{
    const QString name = CacheName();
    if (!IsFolderTile()) {
        paintImage(name);
        return;
    }
    if ((!Painted || !Loaded) && cached(name))
        paintFromCache(name);
    else
        paintFolderFromPicture(name);
}

void tbi_thumb::paintImage(const QString& name)
{
    if (!Loaded && cached(name))
        paintFromCache(name);
    else
        paintImageFromSource(name);
}

void tbi_thumb::paintImageFromSource(const QString& name)
{
    // Once Loaded, the source is not read again, even if it gave no picture: m_pic is then drawn
    // as it stands, or the unreadable picture in its place.
    if (!Loaded) {
        ShowMadePicture(ProduceTilePicture(Path, viewMode()));
        return;
    }
    showImagePicture(name, false);
}

void tbi_thumb::ShowMadePicture(Bitmap24 made)
{
    // Set even when made is empty, so an unreadable file is not tried again at each paint event.
    Loaded = true;
    const bool producedNow = !made.isNull();
    if (producedNow)
        m_pic = std::move(made);
    showImagePicture(CacheName(), producedNow);
}

void tbi_thumb::showImagePicture(const QString& name, bool producedNow)
{
    fillBackground();
    // The date becomes part of m_pic before it is drawn and saved, so a tile read from the cache
    // already has it. A picture kept from an earlier paint is not dated a second time.
    if (producedNow)
        DrawTileDate(m_pic, FileDay(Path));
    drawImagePicture();
    if (!building())
        DrawSelectionFrame();
    if (!m_pic.isNull()) {
        saveToCache(name);
        Painted = true;
    }
    finishPaint();
}

void tbi_thumb::paintFolderFromPicture(const QString& name)
{
    const bool composeAllowed = m_grid ? m_grid->ComposeAllowed : true;
    if (composeAllowed || Loaded) {
        if (!Loaded) {
            // The permission serves one folder: it is withdrawn before the slow work starts, and
            // other folder tiles show the plain folder picture until it is given again.
            if (m_grid)
                m_grid->ComposeAllowed = false;
            Loaded = true;
            Bitmap24 picture = toTileSize(m_grid ? m_grid->FolderPicture : FolderPicture());
            const QStringList names = FirstImages(Path);
            // An image that gives no preview still uses up its cell, which stays empty; the next
            // image does not move into it.
            for (int i = 0; i < names.size() && i < 4; ++i) {
                const Bitmap24 preview = ProducePreviewPicture(Path + QLatin1Char('/') + names.at(i));
                if (preview.isNull())
                    continue;
                const Cell& cell = kPreviewCells[i];
                // Centres the preview in its cell. The first cell's middle column is 7 + 49 / 2 =
                // 31, so a preview 40 wide starts at 31 - 20 = 11.
                blit(preview, picture, cell.left + (cell.right - cell.left) / 2 - preview.width() / 2,
                     cell.top + (cell.bottom - cell.top) / 2 - preview.height() / 2);
            }
            DrawFolderDate(picture, FileDay(Path));
            m_pic = std::move(picture);
        }
        fillBackground();
        drawPicture(m_pic, false);
        saveToCache(name);
        Painted = true;
    } else {
        // Loaded stays false and nothing is saved, so this plain picture is not mistaken for the
        // composed one and the tile can still compose later.
        m_pic = toTileSize(m_grid ? m_grid->FolderPicture : FolderPicture());
        fillBackground();
        drawPicture(m_pic, false);
    }
    if (!building())
        DrawSelectionFrame();
    finishPaint();
}

void tbi_thumb::PaintFromCache()
{
    paintFromCache(CacheName());
}

void tbi_thumb::paintFromCache(const QString& name)
{
    Bitmap24 cachedPicture;
    if (!readCachedTile(CLCache::CacheFolder() + name, cachedPicture)) {
        // An unreadable cache file, or one from before tiles were upright:
        // render from the source (which saves it anew), without trying it again.
        Loaded = false;
        Painted = false;
        // The source is used directly because Paint() would find the same file in the cache and
        // come straight back here.
        if (IsFolderTile())
            paintFolderFromPicture(name);
        else
            paintImageFromSource(name);
        return;
    }
    m_pic = std::move(cachedPicture);
    fillBackground();
    // A folder picture fills the whole tile, so its edge lines fall outside the canvas; only
    // smaller image pictures show them.
    drawPicture(m_pic, true);
    if (!building())
        DrawSelectionFrame();
    Loaded = true;
    finishPaint();
}

void tbi_thumb::SaveToCache()
{
    saveToCache(CacheName());
}

void tbi_thumb::saveToCache(const QString& name)
{
    // A bare ".jpg" has nothing before the extension to tell one tile from another.
    if (name == QLatin1String(".jpg") || m_pic.isNull())
        return;
    QByteArray bytes;
    if (!tileJpeg().encode(m_pic, bytes, nullptr, &uprightTileComment()))
        return;
    const QString path = CLCache::CacheFolder() + name;
    // The folder is created only after a write has failed, then the write is tried once more. Only
    // a file written in full is registered.
    if (!writeCacheFile(path, bytes)) {
        if (!ForceFolders(CLCache::CacheFolder()) || !writeCacheFile(path, bytes))
            return;
    }
    if (CLCache* cache = cacheService())
        cache->Register(path);
}

void tbi_thumb::ReleasePictures()
{
    // A tile not yet painted keeps its picture, since it may have no cache file to be read back
    // from.
    if (!Painted)
        return;
    m_pic = Bitmap24();
    m_canvas = QImage();
    Loaded = false;
}

void tbi_thumb::Reload()
{
    // Done first, so that a picture still being made for this tile does not arrive later and
    // replace the new one.
    if (m_grid)
        m_grid->ForgetTilePicture(this);
    m_pic = ProduceTilePicture(Path, viewMode());
    fillBackground();
    drawImagePicture();
    if (!building())
        DrawSelectionFrame();
    finishPaint();
}

void tbi_thumb::ToggleSelected()
{
    if (!m_grid)
        return;
    const int index = m_grid->IndexOf(this);
    if (index < 0)
        return;
    // DrawSelectionFrame asks the grid for the state, so the list entry must change before the
    // frame is drawn. FirstSelected is set only when the count goes from 0 to 1; selecting a
    // second tile leaves it alone.
    if (!m_grid->IsSelected(index)) {
        m_grid->TileList[index] = QStringLiteral("1#") + m_hint;
        DrawSelectionFrame();
        if (++m_grid->SelectedCount == 1)
            m_grid->FirstSelected = index;
    } else {
        m_grid->TileList[index] = QStringLiteral("0#") + m_hint;
        DrawSelectionFrame();
        --m_grid->SelectedCount;
    }
}

void tbi_thumb::DrawSelectionFrame()
{
    if (m_canvas.isNull())
        fillBackground();
    const int index = m_grid ? m_grid->IndexOf(this) : -1;
    const bool selected = index >= 0 && m_grid->IsSelected(index);
    QPainter painter(&m_canvas);
    const QRect outer(0, 0, kTileSize, kTileSize);
    if (selected || IsFolderTile()) {
        const QColor colour = selected ? QColor(0, 0, 255) : QColor(255, 255, 255);
        painter.setPen(colour);
        // drawRect outlines one pixel beyond the given width and height, so the rectangle is
        // shrunk by one to keep the line at 119, the last pixel of a 120 tile. The second
        // rectangle makes the frame two pixels thick.
        painter.drawRect(outer.adjusted(0, 0, -1, -1));
        painter.drawRect(outer.adjusted(1, 1, -2, -2));
    } else {
        const int last = kTileSize - 1;
        painter.setPen(kButtonFace);
        painter.drawLine(0, 0, last, 0);
        painter.drawLine(0, 0, 0, last);
        painter.setPen(kButtonShadow);
        painter.drawLine(0, last, last, last);
        painter.drawLine(last, 0, last, last);
        painter.setPen(kInnerFrame);
        painter.drawRect(outer.adjusted(1, 1, -2, -2));
    }
    painter.end();
    finishPaint();
}

void tbi_thumb::fillBackground()
{
    if (m_canvas.isNull())
        m_canvas = QImage(kTileSize, kTileSize, QImage::Format_RGB32);
    m_canvas.fill(kBackground);
}

void tbi_thumb::drawPicture(const Bitmap24& picture, bool frame)
{
    if (picture.isNull())
        return;
    const int w = picture.width(), h = picture.height();
    // A 100 x 80 picture lands at (10, 20); its edge lines run just outside it, from column 9 to
    // column 110.
    const int x = (kTileSize - w) / 2, y = (kTileSize - h) / 2;
    QPainter painter(&m_canvas);
    painter.drawImage(x, y, picture.view());
    if (!frame)
        return;
    painter.setPen(kButtonShadow);
    painter.drawLine(x - 1, y + h, x - 1, y - 1);
    painter.drawLine(x - 1, y - 1, x + w, y - 1);
    painter.setPen(kPictureEdge);
    painter.drawLine(x + w, y - 1, x + w, y + h);
    painter.drawLine(x + w, y + h, x - 1, y + h);
}

void tbi_thumb::drawImagePicture()
{
    // A file that cannot be read says so rather than leave the tile blank; that
    // picture is never cached, so a repaired file shows at the next build.
    if (m_pic.isNull())
        drawPicture(UnreadablePicture(), false);
    else
        drawPicture(m_pic, true);
}

void tbi_thumb::finishPaint()
{
    // An update() from within paintEvent would schedule another paint event, and a tile waiting
    // for its source would repaint without end.
    if (!m_inPaintEvent)
        update();
}

void tbi_thumb::paintEvent(QPaintEvent*)
{
    if (NeedsPaint()) {
        m_inPaintEvent = true;
        if (WaitsForSource()) {
            // An empty frame now; the grid makes the picture in its turn.
            fillBackground();
            DrawSelectionFrame();
            // m_grid is not null here, as WaitsForSource requires it. Each paint event asks again
            // while the tile waits; the queue takes a tile only once.
            m_grid->RequestTilePicture(this);
        } else {
            Paint();
        }
        m_inPaintEvent = false;
    }
    QPainter(this).drawImage(0, 0, m_canvas);
}

void tbi_thumb::mousePressEvent(QMouseEvent* event)
{
    m_afterDoubleClick = false;
    m_pressPos = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void tbi_thumb::mouseMoveEvent(QMouseEvent* event)
{
    if (m_grid && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance() &&
        m_grid->StartDrag)
        m_grid->StartDrag(this);
}

void tbi_thumb::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends a second release after a double click; the flag keeps it from also counting as a
    // click. Releasing outside the tile cancels the click.
    const bool click = event->button() == Qt::LeftButton && !m_afterDoubleClick && rect().contains(event->position().toPoint());
    m_afterDoubleClick = false;
    if (click && m_grid)
        m_grid->TileClick(this);
}

void tbi_thumb::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_afterDoubleClick = true;
    if (m_grid)
        m_grid->TileDblClick(this);
}
