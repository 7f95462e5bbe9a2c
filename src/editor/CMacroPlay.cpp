// Replaying macro steps on the layer area. A replay goes through the same
// operations as the user's input and is held to what that input can do:
// selections, crops and moves stay on the canvas, sizes stay bounded.
#include "editor/CLayerArea.h"
#include "editor/CMacro.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Coordinates beyond this are pulled in: they lie far outside any canvas and
// would overflow the region arithmetic.
constexpr int kMaxCoordinate = 1 << 20;
// A replayed layer size is at most this many times the canvas's.
constexpr int kMaxLayerScale = 4;
// The largest brush a replay sets (the brushes' stamps are regions).
constexpr int kMaxBrushSize = 1000;

int Bounded(int64_t value, int low = -kMaxCoordinate, int high = kMaxCoordinate)
{
    return static_cast<int>(std::clamp<int64_t>(value, low, high));
}

QPoint OnCanvas(const CLayerArea& area, QPoint p)
{
    return {std::clamp(p.x(), 0, area.canvas.width), std::clamp(p.y(), 0, area.canvas.height)};
}

uint32_t Colour24(uint32_t colour)
{
    return colour & 0x00FFFFFFu;
}

// Runs the change with the tool changes' preview and refresh held.
template <class Change>
void WithPreviewHeld(CLayerArea& area, Change change)
{
    const bool held = area.holdPreview;
    area.holdPreview = true;
    change();
    area.holdPreview = held;
}

} // namespace

void CLayerPropertiesMacro::Play(CLayerArea& area, CMacroReplayState&) const
{
    CLayer* layer = area.currentLayer;
    if (!layer)
        return;
    if (width == -1) {
        area.PushUndo(false);
        area.MoveCurrentLayerBy(Bounded(int64_t(left) - layer->left), Bounded(int64_t(top) - layer->top));
    } else if (!layer->IsEmpty()) {
        const int64_t h = height == -1 ? layer->Height() : height;
        const int64_t right = int64_t(left) + width;
        const int64_t bottom = int64_t(top) + h;
        const PixelRect rect{Bounded(left), Bounded(top), Bounded(right), Bounded(bottom)};
        const PixelRect canvasRect{0, 0, area.canvas.width, area.canvas.height};
        const bool sizeAllowed = std::llabs(right - left) <= int64_t(kMaxLayerScale) * std::max(1, area.canvas.width) &&
                                 std::llabs(bottom - top) <= int64_t(kMaxLayerScale) * std::max(1, area.canvas.height);
        // As a drag of the handles would, the layer keeps meeting the canvas.
        if (sizeAllowed && !rect.normalized().intersected(canvasRect).isEmpty()) {
            area.PushUndo(true);
            layer->Shrink();
            layer->DropSnapshot();
            layer->TakeSnapshot();
            area.ResizeCurrentLayer(rect, 2);
        }
    }
    area.SetLayerVisible(visible, false);
    area.SetLayerTransparency(false, std::clamp(transparency, 0.0, 1.0));
}

void CSelectionOpMacro::Play(CLayerArea& area, CMacroReplayState&) const
{
    if (op == InvertSel)
        area.InvertSelection();
    else
        area.ClearSelectionArea(op == OutsideClear);
}

void COtherOpMacro::Play(CLayerArea& area, CMacroReplayState&) const
{
    const CLayerArea::Operation* operation = area.FindOperation(name);
    if (!operation)
        return;
    const bool held = area.holdRefresh;
    area.holdRefresh = true;
    (*operation)(first, second, third);
    area.holdRefresh = held;
}

void CRotationMacro::Play(CLayerArea& area, CMacroReplayState&) const
{
    WithPreviewHeld(area, [&] {
        area.SetTool(EditorTool::RotateLayer);
        area.RotateCurrentLayer(true, angle);
        area.SetTool(EditorTool::MoveLayer);
    });
}

void CLayerSelectionMacro::Play(CLayerArea& area, CMacroReplayState&) const
{
    if (area.currentLayer)
        area.SelectLayerShape(*area.currentLayer, mode);
}

void CClipMacro::Play(CLayerArea& area, CMacroReplayState&) const
{
    switch (op) {
    case Copy: area.CopySelection(); break;
    case Paste: area.PasteLayer(); break;
    case Cut: area.CutSelection(); break;
    }
}

void CCropMacro::Play(CLayerArea& area, CMacroReplayState&) const
{
    // The crop tool's rectangle is drawn on the canvas: cut to it.
    area.cropSelection.Clear();
    const PixelRect box = PixelRect{Bounded(left), Bounded(top), Bounded(right), Bounded(bottom)}.normalized().intersected(
        {0, 0, area.canvas.width, area.canvas.height});
    if (box.isEmpty())
        return;
    area.cropSelection.Combine(Region(box), SelectionMode::Replace);
    area.ApplyCrop();
}

void CLayerListActionMacro::Play(CLayerArea& area, CMacroReplayState&) const
{
    switch (action) {
    case New: area.AddEmptyLayer(area.DefaultLayerName()); break;
    case Remove: area.DeleteCurrentLayer(); break;
    case Merge: area.MergeDown(); break;
    case Duplicate: area.DuplicateCurrentLayer(); break;
    case Up: area.MoveLayerUp(); break;
    case Down: area.MoveLayerDown(); break;
    case Select: area.SelectLayer(index); break;
    }
}

void CStrokeMacro::Play(CLayerArea& area, CMacroReplayState&) const
{
    area.StrokeSelection(Colour24(colour), Bounded(penHeight, 0), Bounded(penWidth, 0));
}

void CFillMacro::Play(CLayerArea& area, CMacroReplayState&) const
{
    area.FillSelection(Colour24(colour));
}

void CBrushSetMacro::Play(CLayerArea& area, CMacroReplayState& state) const
{
    const EditorTool tool = ToolOfKind(kind);
    WithPreviewHeld(area, [&] { area.SetTool(tool); });
    CAbstractBrush& brush = *area.brush;
    brush.SetShape(shape);
    brush.SetWidth(Bounded(width, 1, kMaxBrushSize));
    brush.SetHeight(Bounded(height, 1, kMaxBrushSize));
    brush.opacity = std::clamp(opacity, 0.0, 1.0);
    brush.colour = Colour24(colour);
    area.SyncBrushes();
    area.SetCursorForTool();
    state.brushSet = true;
    state.brushTool = tool;
}

void CBrushFromToMacro::Play(CLayerArea& area, CMacroReplayState& state) const
{
    if (state.brushSet)
        WithPreviewHeld(area, [&] { area.SetTool(state.brushTool); });
    const QPoint a(Bounded(from.x()), Bounded(from.y()));
    const QPoint b(Bounded(to.x()), Bounded(to.y()));
    // A segment that does not go on from the last one's end is a new drag.
    const bool starts = !(state.strokeOpen && state.strokeEnd == a);
    area.ReplayStrokeSegment(a, b, starts);
    state.strokeOpen = true;
    state.strokeEnd = b;
}

void CSelectionMacro::Play(CLayerArea& area, CMacroReplayState&) const
{
    if (mode == SelectionMode::Replace)
        area.Deselect();
    // The selection tools keep their points on the canvas.
    std::vector<QPoint> onCanvas;
    onCanvas.reserve(points.size());
    for (const QPoint& p : points)
        onCanvas.push_back(OnCanvas(area, p));
    Region region;
    if (kind != Polygon && onCanvas.size() == 4) {
        PixelRect box{onCanvas[0].x(), onCanvas[0].y(), onCanvas[0].x(), onCanvas[0].y()};
        for (const QPoint& p : onCanvas)
            box = {std::min(box.left, p.x()), std::min(box.top, p.y()), std::max(box.right, p.x()),
                   std::max(box.bottom, p.y())};
        // The rectangle tool's band: its four corners, as the live tool makes it.
        region = kind == Ellipse ? Region::Ellipse(box)
                                 : Region::Polygon({{box.left, box.top}, {box.right, box.top},
                                                    {box.right, box.bottom}, {box.left, box.bottom}});
    } else if (!onCanvas.empty()) {
        region = Region::Polygon(onCanvas);
    }
    area.CombineSelection(region, mode);
}
