#pragma once
// The tile area of the viewer's "Arquivos" page: one tile per sub-folder and
// per image file of a folder (or per My Photos entry), with captions, a
// selection kept in TileList ("0#" + hint / "1#" + hint), the three view
// modes and the background generation of the thumbnail cache. The viewer
// embeds it and answers its questions through a ThumbnailHost.
#include "imaging/Bitmap24.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QScrollArea>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class ApplicationIdle;
class QLabel;
class QMenu;
class QMimeData;
class QTimer;
class QToolButton;
class ThumbnailHost;
class TileRenderQueue;
class tbi_thumb;

class ThumbnailGrid : public QScrollArea {
    Q_OBJECT
public:
    explicit ThumbnailGrid(ThumbnailHost* host, QWidget* parent = nullptr);
    ~ThumbnailGrid() override;

    // View state.
    int ViewMode = 0;              // 0 file list, 1 thumbnails, 2 focal thumbnails
    QStringList TileList;          // "0#" / "1#" + hint, in tile order
    QList<tbi_thumb*> Tiles;       // the tiles, same order
    int SelectedCount = 0;
    int FirstSelected = -1;        // -1 until a tile of this grid is selected
    int CurrentTile = -1;          // -1 until a tile of this grid is clicked
    int Columns = 0;
    bool Building = false;
    bool MultiSelect = false;      // Ctrl held (the viewer keeps it)
    QString ShownFolder;           // with trailing "/"
    bool FromMyPhotos = false;
    bool ComposeAllowed = false;
    Bitmap24 FolderPicture;
    QString CurrentImagePath;      // the image of the tile clicked last

    // The widget holding the tiles and drawing their captions (inside the
    // scroll area).
    QWidget* TileArea() const { return m_area; }
    // Where tile index's caption (its hint) is drawn, under the tile.
    QRect CaptionRect(int index) const;
    // The view-mode button with its pop-up menu and its label, for the
    // viewer's view-mode bar.
    QWidget* ViewModeBar() const { return m_viewModeBar; }
    QToolButton* btnViewMode = nullptr;
    QLabel* lbViewMode = nullptr;
    QMenu* popViewMode = nullptr;

    void BuildThumbnails(const QString& folder);
    void RebuildThumbnails();
    void LayoutThumbnails();
    void TileClick(tbi_thumb* tile);
    void TileDblClick(tbi_thumb* tile);
    // Selects tile index alone and shows its image (a folder tile is only
    // selected); an index outside the grid only clears the selection.
    void SelectTile(int index);
    void ClearSelection();
    enum class Direction { Left, Up, Right, Down };
    // Arrow-key navigation from the first selected tile; with none selected
    // since the grid was built, from the tile of the shown image, else any
    // arrow selects the first tile.
    void MoveSelection(Direction direction);
    // Next (step 1) or previous (step -1) image: the nearest image tile that
    // way from the tile of the shown image (else from the tile clicked last),
    // folder tiles passed over, selected with SelectTile. Nothing happens at
    // the ends or while the grid is being built; false then.
    bool StepImage(int step);
    // The tile StepImage(step) would select; -1 when there is none.
    int ImageIndexAfter(int step) const;
    void SetViewMode(int mode);

    // Building blocks shared with the My Photos grid.
    // Frees every tile (later, so a tile may free its own grid from its
    // event handler), empties the lists and SelectedCount.
    void FreeTiles();
    // Creates a tile at (x, y) and appends it; its caption is drawn under it.
    tbi_thumb* AddTile(const QString& path, const QString& hint, int labelIndex, int x, int y);
    // Flow position of the next tile while building.
    struct FlowPosition {
        int x = 0;
        int y = 20;
        int columns = 1;
    };
    // Moves to the next place: along the row, or one tile per row when
    // "miniatures_columns" is 0; a new row when the page has no room left.
    void AdvanceFlow(FlowPosition& position) const;
    // Sizes the tile area to its tiles.
    void FitTileArea();
    // One tile to build: its path, hint (caption) and index in its listing.
    struct TileEntry {
        QString path;
        QString hint;
        int labelIndex = 0;
    };
    // Builds the tiles in flow order under the progress window (maximum
    // progressMaximum; none shown when 0), letting messages run and moving
    // the bar every few milliseconds and stopping at the stop request; then
    // shows the tile area.
    void BuildTiles(const QList<TileEntry>& entries, int progressMaximum);

    // A tile shown before its picture is made asks for it here: pictures are
    // made one per turn of the event loop, tiles in view first.
    void RequestTilePicture(tbi_thumb* tile);
    // The tile's picture was made otherwise (again, after its file changed):
    // one being made for it is dropped.
    void ForgetTilePicture(const tbi_thumb* tile);
    // Tiles still waiting for their picture.
    int TilesWaiting() const;
    // The part of the tile area in view, in its coordinates (empty while the
    // grid is not shown).
    QRect VisibleArea() const;
    // Tiles are widgets shown only once they come within a screen of the
    // view: a folder of thousands is laid out at once, and each tile pays
    // for being shown when it is scrolled to. Called whenever the view moves
    // or the tiles do.
    void ShowTilesNearView();
    // The tiles [first, last) whose rows, captions included, meet area.
    std::pair<int, int> TileRowsMeeting(const QRect& area) const;

    int IndexOf(const tbi_thumb* tile) const { return Tiles.indexOf(const_cast<tbi_thumb*>(tile)); }
    // The full path of tile index (its hint on My Photos tiles, else
    // ShownFolder + hint), and the tile of a full path (-1 when none).
    QString TilePath(int index) const;
    int IndexOfPath(const QString& path) const;
    bool IsSelected(int index) const;
    // Hints of the selected tiles, in grid order.
    QStringList SelectedHints() const;

    // Background cache generation: one tile per two idle moments of the
    // application while the pointer stays still, paused 500 ms after it moves.
    void ResetCacheGeneration();
    // The idle handler; runs at each idle moment once InstallIdleHandler has
    // been called (the viewer does so at its first show).
    void OnIdle();
    void InstallIdleHandler();
    QTimer* tmIdle = nullptr; // 500 ms, one shot

    // What dragging a tile carries (file addresses and kViewerDragFormat):
    // the selected tiles when the tile is one of them, else the tile alone.
    QMimeData* DragData(const tbi_thumb* tile) const;

    // Seams for tests: the pointer position and the drag start.
    std::function<QPoint()> PointerPos;
    std::function<void(tbi_thumb*)> StartDrag;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int MiniaturesColumns() const;
    int ContainerWidth() const;
    void ApplyViewModeGlyph(int mode);
    void ChooseViewMode(int mode);
    void DragTile(tbi_thumb* tile);

    class Area;

    ThumbnailHost* m_host;
    QWidget* m_area = nullptr;
    QWidget* m_viewModeBar = nullptr;
    ApplicationIdle* m_idle = nullptr;
    TileRenderQueue* m_renderQueue = nullptr;
    int m_buildGeneration = 0;

    struct CacheGeneration {
        bool Done = false;
        int NextIndex = 0;
        QSet<int> DoneList;
        QPoint LastPointer;
        bool PointerMoved = false;
    } m_generation;
};
