#include "imaging/MaskKernels.h"

#include "imaging/ByteRounding.h"
#include "imaging/ColourValue.h"
#include "imaging/RectClip.h"
#include "imaging/RectKernels.h"
#include "imaging/Region.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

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

// Rows of BlendRectWithMask, written so the compiler vectorises them.
// Adding and taking away 2^52 rounds a double in 0..2^51 to the nearest
// integer, ties to even (the default rounding mode), without a library call.
constexpr double kRoundingShift = 4503599627370496.0;

// x = 0: round(((255 - m)·s + m·d) / 255). The exact quotient over the odd
// 255 never ends in one half, so adding 127 and dividing rounds it; the
// division by 255 of a value below 65280 is (v + (v >> 8) + 1) >> 8. Both
// steps were checked against the double formula for every m, s and d. Works
// on bytes with the mask value repeated per channel, so it vectorises.
__attribute__((target_clones("avx2", "default"))) void blendRowOpaque(const uint8_t* __restrict s, const uint8_t* __restrict m3, uint8_t* __restrict d, int bytes)
{
    for (int k = 0; k < bytes; ++k) {
        const uint16_t mk = m3[k];
        const uint16_t v = static_cast<uint16_t>((255 - mk) * s[k] + mk * d[k] + 127);
        d[k] = static_cast<uint8_t>((v + (v >> 8) + 1) >> 8);
    }
}

// The mask's first byte of each pixel, three times.
__attribute__((target_clones("avx2", "default"))) void repeatMaskBytes(const uint8_t* __restrict m,
                                                                       uint8_t* __restrict m3, int width)
{
    for (int x = 0; x < width; ++x)
        m3[3 * x] = m3[3 * x + 1] = m3[3 * x + 2] = m[3 * x];
}

// x != 0: the formula in double, t per byte (looked up from the mask value
// and repeated per channel). t = 0 gives d and t = 1 gives s exactly, so no
// byte needs a branch.
__attribute__((target_clones("avx2", "default"))) void blendRowTransparent(const uint8_t* __restrict s,
                                                                           const double* __restrict t,
                                                                           uint8_t* __restrict d, int bytes)
{
    for (int k = 0; k < bytes; ++k) {
        const double v = t[k] * s[k] + (1 - t[k]) * d[k];
        d[k] = static_cast<uint8_t>(static_cast<int>((v + kRoundingShift) - kRoundingShift));
    }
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
    PixelRect r = rect;
    if (!ClipRectPair(r, sourceX, sourceY, destination.width(), destination.height(),
                      std::min(source.width(), mask.width()), std::min(source.height(), mask.height())))
        return;
    const int width = r.width();
    if (transparency == 0) {
        std::vector<uint8_t> m3(static_cast<std::size_t>(width) * 3);
        for (int y = r.top; y < r.bottom; ++y) {
            const int sy = sourceY + y - r.top;
            repeatMaskBytes(mask.row(sy) + sourceX * 3, m3.data(), width);
            blendRowOpaque(source.row(sy) + sourceX * 3, m3.data(), destination.row(y) + r.left * 3, width * 3);
        }
        return;
    }
    double weight[256];
    for (int m = 0; m < 256; ++m)
        weight[m] = std::clamp((1 - m / 255.0) * (1 - transparency), 0.0, 1.0);
    std::vector<double> t3(static_cast<std::size_t>(width) * 3);
    for (int y = r.top; y < r.bottom; ++y) {
        const int sy = sourceY + y - r.top;
        const uint8_t* m = mask.row(sy) + sourceX * 3;
        for (int x = 0; x < width; ++x)
            t3[3 * x] = t3[3 * x + 1] = t3[3 * x + 2] = weight[m[3 * x]];
        blendRowTransparent(source.row(sy) + sourceX * 3, t3.data(), destination.row(y) + r.left * 3, width * 3);
    }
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
