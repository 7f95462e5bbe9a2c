#include "editor/LayerBlend.h"

#include "imaging/RectClip.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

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

void BlendLayerRect(const Bitmap24& source, const Bitmap24& mask, Bitmap24& destination, const PixelRect& rect,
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
