#pragma once
// The editor's document and its interaction engine: the layer stack (index 0
// on top), the canvas and the picture shown for it, the current tool and the
// brushes, and the undo list. A plain object: the view forwards pointer and
// key events in canvas coordinates and repaints the area `dirty` reports.
#include "editor/CAbstractBrush.h"
#include "editor/CLayer.h"
#include "editor/CLayerPriorOps.h"
#include "editor/CLayerResizingConfig.h"
#include "editor/CSelection.h"
#include "editor/EditorTool.h"
#include "imaging/Bitmap24.h"
#include "imaging/Region.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct CCanvas {
    int width = 0;
    int height = 0;
    Bitmap24 display; // canvas size, one pixel per canvas pixel
};

class CLayerArea {
public:
    explicit CLayerArea(int canvasWidth = 0, int canvasHeight = 0);
    ~CLayerArea();

    CLayerArea(const CLayerArea&) = delete;
    CLayerArea& operator=(const CLayerArea&) = delete;

    // --- Layer list ---
    void AddLayer(std::unique_ptr<CLayer> layer);
    void AddEmptyLayer(const QString& name);
    QString DefaultLayerName() const;
    bool SelectLayer(int index);
    bool SelectLayerById(int32_t id);
    void DeleteCurrentLayer();
    void DuplicateCurrentLayer();
    bool MergeDown();
    bool MoveLayerUp();
    bool MoveLayerDown();
    void MoveCurrentLayerTo(int index);
    void SetLayerVisible(bool visible, bool redraw);
    void SetLayerTransparency(bool redraw, double transparency);
    void Clear();
    // Index of the layer in the stack, -1 when it is not there.
    int IndexOf(const CLayer* layer) const;
    int CurrentIndex() const { return IndexOf(currentLayer); }

    // --- Tools and geometry ---
    void SetTool(EditorTool newTool);
    // Refused (moved back) when the layer would no longer overlap the canvas.
    void MoveCurrentLayerBy(int dx, int dy);
    void SetCanvasSize(int width, int height);
    // Each of these pushes one undo step of the whole layer first.
    void RotateCurrentLayer(bool redraw, double angle);
    void MirrorCurrentLayer(bool horizontal, bool vertical);
    void AntialiasCurrentLayer(int strength);
    // Restores the snapshot and stretches the layer into the rectangle.
    void ResizeCurrentLayer(const PixelRect& rect, int quality);
    void SetBrushColour(uint32_t colour);
    // Shape, colour, size and opacity of the current brush to all brushes.
    void SyncBrushes();
    bool SetMagnifierZoom(double zoom);

    // --- Composition ---
    // Paints the clip white, then blends every visible layer from the bottom
    // up inside it; the target is the display unless given, and on the
    // display the selection's border is marked.
    void Compose(const Region& clip, Bitmap24* target = nullptr);
    void Redraw();
    // The whole document, canvas size, into the bitmap.
    void RenderTo(Bitmap24& bitmap);

    // --- Events (canvas points) ---
    void MouseDown(MouseButton button, int shift, QPoint position);
    void MouseMove(int shift, QPoint position);
    void MouseUp(MouseButton button, int shift, QPoint position);
    void KeyDown(int key, int shift);
    void KeyUp(int key, int shift);

    // --- Selection and crop ---
    void CombineSelection(const Region& region, SelectionMode mode) { selection.Combine(region, mode); }
    void Deselect();
    void InvertSelection();
    // White (and out of the shape) inside the selection, or outside it.
    void ClearSelectionArea(bool outside);
    void FillSelection(uint32_t colour);
    void StrokeSelection(uint32_t colour, int penHeight, int penWidth);
    // The current layer under the selection: blended over white to the
    // system clipboard, image and mask into clipboardPixels.
    void CopySelection();
    void CutSelection();
    // A new top layer from the clipboard's picture; false when it holds none.
    bool PasteLayer();
    // Every layer moves by minus the crop box's corner and the canvas takes
    // the box's size.
    void ApplyCrop();

    // --- Project folder ---
    // "metadata.ini" and the bitmaps of every layer (shrunk first) into the
    // folder (ending with "/"). False at the first file that cannot be
    // written.
    bool SaveLayers(const QString& folder);
    // Replaces the document by the one the folder holds, the default empty
    // layer at the bottom, unmodified. False with the reason, and the document left as it
    // was, when "metadata.ini" is missing or holds values no saved document
    // has.
    bool LoadLayers(const QString& folder, QString* error = nullptr);

    // --- Undo ---
    void PushUndo(bool wholeLayer);
    void Undo();
    void Redo();

    // Fields.
    std::vector<std::pair<QString, std::unique_ptr<CAbstractBrush>>> brushes;
    std::vector<std::unique_ptr<CLayer>> layers;
    QPoint anchor;
    QPoint point;
    QPoint previous;
    int downShift = 0;
    int axisLock = 2; // 0 vertical, 1 horizontal, 2 not decided
    EditorTool tool = EditorTool::MoveLayer;
    CLayer* currentLayer = nullptr;
    double magnifierZoom = 1;
    bool modified = false;
    CCanvas canvas;
    CAbstractBrush* brush = nullptr;
    uint32_t colourUnderCursor = 0;
    CLayerPriorOps undo{5};
    QString language = QStringLiteral("pt_br"); // interface language, set by the window
    std::function<void()> onLayerPicked;
    bool selecting = false;
    CSelection selection;
    CSelectionMounter mounter;
    CSelection cropSelection;
    CSelectionMounter cropMounter;
    bool spaceDown = false;
    CLayerResizingConfig resizeHandles;
    CBitmap clipboardPixels;
    // Canvas area changed since the view last took it.
    Region dirty;

private:
    bool IsBrushTool() const;
    void BrushStroke();
    void ChooseNextCurrentAfterRemoving(int removedIndex);
    void RemoveLayerAt(int index);
    void RedrawAreas(const PixelRect& before, const PixelRect& after);
    void ApplyUndoUnit(CLayerPriorOpUnit& unit, bool redo);
    void CompactStrokeUndo();
    void DragRubberBand(CSelectionMounter& band, int shift);
    void PaintIntoSelection(const std::function<Region(CLayer&, const Region&)>& paint);

    bool m_buttonDown = false;
    bool m_shiftContinued = false;
    PixelRect m_strokeBox;
    Bitmap24 m_clipboardSent; // the picture the last copy put on the clipboard // canvas area painted by the current drag
};
