// The layer area's tools, driven by pointer and key events.
#include "editor/CLayerArea.h"

#include "editor/RectUnion.h"

#include <Qt>

#include <algorithm>
#include <cstdlib>

namespace {

// The brush of each brush tool, as an index into `brushes`; -1 for none.
int BrushIndexFor(EditorTool tool)
{
    // The numbers are positions in `brushes`, so that list and this switch must change together. A
    // tool without a case here, such as ShapeEraser, does not count as a brush tool in
    // IsBrushTool.
    switch (tool) {
    case EditorTool::TranspEraser: return 3;
    case EditorTool::OpaquePainter: return 0;
    case EditorTool::TranspPainter: return 4;
    case EditorTool::ColourRemover: return 2;
    case EditorTool::BlurBrush: return 1;
    case EditorTool::FloodFill: return 5;
    default: return -1;
    }
}

// Picks the tools whose brush coverage is reset when the tool is chosen, at a press and at the
// start of a replayed stroke. OpaquePainter and FloodFill have brushes too but are left out.
bool ResetsCoverageOnStart(EditorTool tool)
{
    return tool == EditorTool::TranspEraser || tool == EditorTool::TranspPainter ||
           tool == EditorTool::ColourRemover || tool == EditorTool::BlurBrush;
}

uint32_t PixelColour(const Bitmap24& b, QPoint p)
{
    // The pointer may lie outside the picture, where no pixel can be read; the result is then 0,
    // the same as for black.
    if (p.x() < 0 || p.y() < 0 || p.x() >= b.width() || p.y() >= b.height())
        return 0;
    const uint8_t* px = b.row(p.y()) + p.x() * 3;
    // The pixel's first byte ends up highest: the bytes 0x10, 0x20, 0x30 give 0x102030.
    return px[2] | (px[1] << 8) | (px[0] << 16);
}

} // namespace

bool CLayerArea::IsBrushTool() const
{
    return BrushIndexFor(tool) >= 0;
}

// Finishes the old tool, switches, then prepares the new one. The order matters: tests above the
// assignment to `tool` ask about the tool being left, those below it about the one chosen.
void CLayerArea::SetTool(EditorTool newTool)
{
    if (newTool == tool)
        return;
    // The earlier value is put back before the final Refresh, so a hold set by a caller outlasts
    // the switch.
    const bool wasHolding = holdRefresh;
    holdRefresh = wasHolding || holdPreview;
    // The old tool's drawings must be located before any state changes; they are composed further
    // down together with the new tool's.
    Region stale = DecorationArea();
    const bool rotationChanges = newTool == EditorTool::RotateLayer || tool == EditorTool::RotateLayer;
    if (tool == EditorTool::Crop && !cropSelection.IsEmpty()) {
        cropSelection.Clear();
        // The veil lay everywhere outside the crop rectangle, so the whole canvas has to be
        // composed again.
        stale = Region(PixelRect{0, 0, canvas.width, canvas.height});
    }
    if (tool == EditorTool::FreeSelection)
        freeMounter.ResetPoints();
    if (tool == EditorTool::ResizeLayer && currentLayer) {
        stale.unite(Region(currentLayer->BoundsOnCanvas()));
        // The size is recorded on leaving the tool, so several drags of the handles make one step
        // with the final size.
        RecordLayerProperties(true);
    }
    rotationFrame = Region();
    tool = newTool;
    if (tool == EditorTool::Crop)
        cropMounter.Reset();
    if (tool == EditorTool::RectSelection)
        mounter.Reset();
    if (tool == EditorTool::FreeSelection)
        freeMounter.ResetPoints();
    if (currentLayer) {
        // Dropping the snapshot both on entering and on leaving rotation keeps either side from
        // starting with the picture the other one kept.
        if (rotationChanges) {
            currentLayer->DropSnapshot();
            currentLayer->changed = true;
        }
        currentLayer->Shrink();
        if (tool == EditorTool::RotateLayer) {
            currentLayer->PrepareRotation();
            // The content's box, not the square that holds any rotation of it.
            rotationBox = Region(currentLayer->ToCanvas(currentLayer->shape).boundingBox());
        }
        // Taken after the shrinking and the rotation's preparation, so that later resizes and
        // turns restart from the prepared state.
        currentLayer->TakeSnapshot();
        if (tool == EditorTool::ResizeLayer)
            resizeHandles.Place(currentLayer->BoundsOnCanvas(), currentLayer->flippedX, currentLayer->flippedY);
    }
    const int index = BrushIndexFor(tool);
    // Tools without a brush leave `brush` pointing at the last one used.
    if (index >= 0) {
        brush = brushes[static_cast<std::size_t>(index)].second.get();
        if (ResetsCoverageOnStart(tool) && currentLayer)
            brush->ResetCoverage(currentLayer->Width(), currentLayer->Height());
    }
    Compose(stale | DecorationArea());
    if (tool == EditorTool::RotateLayer && !holdPreview && currentLayer)
        ShowRotationFrame(CLayer::kNoResizeRect, false, 0);
    SetCursorForTool();
    holdRefresh = wasHolding;
    Refresh();
}

void CLayerArea::MoveCurrentLayerBy(int dx, int dy)
{
    if (!currentLayer || currentLayer->IsEmpty())
        return;
    const PixelRect before = currentLayer->BoundsOnCanvas();
    currentLayer->MoveBy(dx, dy);
    // A move that would take the layer wholly off the canvas is undone in full: on a canvas 100
    // wide, a layer at 95 moved by 10 would start at 105, so it stays at 95.
    if (currentLayer->BoundsOnCanvas().intersected({0, 0, canvas.width, canvas.height}).isEmpty())
        currentLayer->MoveBy(-dx, -dy);
    RedrawAreas(before, currentLayer->BoundsOnCanvas());
}

void CLayerArea::ResizeCurrentLayer(const PixelRect& rect, int quality)
{
    if (!currentLayer || currentLayer->IsEmpty())
        return;
    const PixelRect before = currentLayer->BoundsOnCanvas();
    // Each resize restarts from the snapshot, so repeated resizing does not pile up losses. The
    // snapshot must be current by then; SetTool and SetLayerRect see to that.
    currentLayer->RestoreSnapshot();
    currentLayer->ResizeTo(rect, quality);
    RedrawAreas(before, currentLayer->BoundsOnCanvas());
}

void CLayerArea::MouseDown(MouseButton button, int shift, QPoint position)
{
    if (button != MouseButton::Left)
        return;
    point = position;
    MoveCursorTo(point);
    downShift = shift | ShiftState::LeftButton;
    m_buttonDown = true;
    m_strokeBox = {};
    m_captureDecided = false;
    m_capturing = false;
    // Moving pushes its step further down, once the layer under the pointer is picked, and
    // RotateCurrentLayer pushes its own.
    if (tool != EditorTool::MoveLayer && tool != EditorTool::RotateLayer && tool != EditorTool::RectSelection &&
        tool != EditorTool::FreeSelection && tool != EditorTool::Crop)
        PushUndo(true);
    anchor = point;
    // A Shift-click with a brush continues from where the last stroke ended,
    // as a straight line, and is not axis-locked.
    m_shiftContinued = IsBrushTool() && (shift & ShiftState::Shift);
    if (m_shiftContinued)
        anchor = previous;
    // The first segment runs from here to the click: if the last stroke ended at (10, 10), a
    // Shift-click at (50, 10) paints the line between them.
    previous = anchor;
    // 2 means that no axis is chosen yet; BrushMove sets 1 for horizontal or 0 for vertical.
    axisLock = 2;

    bool handled = false;
    switch (tool) {
    case EditorTool::MoveLayer:
        if (!(shift & ShiftState::Ctrl)) {
            // The search runs from the top of the stack, so the uppermost visible layer hit wins.
            // With Ctrl held, or when nothing is hit, the current layer stays and is the one
            // dragged.
            for (std::size_t i = 0; i < layers.size(); ++i)
                if (layers[i]->visible && layers[i]->HitTest(anchor.x(), anchor.y(), false)) {
                    // A replay must move the same layer: the pick is kept as a selection.
                    if (layers[i].get() != currentLayer)
                        RecordLayerAction(CLayerListActionMacro::Select, static_cast<int>(i));
                    currentLayer = layers[i].get();
                    currentLayer->TakeSnapshot();
                    if (onLayerPicked)
                        onLayerPicked();
                    break;
                }
        }
        PushUndo(false);
        SetCursorForTool(); // the closed hand
        handled = true;
        break;
    case EditorTool::RectSelection:
        selecting = true;
        // With Shift or Alt the old selection is kept, for MouseUp to combine with the new band.
        if (!(shift & (ShiftState::Shift | ShiftState::Alt)))
            Deselect();
        ChangeDecorations([&] { mounter.Reset(); });
        handled = true;
        break;
    case EditorTool::FreeSelection:
        selecting = true;
        ChangeDecorations([&] { EditFreePolygonAt(point, shift); });
        handled = true;
        break;
    case EditorTool::ResizeLayer:
        resizeHandles.Press(resizeHandles.HandleAt(point));
        handled = true;
        break;
    case EditorTool::Crop:
        ChangeDecorations([&] {
            cropSelection.grabbedHandle = cropSelection.HandleNear(point);
            // A handle index of 0 or more adjusts the existing rectangle; a press elsewhere
            // discards it and starts a new band.
            cropSelection.dragging = cropSelection.grabbedHandle >= 0;
            if (!cropSelection.dragging) {
                cropSelection.Clear();
                cropMounter.Reset();
            }
        });
        handled = true;
        break;
    default:
        // A continued stroke keeps the coverage of the one it extends.
        if (ResetsCoverageOnStart(tool) && !m_shiftContinued && currentLayer)
            brush->ResetCoverage(currentLayer->Width(), currentLayer->Height());
        break;
    }
    if (onToolMouseDown)
        onToolMouseDown(cursor.Centre(), button, shift);
    // The remaining tools act at the press itself through this move, so a click without a drag
    // already paints, erases or picks a colour.
    if (!handled)
        MouseMove(shift, position);
}

void CLayerArea::MouseMove(int shift, QPoint position)
{
    point = position;
    MoveCursorTo(point);
    colourUnderCursor = PixelColour(canvas.display, point);
    FollowModifiersWithCursor(shift);
    if (m_buttonDown) {
        switch (tool) {
        case EditorTool::MoveLayer:
            MoveCurrentLayerBy(point.x() - previous.x(), point.y() - previous.y());
            break;
        case EditorTool::ShapeEraser:
            if (currentLayer) {
                modified = true;
                const PixelRect before = currentLayer->BoundsOnCanvas();
                // The null stands where BrushStroke passes the selection, so this eraser is not
                // confined to the selected area.
                const Region swept = currentLayer->EraseStroke(nullptr, canvas.width, canvas.height, point, previous,
                                                               StrokeCaptureHook());
                Compose(currentLayer->ToCanvas(swept) | Region(before));
            }
            break;
        case EditorTool::ColourPicker:
            SetBrushColour(colourUnderCursor);
            break;
        case EditorTool::RectSelection:
            ChangeDecorations([&] { DragRubberBand(mounter, shift); });
            break;
        case EditorTool::FreeSelection:
            ChangeDecorations([&] { freeMounter.MoveCurrent(ClampedToCanvas(point)); });
            break;
        case EditorTool::ResizeLayer:
            DragResizeHandles(shift);
            break;
        case EditorTool::Crop:
            ChangeDecorations([&] {
                if (cropSelection.dragging)
                    cropSelection.DragHandle(point.x() - previous.x(), point.y() - previous.y());
                else
                    DragRubberBand(cropMounter, shift);
            });
            break;
        default:
            if (IsBrushTool())
                BrushMove(shift);
            break;
        }
        // This must follow the switch, whose cases measure their step from the old value. After
        // the release it stays at the drag's end, which is where a Shift-click continues.
        previous = point;
    }
    UpdateMagnifier();
}

// A brush drag with Shift keeps the axis of its first move.
void CLayerArea::BrushMove(int shift)
{
    if ((shift & ShiftState::Shift) && !m_shiftContinued) {
        // Reached only when Shift goes down after the button. A first move of (5, 3) locks to
        // horizontal; a tie such as (3, 3) locks to vertical.
        if (axisLock == 2)
            axisLock = std::abs(point.x() - previous.x()) > std::abs(point.y() - previous.y()) ? 1 : 0;
        // The point itself is changed, so the next segment starts on the locked line and not at
        // the pointer.
        if (axisLock == 1)
            point.setY(previous.y());
        else
            point.setX(previous.x());
    } else {
        axisLock = 2;
    }
    BrushStroke();
}

// A grabbed handle changes the box; without one the layer and the handles
// move with the pointer.
void CLayerArea::DragResizeHandles(int shift)
{
    if (!currentLayer)
        return;
    const int dx = point.x() - previous.x();
    const int dy = point.y() - previous.y();
    // Only the box follows the pointer during the drag; MouseUp resizes the pixels once, from the
    // final box.
    if (resizeHandles.dragged() >= 0) {
        ChangeDecorations([&] { resizeHandles.Drag(dx, dy, shift & ShiftState::Shift); });
        return;
    }
    ChangeDecorations([&] {
        MoveCurrentLayerBy(dx, dy);
        // The handles are placed from the layer's actual bounds, as the move may have been taken
        // back at the canvas edge.
        resizeHandles.Place(currentLayer->BoundsOnCanvas(), currentLayer->flippedX, currentLayer->flippedY);
    });
}

// The selection tools' cross shows a plus with Shift and a minus with Alt.
void CLayerArea::FollowModifiersWithCursor(int shift)
{
    if (tool != EditorTool::RectSelection && tool != EditorTool::FreeSelection)
        return;
    const int kind = (shift & ShiftState::Shift) ? CCursor::CrossPlus
                     : (shift & ShiftState::Alt) ? CCursor::CrossMinus
                                                 : CCursor::Cross;
    // Without this test each pointer move would compose the cursor's area anew.
    if (kind != cursor.kind)
        SetCursorKind(kind, 16, 16, 8, 8);
}

// A click of the free selection tool: a point under the pointer becomes
// current, otherwise a new one is appended; Shift duplicates the current
// point, Alt deletes it; the current point follows the pointer.
void CLayerArea::EditFreePolygonAt(QPoint at, int shift)
{
    if (!freeMounter.HitPoint(at)) {
        freeMounter.points.push_back(at);
        freeMounter.SetCurrent(freeMounter.Count() - 1);
    }
    if (shift & ShiftState::Shift)
        freeMounter.DuplicateCurrent();
    if (shift & ShiftState::Alt)
        freeMounter.DeleteCurrent(); // the previous point stays where it is
    else
        freeMounter.MoveCurrent(ClampedToCanvas(at));
}

QPoint CLayerArea::ClampedToCanvas(QPoint p) const
{
    // The limits are edges, not pixel indexes: on a canvas 100 wide, 130 becomes 100 and not 99,
    // so that a polygon can reach the right and bottom borders.
    return {std::clamp(p.x(), 0, canvas.width), std::clamp(p.y(), 0, canvas.height)};
}

// The hook that keeps the old pixels of each area a stroke is about to
// write, or none when this drag keeps a whole copy instead.
std::function<void(const Region&)> CLayerArea::StrokeCaptureHook()
{
    // Asked once per drag: MouseDown clears the flag and later segments keep the first answer.
    if (!m_captureDecided) {
        m_captureDecided = true;
        m_capturing = BeginStrokeCapture();
    }
    if (!m_capturing)
        return nullptr;
    // The current layer is looked up when the hook runs, so the hook is meant for use within the
    // stroke at hand and not for keeping.
    return [this](const Region& area) {
        // The blur brush also writes the column right of each rectangle.
        const PixelRect box = area.boundingBox();
        // The box grows by one pixel on each side: {10, 10, 20, 20} is kept as {9, 9, 21, 21}.
        if (CAllChangedLayerPriorOpUnit* unit = StrokeUndoUnit())
            unit->Capture(*currentLayer, Region(PixelRect{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1}));
    };
}

void CLayerArea::BrushStroke()
{
    if (!currentLayer)
        return;
    // The ends are recorded after any axis lock, so a replay needs no modifier keys.
    if (Recording())
        m_macro.AddBrushStroke(tool, *brush, previous, point);
    modified = true;
    // An empty selection means painting without a limit, not painting nothing.
    const Region* clip = selection.IsEmpty() ? nullptr : &selection.region;
    const Region painted =
        currentLayer->PaintStroke(clip, canvas.width, canvas.height, *brush, point, previous, StrokeCaptureHook());
    const Region onCanvas = currentLayer->ToCanvas(painted);
    m_strokeBox = UnitedRects(m_strokeBox, onCanvas.boundingBox());
    Compose(onCanvas);
}

void CLayerArea::ReplayStrokeSegment(QPoint from, QPoint to, bool startsStroke)
{
    if (!currentLayer)
        return;
    if (startsStroke) {
        // As a mouse-down: one undo step for the drag, a fresh coverage.
        PushUndo(true);
        // The tool must be set before a replay, since both this test and the brush depend on it.
        if (ResetsCoverageOnStart(tool))
            brush->ResetCoverage(currentLayer->Width(), currentLayer->Height());
        m_strokeBox = {};
    }
    // The old pixels stay in the undo step's copy of the layer.
    m_captureDecided = true;
    m_capturing = false;
    // BrushStroke takes its segment from these two members. Calling it directly passes by the axis
    // lock, which the recorded points already reflect.
    previous = from;
    point = to;
    BrushStroke();
}

void CLayerArea::MouseUp(MouseButton button, int /*shift*/, QPoint /*position*/)
{
    if (button != MouseButton::Left || !m_buttonDown)
        return;
    m_buttonDown = false;
    if (IsBrushTool() || tool == EditorTool::ShapeEraser) {
        // A move by zero shifts nothing but redraws the layer's whole bounds once the stroke is
        // over.
        MoveCurrentLayerBy(0, 0);
        // Without capturing, the undo step holds a whole copy of the layer, which can be cut down
        // now that the stroke's extent is known.
        if (!m_capturing)
            CompactStrokeUndo();
    } else if (tool == EditorTool::MoveLayer) {
        SetCursorForTool(); // the open hand again
        // Recorded at the release, so a whole drag becomes one step with the final place.
        RecordLayerProperties(false);
    } else if (tool == EditorTool::RectSelection) {
        // The keys held at the press decide the mode; changing them during the drag does not.
        const bool withShift = downShift & ShiftState::Shift;
        const bool withAlt = downShift & ShiftState::Alt;
        const SelectionMode mode = withShift && withAlt ? SelectionMode::Intersect
                                   : withShift          ? SelectionMode::Add
                                   : withAlt            ? SelectionMode::Subtract
                                                        : SelectionMode::Replace;
        const Region band = mounter.ToRegion();
        RecordSelection(mounter.isEllipse ? CSelectionMacro::Ellipse : CSelectionMacro::Rectangle, mode,
                        mounter.points);
        ChangeDecorations([&] {
            mounter.Reset();
            selecting = false;
        });
        CombineSelection(band, mode);
    } else if (tool == EditorTool::FreeSelection) {
        // The polygon stays open for further clicks until ApplyFreeSelection or a change of tool
        // resets its points.
        selecting = false;
    } else if (tool == EditorTool::ResizeLayer && resizeHandles.dragged() >= 0 && currentLayer) {
        ChangeDecorations([&] {
            ResizeCurrentLayer(resizeHandles.box(), 2);
            resizeHandles.Place(currentLayer->BoundsOnCanvas(), currentLayer->flippedX, currentLayer->flippedY);
        });
    } else if (tool == EditorTool::Crop) {
        ChangeDecorations([&] {
            // Must be tested before the flag is cleared below: a dragged handle has already
            // changed the rectangle, and the band would replace it.
            if (!cropSelection.dragging)
                cropSelection.Combine(cropMounter.ToRegion(), SelectionMode::Replace);
            cropMounter.Reset();
            cropSelection.dragging = false;
            cropSelection.grabbedHandle = -1;
        });
    }
    downShift = 0;
    m_shiftContinued = false;
}

void CLayerArea::KeyDown(int key, int shift)
{
    if (key == Qt::Key_Space)
        spaceDown = true;
    if (!m_buttonDown)
        FollowModifiersWithCursor(shift);
    if (tool == EditorTool::Crop && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // With no crop rectangle this does nothing, and the key merely leaves the tool.
        ApplyCrop();
        SetTool(EditorTool::MoveLayer);
        return;
    }
    if (tool == EditorTool::MoveLayer) {
        const int step = (shift & ShiftState::Ctrl) ? 10 : 1;
        switch (key) {
        case Qt::Key_Left: MoveCurrentLayerBy(-step, 0); break;
        case Qt::Key_Right: MoveCurrentLayerBy(step, 0); break;
        case Qt::Key_Up: MoveCurrentLayerBy(0, -step); break;
        case Qt::Key_Down: MoveCurrentLayerBy(0, step); break;
        // Other keys leave here, so that they do not record a step without a move.
        default: return;
        }
        RecordLayerProperties(false);
        UpdateMagnifier();
    }
}

void CLayerArea::KeyUp(int key, int shift)
{
    if (key == Qt::Key_Space)
        spaceDown = false;
    if (!m_buttonDown)
        FollowModifiersWithCursor(shift);
}

// The rectangle from the anchor to the pointer: Space held drags it whole,
// Alt pressed during the drag centres it on the anchor; cut to the canvas,
// its corners become the band's points.
void CLayerArea::DragRubberBand(CSelectionMounter& band, int shift)
{
    // The anchor takes the pointer's step, so the size stays: with the anchor at (10, 10), a move
    // from (30, 30) to (35, 32) puts it at (15, 12), still 20 by 20.
    if (spaceDown)
        anchor += point - previous;
    QPoint corner = point;
    // Alt already held at the press means subtracting, so it does not centre the band as well.
    const bool centred = (shift & ShiftState::Alt) && !(downShift & ShiftState::Alt);
    // Mirrors the pointer through the anchor: with the anchor at (50, 50) and the pointer at (60,
    // 70), the other corner is (40, 30).
    const QPoint from = centred ? 2 * anchor - corner : anchor;
    const PixelRect rect = PixelRect{from.x(), from.y(), corner.x(), corner.y()}.normalized().intersected(
        {0, 0, canvas.width, canvas.height});
    // Resetting first leaves the band without points when the rectangle is empty or lies off the
    // canvas.
    band.Reset();
    if (rect.isEmpty())
        return;
    band.points = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
}
