#pragma once
// Makes pixels transparent: by the opacity once per stroke, or, in colour
// mode, fully where the image is close to the brush colour.
#include "editor/CAbstractBrush.h"

class CTranspEraserBrush : public CAbstractBrush {
public:
    static constexpr const char* kRegisteredName = "TRANSP_ERASER";

    // Erase only pixels whose every channel lies strictly within tolerance
    // (0..255) of the colour's.
    bool colourMode = false;
    int tolerance = 0;

    void Paint(const Region& region, Bitmap24& image, Bitmap24& mask) override;
    bool StaysInsideLayer() const override { return true; }
    bool UsesCoverage() const override { return true; }
};
