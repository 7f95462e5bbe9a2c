// The layer area's whole-layer operations, each one undo step.
#include "editor/CLayerArea.h"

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
        currentLayer->RestoreSnapshot();
        currentLayer->left = left;
        currentLayer->top = top;
    }
    currentLayer->Rotate(angle);
    modified = true;
    if (redraw)
        RedrawAreas(before, currentLayer->BoundsOnCanvas());
}

void CLayerArea::MirrorCurrentLayer(bool horizontal, bool vertical)
{
    if (!currentLayer || currentLayer->IsEmpty())
        return;
    PushUndo(true);
    currentLayer->Shrink();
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
    RedrawAreas(before, currentLayer->BoundsOnCanvas());
}
