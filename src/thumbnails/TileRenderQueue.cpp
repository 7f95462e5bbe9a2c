#include "thumbnails/TileRenderQueue.h"

#include "thumbnails/tbi_thumb.h"

#include <QTimer>

TileRenderQueue::TileRenderQueue(std::function<QRect()> visibleArea, QObject* parent)
    : QObject(parent), m_visibleArea(std::move(visibleArea)), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (RenderNext())
            m_timer->start();
    });
}

void TileRenderQueue::Request(tbi_thumb* tile)
{
    if (!m_tiles.contains(tile))
        m_tiles.append(tile);
    if (!m_timer->isActive())
        m_timer->start();
}

bool TileRenderQueue::RenderNext()
{
    const QRect view = m_visibleArea();
    QPointer<tbi_thumb> next;
    QList<QPointer<tbi_thumb>> inView;
    for (const QPointer<tbi_thumb>& tile : std::as_const(m_tiles)) {
        if (!tile || !tile->isVisible() || !tile->geometry().intersects(view))
            continue;
        inView.append(tile);
        const QPoint at = tile->pos(), best = next ? next->pos() : QPoint();
        if (!next || at.y() < best.y() || (at.y() == best.y() && at.x() < best.x()))
            next = tile;
    }
    m_tiles = inView;
    if (!next)
        return false;
    m_tiles.removeOne(next);
    next->Paint();
    return !m_tiles.isEmpty();
}

void TileRenderQueue::Clear()
{
    m_tiles.clear();
    m_timer->stop();
}
