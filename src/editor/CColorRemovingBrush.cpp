/*
 * Lowers red to the stronger of the other two channels where it clearly dominates, leaving the
 * mask alone.
 */
#include "editor/CColorRemovingBrush.h"

#include <algorithm>

void CColorRemovingBrush::Paint(const Region& region, Bitmap24& image, Bitmap24& mask)
{
    CAbstractBrush::Paint(region, image, mask);
    const PixelRect whole{0, 0, image.width(), image.height()};
    region.forEachRect([&](const PixelRect& rect) {
        const PixelRect r = rect.intersected(whole);
        for (int y = r.top; y < r.bottom; ++y) {
            uint8_t* p = image.row(y) + r.left * 3;
            for (int x = r.left; x < r.right; ++x, p += 3) {
                // With opacity 0.5 and red 200 the limit is 100: green 90 and blue 80 give red 90,
                // while green 100 leaves the pixel unchanged.
                const double k = p[2] * opacity;
                if (p[1] < k && p[0] < k)
                    p[2] = std::max(p[1], p[0]);
            }
        }
    });
}
