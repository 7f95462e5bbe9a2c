#pragma once
// The opaque painter: the colour, fully opaque.
#include "editor/CAbstractBrush.h"

class CBrush : public CAbstractBrush {
public:
    static constexpr const char* kRegisteredName = "PAINTER";
    // Every image pixel of the region := the colour, every mask pixel := 0.
    void Paint(const Region& region, Bitmap24& image, Bitmap24& mask) override;
};
