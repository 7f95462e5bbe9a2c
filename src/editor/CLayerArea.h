#pragma once
// The editor's document and its interaction engine: the layer stack (index 0
// on top), the canvas and the picture shown for it, the current tool and the
// brushes, and the undo list. A plain object: the view forwards pointer and
// key events in canvas coordinates and repaints the area `dirty` reports.
#include "editor/CAbstractBrush.h"
#include "editor/CCursor.h"
#include "editor/CLayer.h"
#include "editor/CLayerMacro.h"
#include "editor/CLayerPriorOps.h"
#include "editor/CLayerResizingConfig.h"
#include "editor/CSelection.h"
#include "editor/CTextLayer.h"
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
    // A text layer at (0, 0) on top; an empty name gets the default one.
    void AddTextLayer(const QString& text, const LayerFont& font, const QString& name);
    // A current text layer takes the text and font and is rendered anew (its
    // place kept); false when the current layer is no text.
    bool SetTextLayer(const QString& text, const LayerFont& font);
    // Replaces a current text layer by a plain layer at the same index (same
    // id, name, pixels and place); false when the current layer is no text.
    bool ConvertTextLayer();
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
    // Chooses the move tool, then resizes the canvas (white) and redraws.
    void SetCanvasSize(int width, int height);
    // Each of these pushes one undo step of the whole layer first.
    void RotateCurrentLayer(bool redraw, double angle);
    void MirrorCurrentLayer(bool horizontal, bool vertical);
    void AntialiasCurrentLayer(int strength);
    // Restores the snapshot and stretches the layer into the rectangle.
    void ResizeCurrentLayer(const PixelRect& rect, int quality);
    // Move tool; one undo step; the layer at (left, top) stretched to the size.
    void SetLayerRect(int left, int top, int height, int width);
    // Preview of a rotation: the outline of the box (the layer's box when
    // rotation began when rect is (-1, -1, -1, -1)) turned by the angle
    // about its centre. The previous outline always goes (erase is kept for
    // callers; outlines are drawn from state, not by inverting twice).
    void ShowRotationFrame(const PixelRect& rect, bool erase, double angle);
    void SetBrushColour(uint32_t colour);
    // Shape, colour, size and opacity of the current brush to all brushes.
    void SyncBrushes();
    bool SetMagnifierZoom(double zoom);
    // Feeds onCursorInfo with the picture around the cursor, when on.
    void UpdateMagnifier();

    // --- Macro recorder ---
    CLayerMacro& Macro() { return m_macro; }
    const CLayerMacro& Macro() const { return m_macro; }
    // True while the recorder takes steps (recording and no replay running).
    bool Recording() const { return m_macro.recording && !m_macro.Playing(); }
    // A replayed brush stroke segment from one canvas point to another with
    // the current brush, cut to the canvas and the selection as a drag's;
    // startsStroke begins a new drag (one undo step, the brush's coverage
    // reset as a mouse-down does).
    void ReplayStrokeSegment(QPoint from, QPoint to, bool startsStroke);

    // --- Named operations (replayed by macros) ---
    using Operation = std::function<void(const QString&, const QString&, const QString&)>;
    void RegisterOperation(const QString& name, Operation callback, void* owner = nullptr);
    // The callback registered under the name, or nullptr.
    const Operation* FindOperation(const QString& name) const;

    // --- Composition ---
    // Paints the clip white, then blends every visible layer from the bottom
    // up inside it. The target is the display unless given; on the display
    // what is drawn over the picture (resize handles, the selection's
    // border, the crop veil, rubber bands, the rotation frame, the cursor)
    // is drawn inside the clip too, and the view is asked to refresh.
    void Compose(const Region& clip, Bitmap24* target = nullptr);
    void Redraw();
    // Asks the view to show what changed (nothing while holdRefresh is set).
    void Refresh();
    // The whole document, canvas size, into the bitmap.
    void RenderTo(Bitmap24& bitmap);

    // --- Events (canvas points) ---
    void MouseDown(MouseButton button, int shift, QPoint position);
    void MouseMove(int shift, QPoint position);
    void MouseUp(MouseButton button, int shift, QPoint position);
    void KeyDown(int key, int shift);
    void KeyUp(int key, int shift);
    // The pointer left the view: the drawn cursor goes.
    void HideCursor();
    // The cursor of the current tool; the brush tools' contour follows the
    // brush's size and shape (the window calls this when they change).
    void SetCursorForTool();

    // --- Selection and crop ---
    void CombineSelection(const Region& region, SelectionMode mode);
    // The layer's shape, rebuilt from its mask, combined on the canvas.
    void SelectLayerShape(CLayer& layer, SelectionMode mode);
    // The free polygon combined into the selection; the polygon is reset.
    void ApplyFreeSelection(SelectionMode mode);
    // Rectangle (false) or ellipse (true) for the rectangle selection tool.
    void SetSelectionEllipse(bool ellipse);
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
    // After every mouse-down: the cursor's centre, the button, the shift state.
    std::function<void(QPoint, MouseButton, int)> onToolMouseDown;
    // Magnifier feed: cursor's centre, colour under the cursor, magnified picture.
    std::function<void(QPoint, uint32_t, const Bitmap24&)> onCursorInfo;
    // The display changed inside `dirty`.
    std::function<void()> onRefresh;
    bool holdRefresh = false; // the view is not refreshed (macro replay)
    bool holdPreview = false; // no rotation frame and no refresh on tool changes
    bool magnifierOn = false;
    int magnifierWidth = 0;
    int magnifierHeight = 0;
    struct CGenericOpClass {
        QString name;
        Operation callback;
        void* owner = nullptr;
    };
    std::vector<CGenericOpClass> operations;
    Region rotationBox;   // the layer's box when rotation began
    Region rotationFrame; // the turned box shown now
    CCursor cursor;
    QString cursorFolder; // where the picture cursors are read from
    CFlexSelectionMounter freeMounter;
    bool selecting = false;
    CSelection selection;
    CSelectionMounter mounter;
    CCropSelection cropSelection;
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
    CAllChangedLayerPriorOpUnit* StrokeUndoUnit();
    bool BeginStrokeCapture();
    std::function<void(const Region&)> StrokeCaptureHook();
    void EndDrag();
    void PlaceHandlesAroundCurrent();
    void DragRubberBand(CSelectionMounter& band, int shift);
    void BrushMove(int shift);
    void DragResizeHandles(int shift);
    void FollowModifiersWithCursor(int shift);
    void EditFreePolygonAt(QPoint at, int shift);
    QPoint ClampedToCanvas(QPoint p) const;
    void DrawDecorations(const Region& area);
    std::vector<Region> DecorationAreas() const;
    Region DecorationArea() const;
    bool CropBandShown() const;
    Region CropVeilArea() const;
    void SetCursorKind(int kind, int width, int height, int hotspotX, int hotspotY);
    void MoveCursorTo(QPoint point);
    void ChangeDecorations(const std::function<void()>& change);
    void PaintIntoSelection(const std::function<Region(CLayer&, const Region&)>& paint);
    // Recording: each adds its step only while Recording().
    void Record(std::unique_ptr<CMacro> step);
    // LAYER_PROPERTIES of the current layer: its place, and its size or -1, -1.
    void RecordLayerProperties(bool withSize);
    void RecordLayerAction(CLayerListActionMacro::Action action, int index);
    void RecordSelection(CSelectionMacro::Kind kind, SelectionMode mode, const std::vector<QPoint>& points);
    void RecordSelectionOp(CSelectionOpMacro::Op op);
    void RecordClip(CClipMacro::Op op);

    bool m_buttonDown = false;
    bool m_shiftContinued = false;
    bool m_captureDecided = false; // the drag's first stroke chose whether to capture
    bool m_capturing = false;      // the stroke keeps old pixels per painted area
    PixelRect m_strokeBox; // canvas area painted by the current drag
    Bitmap24 m_clipboardSent; // the picture the last copy put on the clipboard
    CLayerMacro m_macro{*this};
};
