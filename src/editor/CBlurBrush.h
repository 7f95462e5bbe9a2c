#pragma once
// Blurs image and mask under the stroke.
#include "editor/CAbstractBrush.h"

class CBlurBrush : public CAbstractBrush {
public:
    static constexpr const char* kRegisteredName = "BLURER";
    // Per rectangle, in place, each channel := the mean of the four diagonal
    // neighbours (CrossBlurRect at distance -1), on the image then the mask.
    void Paint(const Region& region, Bitmap24& image, Bitmap24& mask) override;
};
