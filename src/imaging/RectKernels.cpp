/*
 * Changes or copies pixels in place, three bytes each in the order blue, green, red. Each routine
 * first limits its bounds to the bitmap, so the inner loops index rows without further tests,
 * except in the cross blur, which picks substitutes for neighbours that fall outside. The region
 * variants run the rectangle routine once per rectangle of the region. The blurs read pixels they
 * have already written, so their scan order is part of the result.
 */
#include "imaging/RectKernels.h"

#include "imaging/ByteRounding.h"
#include "imaging/ColourValue.h"
#include "imaging/RectClip.h"
#include "imaging/Region.h"

#include <algorithm>
#include <cstring>
#include <utility>

void TintRect(Bitmap24& bitmap, const PixelRect& rect, uint32_t colour, double opacity)
{
    const PixelRect r = rect.intersected({0, 0, bitmap.width(), bitmap.height()});
    if (r.isEmpty())
        return;
    const uint8_t paint[3] = {ColourBlue(colour), ColourGreen(colour), ColourRed(colour)};
    // A new channel value depends only on the old one, so the floating-point blend runs 768 times
    // whatever the area. With opacity 0.25 and a paint channel of 200, an old value of 100 maps to
    // 0.75 * 100 + 0.25 * 200 = 125.
    uint8_t table[3][256];
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < 256; ++v)
            table[c][v] = RoundToByte((1 - opacity) * v + opacity * paint[c]);
    for (int y = r.top; y < r.bottom; ++y) {
        uint8_t* __restrict p = bitmap.row(y) + r.left * 3;
        for (int x = r.left; x < r.right; ++x, p += 3) {
            p[0] = table[0][p[0]];
            p[1] = table[1][p[1]];
            p[2] = table[2][p[2]];
        }
    }
}

void TintRegion(Bitmap24& bitmap, const Region& region, uint32_t colour, double opacity)
{
    region.forEachRect([&](const PixelRect& r) { TintRect(bitmap, r, colour, opacity); });
}

void SmoothRect4(Bitmap24& bitmap, int x1, int y1, int y2, int x2)
{
    // Staying within 1..width - 2 and 1..height - 2 keeps the reads at i - 3, i + 3 and the rows y
    // - 1, y + 1 inside the bitmap. A bitmap under three pixels wide or high leaves the loops
    // empty.
    const int left = std::max(1, std::min(x1, x2));
    const int right = std::min(bitmap.width() - 2, std::max(x1, x2));
    const int top = std::max(1, std::min(y1, y2));
    const int bottom = std::min(bitmap.height() - 2, std::max(y1, y2));
    for (int y = top; y <= bottom; ++y) {
        const uint8_t* up = bitmap.row(y - 1);
        const uint8_t* down = bitmap.row(y + 1);
        uint8_t* cur = bitmap.row(y);
        for (int i = left * 3; i < (right + 1) * 3; ++i)
            cur[i] = static_cast<uint8_t>((up[i] + down[i] + cur[i - 3] + cur[i + 3]) >> 2);
    }
}

void SmoothRegion4(Bitmap24& bitmap, const Region& region)
{
    // The bounds are passed as left, top, bottom, right. Where one rectangle lies directly below
    // another, the row they share is smoothed twice.
    region.forEachRect([&](const PixelRect& r) { SmoothRect4(bitmap, r.left, r.top, r.bottom, r.right); });
}

void CrossBlurRect(Bitmap24& bitmap, int x1, int y1, int d, int x2, int y2)
{
    if (d == 0)
        return;
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const int w = bitmap.width();
    const int h = bitmap.height();
    const int left = std::max(0, x1);
    const int top = std::max(0, y1);
    const int right = std::min(w, x2);
    const int bottom = std::min(h, y2);
    const auto inside = [](int v, int size) { return v >= 0 && v < size; };
    for (int y = top; y < bottom; ++y) {
        int ra = y - d;
        if (ra < 0 || ra > bottom || !inside(ra, h))
            ra = y;
        // With bottom = 10, d = 3 and y = 8, row 11 is past the bottom and becomes 10 - 8 = 2. Row
        // 10 itself passes this test, so when the bitmap has just 10 rows the next test turns it
        // into y.
        int rb = y + d;
        if (rb < 0 || rb > bottom)
            rb = bottom - y;
        if (!inside(rb, h))
            rb = y;
        const uint8_t* rowA = bitmap.row(ra);
        const uint8_t* rowB = bitmap.row(rb);
        uint8_t* cur = bitmap.row(y);
        // right may equal the bitmap's width, hence the second condition.
        for (int x = left; x <= right && x < w; ++x) {
            int ca = x - d;
            if (!inside(ca, w))
                ca = x;
            // right - x can itself equal the width, at x = 0 with right = w, so the range is
            // tested again afterwards.
            int cb = x + d;
            if (!inside(cb, w))
                cb = right - x;
            if (!inside(cb, w))
                cb = x;
            // Either source row may be the current row or one already blurred: with d = -1, rowB
            // is normally the row above, finished in the previous pass.
            for (int c = 0; c < 3; ++c)
                cur[x * 3 + c] = static_cast<uint8_t>(
                    (rowA[ca * 3 + c] + rowB[ca * 3 + c] + rowA[cb * 3 + c] + rowB[cb * 3 + c]) >> 2);
        }
    }
}

bool GetPixel(const Bitmap24& bitmap, int x, int y, uint8_t& blue, uint8_t& green, uint8_t& red)
{
    if (x < 0 || y < 0 || x >= bitmap.width() || y >= bitmap.height())
        return false;
    const uint8_t* p = bitmap.row(y) + x * 3;
    blue = p[0];
    green = p[1];
    red = p[2];
    return true;
}

void SetPixel(Bitmap24& bitmap, int x, int y, uint8_t blue, uint8_t green, uint8_t red)
{
    if (x < 0 || y < 0 || x >= bitmap.width() || y >= bitmap.height())
        return;
    uint8_t* p = bitmap.row(y) + x * 3;
    p[0] = blue;
    p[1] = green;
    p[2] = red;
}

void CopyRect(const Bitmap24& source, Bitmap24& destination, const PixelRect& rect, int sourceX, int sourceY)
{
    // Clipping works on a copy and shifts sourceX and sourceY by whatever it cuts from the left
    // and top, so the pixels still pair up.
    PixelRect r = rect;
    if (!ClipRectPair(r, sourceX, sourceY, destination.width(), destination.height(), source.width(),
                      source.height()))
        return;
    const std::size_t bytes = static_cast<std::size_t>(r.width()) * 3;
    // Within one bitmap a block moved down is copied from its last row up.
    const bool upwards = &source == &destination && sourceY < r.top;
    // Moving rows 0..2 to 1..3 from the top would overwrite row 1 before it was read. Overlap
    // within a single row is left to memmove.
    for (int k = 0; k < r.height(); ++k) {
        const int y = upwards ? r.bottom - 1 - k : r.top + k;
        std::memmove(destination.row(y) + r.left * 3, source.row(sourceY + y - r.top) + sourceX * 3, bytes);
    }
}

void CopyRegion(const Bitmap24& source, Bitmap24& destination, const Region& region, int sourceX, int sourceY)
{
    region.forEachRectFrom(sourceX, sourceY,
                           [&](const PixelRect& r, int sx, int sy) { CopyRect(source, destination, r, sx, sy); });
}

void SetSizeKeeping(Bitmap24& bitmap, int width, int height)
{
    if (bitmap.width() == width && bitmap.height() == height)
        return;
    // Growing 4 x 4 to 6 x 3 copies the shared 4 x 3 pixels, as CopyRect clips to the smaller
    // side; the zero fill supplies the rest.
    Bitmap24 resized(width, height, Bitmap24::Fill::Zero);
    CopyRect(bitmap, resized, {0, 0, width, height}, 0, 0);
    bitmap = std::move(resized);
}
