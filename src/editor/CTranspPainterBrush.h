#pragma once
// Paints colour and opacity together, at most once per pixel per stroke.
#include "editor/CAbstractBrush.h"

class CTranspPainterBrush : public CAbstractBrush {
public:
    static constexpr const char* kRegisteredName = "TRANSP_PAINTER";
    // The image moves towards the colour and the mask towards black by the
    // part of the opacity the stroke has not yet applied there.
    void Paint(const Region& region, Bitmap24& image, Bitmap24& mask) override;
    bool UsesCoverage() const override { return true; }
};
