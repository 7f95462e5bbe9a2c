#pragma once
// Tiles of the grid waiting for their picture to be made from the source.
// A tile shown before its picture exists draws an empty frame and asks here.
// JPEG pictures (the costly ones) are made on worker threads, as many at once
// as the machine has cores, and handed to their tile on the UI thread; other
// files are made one per turn of the event loop. Either way each tile shows
// as soon as it is made and input is handled meanwhile. Tiles in view go
// first, in reading order; a tile no longer in view leaves the queue (it asks
// again when it is shown), so scrolling never waits for tiles out of view.
//
// A picture goes to the tile it was made for, if that tile still wants it;
// a picture made for a grid since rebuilt goes nowhere. A file is never made
// by two workers at once: a tile of a file being made waits its turn.
#include "imaging/Bitmap24.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QThreadPool>
#include <functional>

class QTimer;
class tbi_thumb;

class TileRenderQueue : public QObject {
    Q_OBJECT
public:
    // visibleArea: the part of the tile area in view, in its coordinates.
    explicit TileRenderQueue(std::function<QRect()> visibleArea, QObject* parent = nullptr);
    // Waits for the pictures being made (their results are dropped).
    ~TileRenderQueue() override;

    // Queues tile (once) and schedules the next turn.
    void Request(tbi_thumb* tile);
    // Drops the tiles out of view, starts workers on the first JPEG tiles in
    // view while workers are free, and makes the picture of the first other
    // tile in view; false when nothing is left to start or make.
    bool RenderNext();
    // Tiles waiting, including those whose picture a worker is making.
    int Waiting() const { return static_cast<int>(m_tiles.size() + m_making.size()); }
    // True while a worker makes tile's picture.
    bool Making(const tbi_thumb* tile) const;
    // Forgets tile (its picture was made otherwise): a picture being made
    // for it is dropped when it arrives.
    void Forget(const tbi_thumb* tile);
    // Forgets every tile.
    void Clear();

private:
    struct InFlight {
        QPointer<tbi_thumb> tile; // null once forgotten
    };
    static QString KeyOf(const QString& path, int viewMode);
    void StartWorker(tbi_thumb* tile);
    void Deliver(const QString& key, const QString& path, int viewMode, const Bitmap24& picture);

    std::function<QRect()> m_visibleArea;
    QList<QPointer<tbi_thumb>> m_tiles;
    QHash<QString, InFlight> m_making; // by KeyOf
    QTimer* m_timer;
    QThreadPool m_workers;
};
