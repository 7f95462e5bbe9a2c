/*
 * Keeps the history as a row of slots with a cursor. Push writes at the cursor and moves up, while
 * StoreBack replaces the step just undone with its counterpart and moves down, which leaves that
 * unit ready for redo. Push never lowers `top`, so a new step that should end the redo history
 * needs CutRedo first.
 */
#include "editor/CLayerPriorOps.h"

#include <algorithm>

CLayerPriorOps::CLayerPriorOps(int capacity) : capacity(capacity), unitSlots(static_cast<std::size_t>(capacity)) {}

void CLayerPriorOps::Reset()
{
    for (auto& slot : unitSlots)
        slot.reset();
    position = 0;
    top = 0;
}

void CLayerPriorOps::Push(std::unique_ptr<CLayerPriorOpUnit> unit)
{
    if (capacity <= 0)
        return;
    if (position == capacity) {
        // With capacity 5 the oldest unit moves from slot 0 to slot 4, where the assignment below
        // frees it.
        std::rotate(unitSlots.begin(), unitSlots.begin() + 1, unitSlots.end());
        position = capacity - 1;
    }
    unitSlots[static_cast<std::size_t>(position)] = std::move(unit);
    ++position;
    top = std::max(top, position);
}

bool CLayerPriorOps::CanRedo() const
{
    return position < top && unitSlots[static_cast<std::size_t>(position)] != nullptr;
}

CLayerPriorOpUnit* CLayerPriorOps::PeekUndo() const
{
    return position > 0 ? unitSlots[static_cast<std::size_t>(position - 1)].get() : nullptr;
}

CLayerPriorOpUnit* CLayerPriorOps::PeekRedo() const
{
    // CutRedo leaves units in their slots, so CanRedo decides whether this one still counts.
    return position < capacity ? unitSlots[static_cast<std::size_t>(position)].get() : nullptr;
}

void CLayerPriorOps::StoreBack(std::unique_ptr<CLayerPriorOpUnit> unit)
{
    if (position == 0)
        return;
    unitSlots[static_cast<std::size_t>(position - 1)] = std::move(unit);
    --position;
}

std::size_t CLayerPriorOps::PixelBytes() const
{
    std::size_t bytes = 0;
    for (int i = 0; i < top; ++i)
        if (unitSlots[static_cast<std::size_t>(i)])
            bytes += unitSlots[static_cast<std::size_t>(i)]->PixelBytes();
    return bytes;
}
