/*
 * Overwrites the pixels outright, so the brush's opacity plays no part here.
 */
#include "editor/CBrush.h"

#include "editor/PixelFill.h"

void CBrush::Paint(const Region& region, Bitmap24& image, Bitmap24& mask)
{
    CAbstractBrush::Paint(region, image, mask);
    FillRegionColour(image, region, colour);
    FillRegionColour(mask, region, kBlack);
}
