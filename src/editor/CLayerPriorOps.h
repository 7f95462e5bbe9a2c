#pragma once
// The undo list: a fixed number of unitSlots holding the last steps. `position`
// steps can be undone (undo uses slot position − 1, redo slot position);
// `top` unitSlots hold the current history.
#include "editor/CLayerPriorOpUnit.h"

#include <cstddef>
#include <memory>
#include <vector>

class CLayerPriorOps {
public:
    explicit CLayerPriorOps(int capacity = 5);

    void Reset();
    // Stores the unit at slot position (the oldest step is dropped when the
    // list is full); position + 1.
    void Push(std::unique_ptr<CLayerPriorOpUnit> unit);
    bool CanUndo() const { return position > 0; }
    bool CanRedo() const;
    CLayerPriorOpUnit* PeekUndo() const;
    CLayerPriorOpUnit* PeekRedo() const;
    // Stores the unit at slot position − 1 and steps back (nothing at 0).
    void StoreBack(std::unique_ptr<CLayerPriorOpUnit> unit);
    // Forgets the steps that were undone.
    void CutRedo() { top = position; }
    // Pixel bytes held by the unitSlots of the current history.
    std::size_t PixelBytes() const;

    int capacity;
    int position = 0;
    int top = 0;
    // The slots ("slots" is taken by a Qt keyword macro).
    std::vector<std::unique_ptr<CLayerPriorOpUnit>> unitSlots;
};
