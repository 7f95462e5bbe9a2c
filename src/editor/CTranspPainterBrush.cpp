#include "editor/CTranspPainterBrush.h"

#include "editor/PixelFill.h"

void CTranspPainterBrush::Paint(const Region& region, Bitmap24& image, Bitmap24& mask)
{
    CAbstractBrush::Paint(region, image, mask);
    // The image first, against the coverage as it was, so both move by the
    // same step; the mask then records the new level.
    TintThroughCoverage(image, region, false, colour);
    TintThroughCoverage(mask, region, true, kBlack);
}
