#pragma once
// The red-eye reducer: takes the excess red out of strongly red pixels.
#include "editor/CAbstractBrush.h"

class CColorRemovingBrush : public CAbstractBrush {
public:
    static constexpr const char* kRegisteredName = "COLOR_REMOVER";
    // Image only: with k = red·opacity, a pixel whose green and blue are
    // both below k gets red := max(green, blue).
    void Paint(const Region& region, Bitmap24& image, Bitmap24& mask) override;
    bool StaysInsideLayer() const override { return true; }
};
