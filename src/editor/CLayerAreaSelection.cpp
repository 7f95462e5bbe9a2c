// The layer area's selection commands and the crop.
#include "editor/CLayerArea.h"

#include "editor/PixelFill.h"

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
}

void CLayerArea::ApplyFreeSelection(SelectionMode mode)
{
    const Region polygon = freeMounter.ToRegion();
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
}

void CLayerArea::InvertSelection()
{
    if (selection.IsEmpty())
        return;
    selection.Combine(Region(PixelRect{0, 0, canvas.width, canvas.height}) - selection.region, SelectionMode::Replace);
    Redraw();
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
    area.intersect(currentLayer->shape);
    FillRegionColour(currentLayer->pixels.editImage(), area, kWhite);
    FillRegionColour(currentLayer->pixels.editMask(), area, kWhite);
    currentLayer->ShapeFromMask();
    RedrawAreas(before, currentLayer->BoundsOnCanvas());
}

void CLayerArea::PaintIntoSelection(const std::function<Region(CLayer&, const Region&)>& paint)
{
    if (selection.IsEmpty() || !currentLayer)
        return;
    modified = true;
    currentLayer->Shrink();
    currentLayer->DropSnapshot();
    const PixelRect before = currentLayer->BoundsOnCanvas();
    const Region added = currentLayer->Extend(0, 0, selection.region);
    paint(*currentLayer, added);
    RedrawAreas(before, currentLayer->BoundsOnCanvas());
}

void CLayerArea::FillSelection(uint32_t colour)
{
    PaintIntoSelection([&](CLayer& layer, const Region& area) { return layer.FillRegion(area, colour); });
}

void CLayerArea::StrokeSelection(uint32_t colour, int penHeight, int penWidth)
{
    PaintIntoSelection(
        [&](CLayer& layer, const Region& area) { return layer.StrokeRegion(area, colour, penHeight, penWidth); });
}

void CLayerArea::ApplyCrop()
{
    if (cropSelection.IsEmpty())
        return;
    modified = true;
    const PixelRect box = cropSelection.region.boundingBox();
    for (auto& layer : layers)
        layer->MoveBy(-box.left, -box.top);
    cropSelection.Clear();
    SetCanvasSize(box.width(), box.height());
}
