// The layer area's tools, driven by pointer and key events.
#include "editor/CLayerArea.h"

#include "editor/RectUnion.h"

#include <Qt>

#include <cstdlib>

namespace {

// The brush of each brush tool, as an index into `brushes`; -1 for none.
int BrushIndexFor(EditorTool tool)
{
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

bool ResetsCoverageOnStart(EditorTool tool)
{
    return tool == EditorTool::TranspEraser || tool == EditorTool::TranspPainter ||
           tool == EditorTool::ColourRemover || tool == EditorTool::BlurBrush;
}

uint32_t PixelColour(const Bitmap24& b, QPoint p)
{
    if (p.x() < 0 || p.y() < 0 || p.x() >= b.width() || p.y() >= b.height())
        return 0;
    const uint8_t* px = b.row(p.y()) + p.x() * 3;
    return px[2] | (px[1] << 8) | (px[0] << 16);
}

} // namespace

bool CLayerArea::IsBrushTool() const
{
    return BrushIndexFor(tool) >= 0;
}

void CLayerArea::SetTool(EditorTool newTool)
{
    if (newTool == tool)
        return;
    const bool rotationChanges = newTool == EditorTool::RotateLayer || tool == EditorTool::RotateLayer;
    if (tool == EditorTool::Crop && !cropSelection.IsEmpty()) {
        cropSelection.Clear();
        Redraw();
    }
    tool = newTool;
    if (tool == EditorTool::Crop)
        cropMounter.Reset();
    if (tool == EditorTool::RectSelection)
        mounter = CSelectionMounter();
    if (tool == EditorTool::ResizeLayer && currentLayer) {
        currentLayer->Shrink();
        resizeHandles.Place(currentLayer->BoundsOnCanvas());
    }
    if (currentLayer) {
        if (rotationChanges) {
            currentLayer->DropSnapshot();
            currentLayer->changed = true;
        }
        currentLayer->Shrink();
        if (tool == EditorTool::RotateLayer)
            currentLayer->PrepareRotation();
        currentLayer->TakeSnapshot();
    }
    const int index = BrushIndexFor(tool);
    if (index >= 0) {
        brush = brushes[static_cast<std::size_t>(index)].second.get();
        if (ResetsCoverageOnStart(tool) && currentLayer)
            brush->ResetCoverage(currentLayer->Width(), currentLayer->Height());
    }
}

void CLayerArea::MoveCurrentLayerBy(int dx, int dy)
{
    if (!currentLayer || currentLayer->IsEmpty())
        return;
    const PixelRect before = currentLayer->BoundsOnCanvas();
    currentLayer->MoveBy(dx, dy);
    if (currentLayer->BoundsOnCanvas().intersected({0, 0, canvas.width, canvas.height}).isEmpty())
        currentLayer->MoveBy(-dx, -dy);
    RedrawAreas(before, currentLayer->BoundsOnCanvas());
}

void CLayerArea::ResizeCurrentLayer(const PixelRect& rect, int quality)
{
    if (!currentLayer || currentLayer->IsEmpty())
        return;
    const PixelRect before = currentLayer->BoundsOnCanvas();
    currentLayer->RestoreSnapshot();
    currentLayer->ResizeTo(rect, quality);
    RedrawAreas(before, currentLayer->BoundsOnCanvas());
}

void CLayerArea::MouseDown(MouseButton button, int shift, QPoint position)
{
    if (button != MouseButton::Left)
        return;
    point = position;
    downShift = shift | ShiftState::LeftButton;
    m_buttonDown = true;
    m_strokeBox = {};
    if (tool != EditorTool::MoveLayer && tool != EditorTool::RotateLayer && tool != EditorTool::RectSelection &&
        tool != EditorTool::FreeSelection && tool != EditorTool::Crop)
        PushUndo(true);
    anchor = point;
    // A Shift-click with a brush continues from where the last stroke ended,
    // as a straight line, and is not axis-locked.
    m_shiftContinued = IsBrushTool() && (shift & ShiftState::Shift);
    if (m_shiftContinued)
        anchor = previous;
    previous = anchor;
    axisLock = 2;

    bool handled = false;
    switch (tool) {
    case EditorTool::MoveLayer:
        if (!(shift & ShiftState::Ctrl)) {
            for (std::size_t i = 0; i < layers.size(); ++i)
                if (layers[i]->visible && layers[i]->HitTest(anchor.x(), anchor.y(), false)) {
                    currentLayer = layers[i].get();
                    currentLayer->TakeSnapshot();
                    if (onLayerPicked)
                        onLayerPicked();
                    break;
                }
        }
        PushUndo(false);
        handled = true;
        break;
    case EditorTool::RectSelection:
        selecting = true;
        if (!(shift & (ShiftState::Shift | ShiftState::Alt)))
            Deselect();
        mounter.Reset();
        handled = true;
        break;
    case EditorTool::ResizeLayer:
        resizeHandles.Press(resizeHandles.HandleAt(point));
        handled = true;
        break;
    case EditorTool::Crop:
        cropSelection.Clear();
        cropMounter.Reset();
        handled = true;
        break;
    case EditorTool::FreeSelection:
        handled = true;
        break;
    default:
        if (ResetsCoverageOnStart(tool) && !m_shiftContinued && currentLayer)
            brush->ResetCoverage(currentLayer->Width(), currentLayer->Height());
        break;
    }
    if (!handled)
        MouseMove(shift, position);
}

void CLayerArea::MouseMove(int shift, QPoint position)
{
    point = position;
    colourUnderCursor = PixelColour(canvas.display, point);
    if (!m_buttonDown)
        return;
    switch (tool) {
    case EditorTool::MoveLayer:
        MoveCurrentLayerBy(point.x() - previous.x(), point.y() - previous.y());
        break;
    case EditorTool::ShapeEraser:
        if (currentLayer) {
            modified = true;
            const PixelRect before = currentLayer->BoundsOnCanvas();
            const Region swept = currentLayer->EraseStroke(nullptr, canvas.width, canvas.height, point, previous);
            Compose(currentLayer->ToCanvas(swept) | Region(before));
        }
        break;
    case EditorTool::ColourPicker:
        SetBrushColour(colourUnderCursor);
        break;
    case EditorTool::RectSelection:
        DragRubberBand(mounter, shift);
        break;
    case EditorTool::ResizeLayer:
        if (resizeHandles.dragged() >= 0) {
            resizeHandles.Drag(point.x() - previous.x(), point.y() - previous.y(), shift & ShiftState::Shift);
        } else {
            MoveCurrentLayerBy(point.x() - previous.x(), point.y() - previous.y());
            if (currentLayer)
                resizeHandles.Place(currentLayer->BoundsOnCanvas());
        }
        break;
    case EditorTool::Crop:
        DragRubberBand(cropMounter, shift);
        break;
    default:
        if (IsBrushTool()) {
            if ((shift & ShiftState::Shift) && !m_shiftContinued) {
                if (axisLock == 2)
                    axisLock = std::abs(point.x() - previous.x()) > std::abs(point.y() - previous.y()) ? 1 : 0;
                if (axisLock == 1)
                    point.setY(previous.y());
                else
                    point.setX(previous.x());
            } else {
                axisLock = 2;
            }
            BrushStroke();
        }
        break;
    }
    previous = point;
}

void CLayerArea::BrushStroke()
{
    if (!currentLayer)
        return;
    modified = true;
    const Region* clip = selection.IsEmpty() ? nullptr : &selection.region;
    const Region painted = currentLayer->PaintStroke(clip, canvas.width, canvas.height, *brush, point, previous);
    const Region onCanvas = currentLayer->ToCanvas(painted);
    m_strokeBox = UnitedRects(m_strokeBox, onCanvas.boundingBox());
    Compose(onCanvas);
}

void CLayerArea::MouseUp(MouseButton button, int /*shift*/, QPoint /*position*/)
{
    if (button != MouseButton::Left || !m_buttonDown)
        return;
    m_buttonDown = false;
    if (IsBrushTool() || tool == EditorTool::ShapeEraser) {
        MoveCurrentLayerBy(0, 0);
        CompactStrokeUndo();
    } else if (tool == EditorTool::RectSelection) {
        const bool withShift = downShift & ShiftState::Shift;
        const bool withAlt = downShift & ShiftState::Alt;
        const SelectionMode mode = withShift && withAlt ? SelectionMode::Intersect
                                   : withShift          ? SelectionMode::Add
                                   : withAlt            ? SelectionMode::Subtract
                                                        : SelectionMode::Replace;
        selection.Combine(mounter.ToRegion(), mode);
        mounter.Reset();
        selecting = false;
        Redraw();
    } else if (tool == EditorTool::ResizeLayer && resizeHandles.dragged() >= 0) {
        ResizeCurrentLayer(resizeHandles.box(), 2);
        resizeHandles.Place(currentLayer->BoundsOnCanvas());
    } else if (tool == EditorTool::Crop) {
        cropSelection.Combine(cropMounter.ToRegion(), SelectionMode::Replace);
    }
    downShift = 0;
    m_shiftContinued = false;
}

void CLayerArea::KeyDown(int key, int shift)
{
    if (key == Qt::Key_Space)
        spaceDown = true;
    if (tool == EditorTool::Crop && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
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
        default: break;
        }
    }
}

void CLayerArea::KeyUp(int key, int /*shift*/)
{
    if (key == Qt::Key_Space)
        spaceDown = false;
}

// The rectangle from the anchor to the pointer: Space held drags it whole,
// Alt pressed during the drag centres it on the anchor; cut to the canvas,
// its corners become the band's points.
void CLayerArea::DragRubberBand(CSelectionMounter& band, int shift)
{
    if (spaceDown)
        anchor += point - previous;
    QPoint corner = point;
    const bool centred = (shift & ShiftState::Alt) && !(downShift & ShiftState::Alt);
    const QPoint from = centred ? 2 * anchor - corner : anchor;
    const PixelRect rect = PixelRect{from.x(), from.y(), corner.x(), corner.y()}.normalized().intersected(
        {0, 0, canvas.width, canvas.height});
    band.Reset();
    if (rect.isEmpty())
        return;
    band.points = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
}
