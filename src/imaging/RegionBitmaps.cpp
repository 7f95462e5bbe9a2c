/*
 * Builds a region from a bitmap's pixels and applies regions back to bitmaps. The scan hands its
 * runs row by row to the builder, which merges equal neighbouring rows, while framing is a set
 * difference that ends in the same fill as plain painting.
 */
#include "imaging/RegionBitmaps.h"

#include "imaging/ColourValue.h"
#include "imaging/RectKernels.h"
#include "imaging/RegionBuilder.h"

#include <vector>

Region Region::OfNonColourPixels(const Bitmap24& bitmap, uint32_t colour)
{
    const uint8_t b = ColourBlue(colour);
    const uint8_t g = ColourGreen(colour);
    const uint8_t r = ColourRed(colour);
    const int w = bitmap.width();
    Region out;
    Builder builder(out);
    std::vector<int> xs;
    for (int y = 0; y < bitmap.height(); ++y) {
        const uint8_t* p = bitmap.row(y);
        const auto isColour = [&](int x) { return p[x * 3] == b && p[x * 3 + 1] == g && p[x * 3 + 2] == r; };
        xs.clear();
        int x = 0;
        // Boundaries alternate start and end: in a row of 5 where pixels 1, 2 and 4 differ, xs
        // becomes 1, 3, 4, 5.
        while (x < w) {
            while (x < w && isColour(x))
                ++x;
            if (x == w)
                break;
            xs.push_back(x);
            while (x < w && !isColour(x))
                ++x;
            xs.push_back(x);
        }
        builder.addBand(y, y + 1, xs);
    }
    return out;
}

void PaintRegion(Bitmap24& bitmap, const Region& region, uint32_t colour)
{
    TintRegion(bitmap, region, colour, 1.0);
}

void FrameRegion(Bitmap24& bitmap, const Region& region, uint32_t colour, int penWidth, int penHeight)
{
    // A pixel stays inner only if all four shifted copies cover it: columns [0, 10) with penWidth
    // 2 leave [2, 8).
    Region inner = region;
    inner.intersect(region.translated(-penWidth, 0));
    inner.intersect(region.translated(penWidth, 0));
    inner.intersect(region.translated(0, -penHeight));
    inner.intersect(region.translated(0, penHeight));
    PaintRegion(bitmap, region - inner, colour);
}

void InvertRegion(Bitmap24& bitmap, const Region& region)
{
    const PixelRect whole{0, 0, bitmap.width(), bitmap.height()};
    region.forEachRect([&](const PixelRect& rect) {
        // Clipping must precede the direct row access. The rectangles never overlap, so no pixel
        // is inverted twice and thereby restored.
        const PixelRect r = rect.intersected(whole);
        for (int y = r.top; y < r.bottom; ++y) {
            uint8_t* p = bitmap.row(y) + r.left * 3;
            for (int i = 0; i < r.width() * 3; ++i)
                p[i] = static_cast<uint8_t>(255 - p[i]);
        }
    });
}
