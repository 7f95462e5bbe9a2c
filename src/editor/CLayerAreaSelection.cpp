// The layer area's selection commands and the crop.
#include "editor/CLayerArea.h"

#include "editor/PixelFill.h"

// Changes the selected region, edits the current layer's pixels inside or outside it, and applies
// the crop. The selection is held in canvas coordinates and a layer's shape in its own, so regions
// are converted with ToLayer or ToCanvas where the two meet. Edits of pixels shrink the layer and
// drop its snapshot first, because the snapshot would bring back the old picture.
void CLayerArea::CombineSelection(const Region& region, SelectionMode mode)
{
    const PixelRect before = selection.region.boundingBox();
    selection.Combine(region, mode);
    RedrawAreas(before, selection.region.boundingBox());
}

void CLayerArea::SelectLayerShape(CLayer& layer, SelectionMode mode)
{
    layer.ShapeFromMask();
    CombineSelection(layer.ToCanvas(layer.shape), mode);
    if (Recording()) {
        auto step = std::make_unique<CLayerSelectionMacro>();
        step->mode = mode;
        Record(std::move(step));
    }
}

void CLayerArea::ApplyFreeSelection(SelectionMode mode)
{
    const Region polygon = freeMounter.ToRegion();
    // The points are recorded, and the region above is built from them, before the reset discards
    // them.
    RecordSelection(CSelectionMacro::Polygon, mode, freeMounter.points);
    ChangeDecorations([&] { freeMounter.ResetPoints(); });
    CombineSelection(polygon, mode);
}

void CLayerArea::SetSelectionEllipse(bool ellipse)
{
    ChangeDecorations([&] { mounter.isEllipse = ellipse; });
}

void CLayerArea::Deselect()
{
    if (selection.IsEmpty())
        return;
    const Region marked = selection.region;
    selection.Clear();
    Compose(Region(marked.boundingBox()));
    // Deselecting is recorded as replacing the selection with a polygon that has no points.
    RecordSelection(CSelectionMacro::Polygon, SelectionMode::Replace, {});
}

void CLayerArea::InvertSelection()
{
    if (selection.IsEmpty())
        return;
    selection.Combine(Region(PixelRect{0, 0, canvas.width, canvas.height}) - selection.region, SelectionMode::Replace);
    Redraw();
    RecordSelectionOp(CSelectionOpMacro::InvertSel);
}

void CLayerArea::ClearSelectionArea(bool outside)
{
    if (selection.IsEmpty() || !currentLayer)
        return;
    modified = true;
    currentLayer->Shrink();
    currentLayer->DropSnapshot();
    currentLayer->changed = true;
    const PixelRect before = currentLayer->BoundsOnCanvas();
    Region area = outside ? Region(PixelRect{0, 0, canvas.width, canvas.height}) - selection.region : selection.region;
    area = currentLayer->ToLayer(area);
    // Only pixels that belong to the layer's shape are filled.
    area.intersect(currentLayer->shape);
    FillRegionColour(currentLayer->pixels.editImage(), area, kWhite);
    FillRegionColour(currentLayer->pixels.editMask(), area, kWhite);
    // The shape must be rebuilt from the whitened mask before the new bounds are read below.
    currentLayer->ShapeFromMask();
    RedrawAreas(before, currentLayer->BoundsOnCanvas());
    RecordSelectionOp(outside ? CSelectionOpMacro::OutsideClear : CSelectionOpMacro::InsideClear);
}

void CLayerArea::PaintIntoSelection(const std::function<Region(CLayer&, const Region&)>& paint)
{
    if (selection.IsEmpty() || !currentLayer)
        return;
    modified = true;
    currentLayer->Shrink();
    currentLayer->DropSnapshot();
    const PixelRect before = currentLayer->BoundsOnCanvas();
    // The layer may have to grow to reach the selection, which is why its bounds were read
    // beforehand.
    const Region added = currentLayer->Extend(0, 0, selection.region);
    paint(*currentLayer, added);
    RedrawAreas(before, currentLayer->BoundsOnCanvas());
}

void CLayerArea::FillSelection(uint32_t colour)
{
    // This is the same condition under which PaintIntoSelection goes ahead, so a fill that does
    // nothing leaves no step in the macro.
    if (Recording() && !selection.IsEmpty() && currentLayer) {
        auto step = std::make_unique<CFillMacro>();
        step->colour = colour;
        Record(std::move(step));
    }
    PaintIntoSelection([&](CLayer& layer, const Region& area) { return layer.FillRegion(area, colour); });
}

void CLayerArea::StrokeSelection(uint32_t colour, int penHeight, int penWidth)
{
    if (Recording() && !selection.IsEmpty() && currentLayer) {
        auto step = std::make_unique<CStrokeMacro>();
        step->colour = colour;
        step->penWidth = penWidth;
        step->penHeight = penHeight;
        Record(std::move(step));
    }
    PaintIntoSelection(
        [&](CLayer& layer, const Region& area) { return layer.StrokeRegion(area, colour, penHeight, penWidth); });
}

void CLayerArea::ApplyCrop()
{
    if (cropSelection.IsEmpty())
        return;
    modified = true;
    const PixelRect box = cropSelection.region.boundingBox();
    // The crop's corner becomes the canvas origin: with a box starting at (30, 20), a layer at
    // (50, 60) ends at (20, 40).
    for (auto& layer : layers)
        layer->MoveBy(-box.left, -box.top);
    cropSelection.Clear();
    SetCanvasSize(box.width(), box.height());
    if (Recording()) {
        auto step = std::make_unique<CCropMacro>();
        step->left = box.left;
        step->top = box.top;
        step->right = box.right;
        step->bottom = box.bottom;
        Record(std::move(step));
    }
}
