#include "thumbnails/TileRenderQueue.h"

#include "core/FreedMemory.h"
#include "thumbnails/TileRender.h"
#include "thumbnails/tbi_thumb.h"

#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {

bool readingOrder(const QPointer<tbi_thumb>& a, const QPointer<tbi_thumb>& b)
{
    const QPoint p = a->pos(), q = b->pos();
    return p.y() < q.y() || (p.y() == q.y() && p.x() < q.x());
}

} // namespace

TileRenderQueue::TileRenderQueue(std::function<QRect()> visibleArea, QObject* parent)
    : QObject(parent), m_visibleArea(std::move(visibleArea)), m_timer(new QTimer(this))
{
    m_workers.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    // A worker keeps the buffer it reads photos into (see LoadTileSource)
    // until it ends: idle workers end after two seconds, so that the memory
    // of a folder's tiles comes back soon after they are made.
    m_workers.setExpiryTimeout(2000);
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (RenderNext())
            m_timer->start();
    });
}

TileRenderQueue::~TileRenderQueue()
{
    m_workers.clear();
    m_workers.waitForDone();
}

QString TileRenderQueue::KeyOf(const QString& path, int viewMode)
{
    return QString::number(viewMode) + QLatin1Char('|') + path;
}

void TileRenderQueue::Request(tbi_thumb* tile)
{
    if (Making(tile) || m_tiles.contains(tile))
        return;
    m_tiles.append(tile);
    if (!m_timer->isActive())
        m_timer->start();
}

bool TileRenderQueue::Making(const tbi_thumb* tile) const
{
    const auto found = m_making.constFind(KeyOf(tile->Path, tile->viewMode()));
    return found != m_making.constEnd() && found->tile == tile;
}

bool TileRenderQueue::RenderNext()
{
    const QRect view = m_visibleArea();
    QList<QPointer<tbi_thumb>> inView;
    for (const QPointer<tbi_thumb>& tile : std::as_const(m_tiles))
        if (tile && tile->isVisible() && tile->geometry().intersects(view))
            inView.append(tile);
    std::stable_sort(inView.begin(), inView.end(), readingOrder);
    m_tiles.clear();
    tbi_thumb* madeHere = nullptr;
    // Whether a tile still needs its picture (a look at the cache) is asked
    // only when its turn comes, not at every turn of the queue.
    const auto stillWaits = [](tbi_thumb* tile) {
        if (tile->WaitsForSource())
            return true;
        tile->update(); // made meanwhile (at an idle moment): it paints from the cache
        return false;
    };
    for (const QPointer<tbi_thumb>& tile : std::as_const(inView)) {
        if (IsJpegName(tile->Path)) {
            // A file still being made for an earlier build waits until that
            // worker is done.
            if (m_making.size() < m_workers.maxThreadCount() && !m_making.contains(KeyOf(tile->Path, tile->viewMode()))) {
                if (stillWaits(tile))
                    StartWorker(tile);
                continue;
            }
        } else if (!madeHere) {
            if (stillWaits(tile))
                madeHere = tile;
            continue;
        }
        m_tiles.append(tile);
    }
    if (madeHere)
        madeHere->Paint();
    // JPEG tiles left over start when a worker hands its picture in.
    return std::any_of(m_tiles.cbegin(), m_tiles.cend(), [](const QPointer<tbi_thumb>& tile) { return tile && !IsJpegName(tile->Path); });
}

void TileRenderQueue::StartWorker(tbi_thumb* tile)
{
    const QString path = tile->Path;
    const int viewMode = tile->viewMode();
    const QString key = KeyOf(path, viewMode);
    m_making.insert(key, {tile});
    m_workers.start([this, key, path, viewMode] {
        auto picture = std::make_shared<Bitmap24>(ProduceTilePicture(path, viewMode));
        QMetaObject::invokeMethod(
            this, [this, key, path, viewMode, picture] { Deliver(key, path, viewMode, *picture); }, Qt::QueuedConnection);
    });
}

void TileRenderQueue::Deliver(const QString& key, const QString& path, int viewMode, const Bitmap24& picture)
{
    // A tile forgotten meanwhile (a new build, or its picture made again
    // after the file changed) is null: the picture is dropped.
    const QPointer<tbi_thumb> tile = m_making.take(key).tile;
    // The workers' buffers go back to the system once they have been idle a
    // moment (each worker keeps its own heap).
    if (m_making.isEmpty())
        ReturnFreedMemorySoon();
    if (tile && tile->Path == path && tile->viewMode() == viewMode && tile->WaitsForSource())
        tile->ShowMadePicture(picture);
    if (!m_tiles.isEmpty() && !m_timer->isActive())
        m_timer->start();
}

void TileRenderQueue::Forget(const tbi_thumb* tile)
{
    m_tiles.removeAll(const_cast<tbi_thumb*>(tile));
    for (InFlight& making : m_making)
        if (making.tile == tile)
            making.tile = nullptr;
}

void TileRenderQueue::Clear()
{
    m_tiles.clear();
    for (InFlight& making : m_making)
        making.tile = nullptr;
    m_timer->stop();
}
