#include "imaging/Resample.h"

#include "imaging/RectKernels.h"
#include "imaging/RowPadding.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Bilinear resampling in fixed point with Shift fraction bits. The step is
// ((source size - Origin) << Shift) div destination size; a destination pixel
// at fractions fx, fy of the source cell takes the weights
//   wTR = fx·(One - fy) >> Shift, wTL = One - fy - wTR,
//   wBR = fx·fy >> Shift,          wBL = fy - wBR
// and each channel is the weighted sum >> Shift. The second column and row
// are limited to the source's last ones. mirror 1 visits destination columns
// from the right, 2 rows from the bottom, 3 both.
template <int Shift, uint32_t One, int Origin>
void resampleBilinear(const Bitmap24& src, Bitmap24& dst, int mirror)
{
    const int sw = src.width();
    const int sh = src.height();
    const int dw = dst.width();
    const int dh = dst.height();
    constexpr uint32_t kFraction = (1u << Shift) - 1;
    const int64_t xstep = (static_cast<int64_t>(sw - Origin) << Shift) / dw;
    const int64_t ystep = (static_cast<int64_t>(sh - Origin) << Shift) / dh;
    const bool mirrorX = mirror == 1 || mirror == 3;
    const bool mirrorY = mirror == 2 || mirror == 3;

    // Per destination column: byte offsets of the two source columns and fx.
    std::vector<int> left(dw), right(dw);
    std::vector<uint32_t> fxs(dw);
    for (int k = 0; k < dw; ++k) {
        const int64_t X = k * xstep;
        const int x0 = static_cast<int>(X >> Shift);
        const int col = mirrorX ? dw - 1 - k : k;
        left[col] = x0 * 3;
        right[col] = std::min(x0 + 1, sw - 1) * 3;
        fxs[col] = static_cast<uint32_t>(X) & kFraction;
    }
    const int* __restrict l = left.data();
    const int* __restrict r = right.data();
    const uint32_t* __restrict f = fxs.data();

    for (int k = 0; k < dh; ++k) {
        const int64_t Y = k * ystep;
        const int y0 = static_cast<int>(Y >> Shift);
        const uint32_t fy = static_cast<uint32_t>(Y) & kFraction;
        const uint32_t top = One - fy;
        const uint8_t* __restrict r0 = src.row(y0);
        const uint8_t* __restrict r1 = src.row(std::min(y0 + 1, sh - 1));
        uint8_t* __restrict d = dst.row(mirrorY ? dh - 1 - k : k);
        for (int i = 0; i < dw; ++i, d += 3) {
            const uint32_t fx = f[i];
            const uint32_t wTR = (fx * top) >> Shift;
            const uint32_t wTL = top - wTR;
            const uint32_t wBR = (fx * fy) >> Shift;
            const uint32_t wBL = fy - wBR;
            const uint8_t* tl = r0 + l[i];
            const uint8_t* tr = r0 + r[i];
            const uint8_t* bl = r1 + l[i];
            const uint8_t* br = r1 + r[i];
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>((tl[c] * wTL + tr[c] * wTR + bl[c] * wBL + br[c] * wBR) >> Shift);
        }
    }
}

bool hasPixels(const Bitmap24& source, const Bitmap24& destination)
{
    return !source.isNull() && !destination.isNull();
}

} // namespace

Bitmap24 StretchBilinear(const Bitmap24& source, int width, int height)
{
    if (source.isNull() || width <= 0 || height <= 0)
        return {};
    if (width == source.width() && height == source.height())
        return source;
    Bitmap24 out(width, height, Bitmap24::Fill::Uninitialised);
    ClearRowPadding(out);
    resampleBilinear<15, 32768, 1>(source, out, 0);
    return out;
}

void StretchBilinear(const Bitmap24& source, Bitmap24& canvas, const PixelRect& rect)
{
    if (rect.isEmpty())
        return;
    const Bitmap24 buffer = StretchBilinear(source, rect.width(), rect.height());
    if (buffer.isNull())
        return;
    CopyRect(buffer, canvas, rect, 0, 0);
}

void SmoothResize(const Bitmap24& source, Bitmap24& destination, int mirror)
{
    if (!hasPixels(source, destination))
        return;
    resampleBilinear<15, 32768, 1>(source, destination, mirror);
}

void SmoothResizeInto(Bitmap24& destination, const Bitmap24& source, const PixelRect& rect, int mirror)
{
    if (rect.isEmpty() || source.isNull())
        return;
    Bitmap24 buffer(rect.width(), rect.height(), Bitmap24::Fill::Uninitialised);
    SmoothResize(source, buffer, mirror);
    CopyRect(buffer, destination, rect, 0, 0);
}

void HighQualityStretch(const Bitmap24& source, Bitmap24& destination)
{
    if (!hasPixels(source, destination))
        return;
    resampleBilinear<16, 65535, 0>(source, destination, 0);
}

void NearestStretch(const Bitmap24& source, Bitmap24& destination)
{
    if (!hasPixels(source, destination))
        return;
    const int dw = destination.width();
    std::vector<int> columns(dw);
    for (int i = 0; i < dw; ++i)
        columns[i] = static_cast<int>(static_cast<int64_t>(i) * source.width() / dw) * 3;
    for (int j = 0; j < destination.height(); ++j) {
        const uint8_t* __restrict s =
            source.row(static_cast<int>(static_cast<int64_t>(j) * source.height() / destination.height()));
        uint8_t* __restrict d = destination.row(j);
        for (int i = 0; i < dw; ++i, d += 3) {
            const uint8_t* p = s + columns[i];
            d[0] = p[0];
            d[1] = p[1];
            d[2] = p[2];
        }
    }
}
