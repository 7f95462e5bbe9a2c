#pragma once
// One tile of the thumbnail grid: a 120 x 120 control showing a reduced copy
// of an image with its date, or a folder picture with up to four of the
// folder's images. Every rendered tile is stored in the thumbnail cache.
//
// Paint() is the tile's rendering (from the cache, or from the source at most
// once per build); it draws on the tile's own canvas, which the control shows.
// The control calls Paint() itself the first time it is shown when the
// picture is in the cache, and again for a folder tile still waiting to
// compose its preview; an image tile of a grid that must be made from its
// source shows an empty frame and leaves the making to the grid's queue.
#include "imaging/Bitmap24.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

class ThumbnailGrid;

class tbi_thumb : public QWidget {
    Q_OBJECT
public:
    // grid may be null: such a tile is named and fitted as a focal one.
    explicit tbi_thumb(ThumbnailGrid* grid, QWidget* parent = nullptr);

    QString Path;          // image file or folder, no trailing "/"
    bool Loaded = false;   // produced (or being produced) since creation
    bool Painted = false;  // rendered once and written to the cache (kept after ReleasePictures)
    int LabelIndex = 0;    // index in the listing the grid was built from
    QString hint() const { return m_hint; }
    void setHint(const QString& hint);

    const Bitmap24& pic() const { return m_pic; }
    const QImage& Canvas() const { return m_canvas; }

    // The grid's view mode (0 without a grid).
    int viewMode() const;
    // An existing folder (whatever its name); everything else is drawn as an
    // image tile.
    bool IsFolderTile() const;
    // An image tile of a grid whose picture is neither made nor cached.
    bool WaitsForSource() const;
    // The canvas lacks the tile's picture (or a folder may compose it now).
    bool NeedsPaint() const;

    void Paint();
    // Shows the tile picture made from the source elsewhere (empty when the
    // file cannot be read), with its date, and caches it: what Paint() does
    // for a tile waiting for its source, after making the picture.
    void ShowMadePicture(Bitmap24 made);
    QString CacheName() const;
    void PaintFromCache();
    // Compresses the picture and writes it to the cache folder, registering
    // it with the cache; nothing when the picture is empty.
    void SaveToCache();
    // Frees the picture and canvas of a tile already painted and cached; the
    // tile reads them back from the cache when it is shown again.
    void ReleasePictures();
    // The picture made again from the source (after a rotation): no date, no
    // cache.
    void Reload();
    void ToggleSelected();
    void DrawSelectionFrame();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool building() const;
    bool cached(const QString& name) const;
    void paintImage(const QString& name);
    void paintImageFromSource(const QString& name);
    void showImagePicture(const QString& name, bool producedNow);
    void paintFolderFromPicture(const QString& name);
    void paintFromCache(const QString& name);
    void saveToCache(const QString& name);
    void fillBackground();
    void drawPicture(const Bitmap24& picture, bool frame);
    // The image tile's picture, or the "cannot read" picture without one.
    void drawImagePicture();
    void finishPaint();

    ThumbnailGrid* m_grid;
    QString m_hint;
    Bitmap24 m_pic;
    QImage m_canvas;
    bool m_inPaintEvent = false;
    bool m_afterDoubleClick = false;
    QPoint m_pressPos;
};
