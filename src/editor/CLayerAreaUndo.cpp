// The layer area's undo and redo: each slot holds the opposite state of its
// step, swapped with the layer's present state.
#include "editor/CLayerArea.h"

void CLayerArea::PushUndo(bool wholeLayer)
{
    if (!currentLayer)
        return;
    if (!wholeLayer)
        modified = true;
    if (!wholeLayer && tool == EditorTool::MoveLayer)
        undo.Push(std::make_unique<CMoveLayerPriorOpUnit>(currentLayer->id, currentLayer->left, currentLayer->top));
    else
        undo.Push(std::make_unique<CAllChangedLayerPriorOpUnit>(*currentLayer, CurrentIndex()));
    undo.CutRedo();
}

// After a stroke the step keeps only the pixels of the stroke's box when the
// layer kept its size and place (the stored copy is dropped).
void CLayerArea::CompactStrokeUndo()
{
    auto* unit = dynamic_cast<CAllChangedLayerPriorOpUnit*>(undo.PeekUndo());
    if (!unit || !currentLayer || unit->LayerId() != currentLayer->id || m_strokeBox.isEmpty())
        return;
    unit->Compact(*currentLayer, m_strokeBox.translated(-currentLayer->left, -currentLayer->top));
}

// The step the running stroke keeps its old pixels in, or none.
CAllChangedLayerPriorOpUnit* CLayerArea::StrokeUndoUnit()
{
    auto* unit = dynamic_cast<CAllChangedLayerPriorOpUnit*>(undo.PeekUndo());
    if (!unit || !currentLayer || unit->LayerId() != currentLayer->id)
        return nullptr;
    return unit;
}

// A stamping stroke, or the shape eraser, on a layer that keeps its size and
// place keeps only the old pixels of each area right before it is written,
// instead of the whole layer (whose first write would otherwise copy it).
// A brush first takes the canvas-covering size it paints at.
bool CLayerArea::BeginStrokeCapture()
{
    CAllChangedLayerPriorOpUnit* unit = StrokeUndoUnit();
    if (!unit)
        return false;
    if (IsBrushTool()) {
        if (brush->FillsFromSeed())
            return false;
        currentLayer->ExpandToCanvas(canvas.width, canvas.height);
    }
    return unit->BeginCapture(*currentLayer);
}

// Undo with the resize tool leaves the handles around the restored layer.
void CLayerArea::PlaceHandlesAroundCurrent()
{
    if (tool == EditorTool::ResizeLayer && currentLayer)
        resizeHandles.Place(currentLayer->BoundsOnCanvas(), currentLayer->flippedX, currentLayer->flippedY);
}

// Undo or redo ends a drag in progress: its step is complete as it stands.
void CLayerArea::EndDrag()
{
    m_buttonDown = false;
    m_capturing = false;
    selecting = false;
}

void CLayerArea::Undo()
{
    if (!undo.CanUndo())
        return;
    EndDrag();
    auto& slot = undo.unitSlots[static_cast<std::size_t>(undo.position - 1)];
    ApplyUndoUnit(*slot, false);
    PlaceHandlesAroundCurrent();
    Redraw();
}

void CLayerArea::Redo()
{
    if (!undo.CanRedo())
        return;
    EndDrag();
    auto& slot = undo.unitSlots[static_cast<std::size_t>(undo.position)];
    ApplyUndoUnit(*slot, true);
    PlaceHandlesAroundCurrent();
    Redraw();
}

// Undo stores the present state back into the slot and steps back; redo
// pushes it (the slot's own unit is taken out first, as the push overwrites
// it) without cutting the redo side.
void CLayerArea::ApplyUndoUnit(CLayerPriorOpUnit& unit, bool redo)
{
    const auto keep = [&](std::unique_ptr<CLayerPriorOpUnit> present) {
        if (redo)
            undo.Push(std::move(present));
        else
            undo.StoreBack(std::move(present));
    };
    const std::unique_ptr<CLayerPriorOpUnit> owned = unit.Clone();

    if (const auto* move = dynamic_cast<const CMoveLayerPriorOpUnit*>(owned.get())) {
        if (!SelectLayerById(move->layerId))
            return; // the layer is gone: the step does nothing and stays
        keep(std::make_unique<CMoveLayerPriorOpUnit>(currentLayer->id, currentLayer->left, currentLayer->top));
        currentLayer->left = move->left;
        currentLayer->top = move->top;
        currentLayer->changed = true;
        return;
    }
    const auto& whole = dynamic_cast<const CAllChangedLayerPriorOpUnit&>(*owned);
    const bool isRemove = dynamic_cast<const CRemoveAllChangedLayerPriorOpUnit*>(owned.get()) != nullptr;
    if (isRemove) {
        // The layer an undo put back is taken out again; its state goes into
        // the slot so the opposite direction can put it back once more.
        if (!SelectLayerById(whole.LayerId()))
            return;
        const int index = CurrentIndex();
        keep(std::make_unique<CAllChangedLayerPriorOpUnit>(*currentLayer, index));
        RemoveLayerAt(index);
        return;
    }
    if (SelectLayerById(whole.LayerId())) {
        keep(whole.Counterpart(*currentLayer, CurrentIndex()));
        whole.RestoreInto(*currentLayer);
        return;
    }
    if (whole.IsPatched())
        return; // a patch needs its layer; nothing to put back
    auto layer = whole.Layer().Clone();
    keep(std::make_unique<CRemoveAllChangedLayerPriorOpUnit>(*layer, whole.Index()));
    CLayer* restored = layer.get();
    AddLayer(std::move(layer));
    SelectLayer(IndexOf(restored));
    MoveCurrentLayerTo(whole.Index());
}
