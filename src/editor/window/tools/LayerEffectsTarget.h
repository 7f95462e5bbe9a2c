#pragma once
// The editor side of the adjustment operations in editor mode: each
// operation drops the current layer's snapshot, pushes one undo step holding
// the layer and works on a copy of the layer's image; at its end the result
// is copied back into that layer's image (mask and shape unchanged) and the
// picture is redrawn.
//
// The copy belongs to this object, not to the layer: an operation whose end
// comes later (the colour-variation window) never writes through a pointer
// into a layer that was deleted or replaced meanwhile. A result is written
// back only into the layer it was taken from, and only when it kept the
// layer's size (an image of another size would no longer match the mask).
#include "imaging/Bitmap24.h"
#include "imaging/NegImageHosts.h"

#include <cstdint>

class CLayerArea;

class LayerEffectsTarget : public NegImageEditor {
public:
    explicit LayerEffectsTarget(CLayerArea& area) : m_area(area) {}

    Bitmap24* BeginLayerChange() override;
    void LayerChanged() override;

private:
    CLayerArea& m_area;
    Bitmap24 m_work;
    int32_t m_layerId = 0;
    bool m_taken = false;
};
