/*
 * Erases by tinting the layer's mask towards white through the stroke's coverage, or, in colour
 * mode, by handing each rectangle to a colour range selection.
 */
#include "editor/CTranspEraserBrush.h"

#include "editor/PixelFill.h"
#include "imaging/MaskKernels.h"

void CTranspEraserBrush::Paint(const Region& region, Bitmap24& image, Bitmap24& mask)
{
    CAbstractBrush::Paint(region, image, mask);
    if (!colourMode) {
        TintThroughCoverage(mask, region, true, kWhite);
        return;
    }
    region.forEachRect([&](const PixelRect& r) { SelectColourRange(image, mask, r, tolerance, kWhite, colour); });
}
