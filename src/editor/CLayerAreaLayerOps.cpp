// The layer area's whole-layer operations, each one undo step.
#include "editor/CLayerArea.h"

// Turns, mirrors, smooths and resizes the current layer, and adds, edits and flattens text layers.
// The pixel operations leave early unless there is a current layer with content, then push the
// undo step ahead of the change itself, so that the step holds the old state. Where a change can
// alter the layer's extent, its bounds are read before and after, since both places need
// redrawing. Rotation and resizing start from the layer's snapshot, so what the snapshot holds at
// the call decides the result.
void CLayerArea::RotateCurrentLayer(bool redraw, double angle)
{
    if (!currentLayer || currentLayer->IsEmpty())
        return;
    PushUndo(true);
    const PixelRect before = currentLayer->BoundsOnCanvas();
    if (currentLayer->rotated) {
        // Each angle turns the unrotated picture, at the present place.
        const int left = currentLayer->left;
        const int top = currentLayer->top;
        // The place is saved and put back so that a layer moved since its last rotation stays put.
        // Angles do not add up: 30 and then 45 ends at 45, not 75.
        currentLayer->RestoreSnapshot();
        currentLayer->left = left;
        currentLayer->top = top;
    }
    currentLayer->Rotate(angle);
    modified = true;
    if (Recording()) {
        auto step = std::make_unique<CRotationMacro>();
        step->angle = angle;
        Record(std::move(step));
    }
    if (redraw)
        RedrawAreas(before, currentLayer->BoundsOnCanvas());
}

void CLayerArea::MirrorCurrentLayer(bool horizontal, bool vertical)
{
    if (!currentLayer || currentLayer->IsEmpty())
        return;
    PushUndo(true);
    currentLayer->Shrink();
    // The snapshot still shows the unmirrored picture; restoring it later would undo the
    // mirroring.
    currentLayer->DropSnapshot();
    currentLayer->Mirror(horizontal, vertical);
    modified = true;
    RedrawAreas(currentLayer->BoundsOnCanvas(), {});
}

void CLayerArea::AntialiasCurrentLayer(int strength)
{
    if (!currentLayer || currentLayer->IsEmpty())
        return;
    PushUndo(true);
    const PixelRect before = currentLayer->BoundsOnCanvas();
    currentLayer->Antialias(strength);
    modified = true;
    if (Recording()) {
        auto step = std::make_unique<COtherOpMacro>();
        step->name = QStringLiteral("ANTIALIAS");
        step->first = QString::number(strength);
        Record(std::move(step));
    }
    RedrawAreas(before, currentLayer->BoundsOnCanvas());
}

void CLayerArea::SetLayerRect(int left, int top, int height, int width)
{
    if (!currentLayer || currentLayer->IsEmpty())
        return;
    SetTool(EditorTool::MoveLayer);
    PushUndo(true);
    // The resize starts from the snapshot, so it must hold the present state.
    currentLayer->TakeSnapshot();
    // Height comes before width in the parameters: left 10, top 20, height 30, width 100 gives
    // {10, 20, 110, 50}.
    ResizeCurrentLayer({left, top, left + width, top + height}, 2);
    modified = true;
    if (Recording()) {
        auto step = std::make_unique<CLayerPropertiesMacro>();
        step->left = left;
        step->top = top;
        step->width = width;
        step->height = height;
        step->transparency = currentLayer->transparency;
        step->visible = currentLayer->visible;
        Record(std::move(step));
    }
}

void CLayerArea::AddTextLayer(const QString& text, const LayerFont& font, const QString& name)
{
    auto layer = std::make_unique<CTextLayer>(text, font);
    layer->name = name;
    AddLayer(std::move(layer));
    RedrawAreas(layers.front()->BoundsOnCanvas(), {});
}

bool CLayerArea::SetTextLayer(const QString& text, const LayerFont& font)
{
    // The cast also gives null when there is no current layer, so one test covers both cases.
    auto* textLayer = dynamic_cast<CTextLayer*>(currentLayer);
    if (!textLayer)
        return false;
    const PixelRect before = textLayer->BoundsOnCanvas();
    textLayer->text = text;
    textLayer->font = font;
    textLayer->Render();
    modified = true;
    RedrawAreas(before, textLayer->BoundsOnCanvas());
    return true;
}

bool CLayerArea::ConvertTextLayer()
{
    if (!dynamic_cast<CTextLayer*>(currentLayer))
        return false;
    const int index = CurrentIndex();
    currentLayer->Shrink();
    auto plain = std::make_unique<CLayer>();
    plain->CopyFrom(*currentLayer);
    plain->visible = currentLayer->visible;
    plain->transparency = currentLayer->transparency;
    // The pointer must be redirected once copying is done: the next assignment destroys the old
    // text layer.
    currentLayer = plain.get();
    layers[static_cast<std::size_t>(index)] = std::move(plain);
    currentLayer->TakeSnapshot();
    modified = true;
    return true;
}
