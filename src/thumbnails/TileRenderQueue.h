#pragma once
// Tiles of the grid waiting for their picture to be made from the source.
// A tile shown before its picture exists draws an empty frame and asks here;
// the queue makes one picture per turn of the event loop, so each tile shows
// as soon as it is made and input is handled between tiles. Tiles in view go
// first, in reading order; a tile no longer in view leaves the queue (it asks
// again when it is shown), so scrolling never waits for tiles out of view.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>

class QTimer;
class tbi_thumb;

class TileRenderQueue : public QObject {
    Q_OBJECT
public:
    // visibleArea: the part of the tile area in view, in its coordinates.
    explicit TileRenderQueue(std::function<QRect()> visibleArea, QObject* parent = nullptr);

    // Queues tile (once) and schedules the next turn.
    void Request(tbi_thumb* tile);
    // Makes the picture of the first tile in view and drops the tiles out of
    // view; false when nothing is left to make.
    bool RenderNext();
    int Waiting() const { return static_cast<int>(m_tiles.size()); }
    void Clear();

private:
    std::function<QRect()> m_visibleArea;
    QList<QPointer<tbi_thumb>> m_tiles;
    QTimer* m_timer;
};
