/*
 * Paints solid colour into bitmap rows whose pixels are three bytes in the order blue, green, red;
 * a region is filled one rectangle at a time through the same clipped fill.
 */
#include "editor/PixelFill.h"

#include "imaging/ColourValue.h"

#include <cstring>

void FillRectColour(Bitmap24& bitmap, const PixelRect& rect, uint32_t colour)
{
    const PixelRect r = rect.intersected({0, 0, bitmap.width(), bitmap.height()});
    if (r.isEmpty())
        return;
    const uint8_t b = ColourBlue(colour);
    const uint8_t g = ColourGreen(colour);
    const uint8_t red = ColourRed(colour);
    const std::size_t bytes = static_cast<std::size_t>(r.width()) * 3;
    for (int y = r.top; y < r.bottom; ++y) {
        uint8_t* p = bitmap.row(y) + r.left * 3;
        // Equal channels make the row one repeated byte: 0x00808080 over 10 pixels is a single
        // 30-byte memset.
        if (b == g && g == red) {
            std::memset(p, b, bytes);
            continue;
        }
        for (int x = r.left; x < r.right; ++x, p += 3) {
            p[0] = b;
            p[1] = g;
            p[2] = red;
        }
    }
}

void FillRegionColour(Bitmap24& bitmap, const Region& region, uint32_t colour)
{
    region.forEachRect([&](const PixelRect& r) { FillRectColour(bitmap, r, colour); });
}
