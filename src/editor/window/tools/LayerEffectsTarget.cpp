/*
 * Lends an operation a private copy of the current layer's image and later moves the result back
 * into the layer with the same id, if that layer still exists.
 */
#include "editor/window/tools/LayerEffectsTarget.h"

#include "editor/CLayerArea.h"

Bitmap24* LayerEffectsTarget::BeginLayerChange()
{
    m_taken = false;
    CLayer* layer = m_area.currentLayer;
    if (!layer || layer->IsEmpty())
        return nullptr;
    layer->DropSnapshot();
    m_area.PushUndo(true);
    m_layerId = layer->id;
    m_work = layer->pixels.image();
    m_taken = true;
    return &m_work;
}

void LayerEffectsTarget::LayerChanged()
{
    if (!m_taken)
        return;
    // Cleared before the search, so a second call without a new BeginLayerChange does nothing,
    // even if this one finds no layer.
    m_taken = false;
    for (const auto& layer : m_area.layers) {
        if (layer->id != m_layerId)
            continue;
        if (m_work.width() != layer->Width() || m_work.height() != layer->Height())
            return;
        layer->pixels.editImage() = std::move(m_work);
        layer->changed = true;
        m_area.modified = true;
        m_area.Compose(Region(layer->BoundsOnCanvas()));
        return;
    }
}
