#include "imaging/MaskKernels.h"

#include "imaging/ByteRounding.h"
#include "imaging/ColourValue.h"
#include "imaging/RectClip.h"
#include "imaging/RectKernels.h"
#include "imaging/Region.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Calls visit(source pixel, mask pixel, destination pixel) for every pixel of
// the destination rectangle whose source and mask positions (shared
// coordinates, from sourceX, sourceY on) lie inside both bitmaps.
template <class Visit>
void forEachMaskedPixel(const Bitmap24& source, const Bitmap24& mask, Bitmap24& destination, const PixelRect& rect,
                        int sourceX, int sourceY, Visit&& visit)
{
    PixelRect r = rect;
    if (!ClipRectPair(r, sourceX, sourceY, destination.width(), destination.height(),
                      std::min(source.width(), mask.width()), std::min(source.height(), mask.height())))
        return;
    for (int y = r.top; y < r.bottom; ++y) {
        const int sy = sourceY + y - r.top;
        const uint8_t* s = source.row(sy) + sourceX * 3;
        const uint8_t* m = mask.row(sy) + sourceX * 3;
        uint8_t* d = destination.row(y) + r.left * 3;
        for (int x = r.left; x < r.right; ++x, s += 3, m += 3, d += 3)
            visit(s, m, d);
    }
}

// round(((255 - m)·s + m·d) / 255): the numerator over the odd 255 never
// ends in exactly one half, so adding half and dividing rounds exactly.
inline uint8_t mixByMask(int s, int d, int m)
{
    return static_cast<uint8_t>((2 * ((255 - m) * s + m * d) + 255) / 510);
}

// The mask rule of the compositing routines.
void replaceMaskIfMismatched(const Bitmap24& source, Bitmap24& mask)
{
    if (mask.width() + mask.height() != source.width() + source.height())
        mask = source;
}

} // namespace

void SelectColourRange(const Bitmap24& source, Bitmap24& target, const PixelRect& rect, int tolerance,
                       uint32_t colour, uint32_t keyColour)
{
    const PixelRect r =
        rect.intersected({0, 0, std::min(source.width(), target.width()), std::min(source.height(), target.height())});
    if (r.isEmpty())
        return;
    const uint8_t key[3] = {ColourBlue(keyColour), ColourGreen(keyColour), ColourRed(keyColour)};
    const uint8_t paint[3] = {ColourBlue(colour), ColourGreen(colour), ColourRed(colour)};
    for (int y = r.top; y < r.bottom; ++y) {
        const uint8_t* s = source.row(y) + r.left * 3;
        uint8_t* t = target.row(y) + r.left * 3;
        for (int x = r.left; x < r.right; ++x, s += 3, t += 3)
            if (std::abs(s[0] - key[0]) < tolerance && std::abs(s[1] - key[1]) < tolerance
                && std::abs(s[2] - key[2]) < tolerance) {
                t[0] = paint[0];
                t[1] = paint[1];
                t[2] = paint[2];
            }
    }
}

void TintByMask(Bitmap24& target, Bitmap24& mask, const PixelRect& rect, bool writeMask, uint32_t colour,
                double opacity)
{
    SetSizeKeeping(mask, target.width(), target.height());
    const PixelRect r = rect.intersected({0, 0, target.width(), target.height()});
    if (r.isEmpty())
        return;
    const double g = std::nearbyint(opacity * 255);
    const uint8_t level = RoundToByte(g);
    const double paint[3] = {double(ColourBlue(colour)), double(ColourGreen(colour)), double(ColourRed(colour))};
    for (int y = r.top; y < r.bottom; ++y) {
        uint8_t* t = target.row(y) + r.left * 3;
        uint8_t* m = mask.row(y) + r.left * 3;
        for (int x = r.left; x < r.right; ++x, t += 3, m += 3) {
            const double h = (g - m[0]) / 255;
            if (h == 0)
                continue;
            if (writeMask)
                m[0] = m[1] = m[2] = level;
            for (int c = 0; c < 3; ++c)
                t[c] = RoundToByte((1 - h) * t[c] + h * paint[c]);
        }
    }
}

void BlendRectWithMask(const Bitmap24& source, const Bitmap24& mask, Bitmap24& destination, const PixelRect& rect,
                       int sourceX, int sourceY, double transparency)
{
    if (transparency == 0) {
        // The reduced form d := round((1 - m/255)·s + (m/255)·d), exact in integers.
        forEachMaskedPixel(source, mask, destination, rect, sourceX, sourceY,
                           [](const uint8_t* s, const uint8_t* m, uint8_t* d) {
                               const int mv = m[0];
                               if (mv == 255)
                                   return;
                               for (int c = 0; c < 3; ++c)
                                   d[c] = mv == 0 ? s[c] : mixByMask(s[c], d[c], mv);
                           });
        return;
    }
    double weight[256];
    for (int m = 0; m < 256; ++m)
        weight[m] = (1 - m / 255.0) * (1 - transparency);
    forEachMaskedPixel(source, mask, destination, rect, sourceX, sourceY,
                       [&weight](const uint8_t* s, const uint8_t* m, uint8_t* d) {
                           const double t = weight[m[0]];
                           if (t == 0)
                               return;
                           for (int c = 0; c < 3; ++c)
                               d[c] = t >= 1 ? s[c] : RoundToByte(t * s[c] + (1 - t) * d[c]);
                       });
}

void CompositeThroughMask(const Bitmap24& source, Bitmap24& destination, Bitmap24& mask, const PixelRect& rect,
                          int sourceX, int sourceY)
{
    replaceMaskIfMismatched(source, mask);
    forEachMaskedPixel(source, mask, destination, rect, sourceX, sourceY,
                       [](const uint8_t* s, const uint8_t* m, uint8_t* d) {
                           const int t = m[0];
                           if (t == 255)
                               return;
                           if (t == 0) {
                               d[0] = s[0];
                               d[1] = s[1];
                               d[2] = s[2];
                               return;
                           }
                           const uint8_t blue = mixByMask(s[0], d[0], t);
                           const uint8_t green = mixByMask(s[1], d[1], t);
                           const uint8_t red = mixByMask(s[2], d[2], t);
                           if (blue != 0)
                               d[0] = blue;
                           if (green != 0) {
                               d[1] = green;
                               d[2] = red;
                           }
                       });
}

void InvertThroughMask(const Bitmap24& source, Bitmap24& destination, Bitmap24& mask, const PixelRect& rect,
                       int sourceX, int sourceY)
{
    replaceMaskIfMismatched(source, mask);
    forEachMaskedPixel(source, mask, destination, rect, sourceX, sourceY,
                       [](const uint8_t*, const uint8_t* m, uint8_t* d) {
                           if (m[0] == 255)
                               return;
                           d[0] = 255 - d[0];
                           d[1] = 255 - d[1];
                           d[2] = 255 - d[2];
                       });
}

void BlendRegionWithMask(const Bitmap24& source, const Bitmap24& mask, Bitmap24& destination, const Region& region,
                         int sourceX, int sourceY, double transparency)
{
    region.forEachRectFrom(sourceX, sourceY, [&](const PixelRect& r, int sx, int sy) {
        BlendRectWithMask(source, mask, destination, r, sx, sy, transparency);
    });
}

void CompositeRegionThroughMask(const Bitmap24& source, Bitmap24& destination, Bitmap24& mask,
                                const Region& region, int sourceX, int sourceY)
{
    region.forEachRectFrom(sourceX, sourceY, [&](const PixelRect& r, int sx, int sy) {
        CompositeThroughMask(source, destination, mask, r, sx, sy);
    });
}

void InvertRegionThroughMask(const Bitmap24& source, Bitmap24& destination, Bitmap24& mask, const Region& region,
                             int sourceX, int sourceY)
{
    region.forEachRectFrom(sourceX, sourceY, [&](const PixelRect& r, int sx, int sy) {
        InvertThroughMask(source, destination, mask, r, sx, sy);
    });
}
