#pragma once
// A layer area of known layers for the tool window and dialog tests.
#include "editor/CLayerArea.h"
#include "editor/EditorTestUtil.h"

#include <QStringList>
#include <memory>

namespace tool_test {

// Canvas 40×30; the names from the top (index 0) down; each layer a 9×7
// picture of its own pseudo-random pixels at (3 + 2i, 4 + i), opaque; the
// top layer current.
inline std::unique_ptr<CLayerArea> AreaWithLayers(const QStringList& namesFromTop)
{
    auto area = std::make_unique<CLayerArea>(40, 30);
    for (int i = static_cast<int>(namesFromTop.size()) - 1; i >= 0; --i) {
        auto layer = std::make_unique<CLayer>(editor_test::Random(9, 7, 1000u + static_cast<uint32_t>(i)), 3 + 2 * i, 4 + i);
        layer->name = namesFromTop[i];
        area->AddLayer(std::move(layer));
    }
    area->SelectLayer(0);
    area->SetTool(EditorTool::MoveLayer);
    area->undo.Reset();
    area->modified = false;
    return area;
}

inline QStringList LayerNames(const CLayerArea& area)
{
    QStringList names;
    for (const auto& layer : area.layers)
        names << layer->name;
    return names;
}

} // namespace tool_test
