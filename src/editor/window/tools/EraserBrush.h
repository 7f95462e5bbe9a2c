#pragma once
// The layer area's transparency eraser, whose mode and tolerance the tool
// windows set.
#include "editor/CLayerArea.h"
#include "editor/CTranspEraserBrush.h"

inline CTranspEraserBrush* EraserBrush(CLayerArea& area)
{
    for (auto& entry : area.brushes)
        if (auto* eraser = dynamic_cast<CTranspEraserBrush*>(entry.second.get()))
            return eraser;
    return nullptr;
}
