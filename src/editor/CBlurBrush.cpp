/*
 * Smooths colours and transparency alike, one rectangle of the stroke after the other, after the
 * base class has seen the region.
 */
#include "editor/CBlurBrush.h"

#include "imaging/RectKernels.h"

void CBlurBrush::Paint(const Region& region, Bitmap24& image, Bitmap24& mask)
{
    CAbstractBrush::Paint(region, image, mask);
    region.forEachRect([&](const PixelRect& r) {
        CrossBlurRect(image, r.left, r.top, -1, r.right, r.bottom);
        CrossBlurRect(mask, r.left, r.top, -1, r.right, r.bottom);
    });
}
