// The neighbourhood steps of the render rule. They work in place in scan
// order, so a pixel reads neighbours above it and to its left as this pass
// has already written them. Rows whose neighbour rows are other rows run a
// vectorisable loop (no neighbour on the current row is read there); the
// first and last rows, where clamping lands on the current row, read pixel by
// pixel in scan order.
#include "imaging/ProgramRandom.h"
#include "imaging/RenderSteps.h"

#include <algorithm>
#include <vector>

namespace {

uint8_t Clamp255(int v)
{
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// Columns [lo, hi) whose neighbours at distance k lie inside the row without
// clamping; the others are edge columns.
void InteriorColumns(int width, int k, int& lo, int& hi)
{
    lo = std::min(k, width);
    hi = std::max(lo, width - k);
}

// --- Gaussian blur -----------------------------------------------------------

// One pixel of a blur pass, reading the bitmap as it is now.
inline void BlurPixel(Bitmap24& b, int x, int y, int k)
{
    const int xl = std::max(x - k, 0), xr = std::min(x + k, b.width() - 1);
    const uint8_t* up = b.row(std::max(y - k, 0));
    const uint8_t* dn = b.row(std::min(y + k, b.height() - 1));
    uint8_t* p = b.row(y) + 3 * x;
    for (int c = 0; c < 3; ++c)
        p[c] = static_cast<uint8_t>((12 * p[c] + up[3 * xl + c] + up[3 * xr + c] + dn[3 * xl + c] + dn[3 * xr + c]) >> 4);
}

void BlurRowInterior(uint8_t* __restrict out, const uint8_t* __restrict up, const uint8_t* __restrict dn, int from, int to, int off)
{
    for (int i = from; i < to; ++i)
        out[i] = static_cast<uint8_t>((12u * out[i] + up[i - off] + up[i + off] + dn[i - off] + dn[i + off]) >> 4);
}

void BlurPass(Bitmap24& b, int k)
{
    const int w = b.width(), h = b.height();
    int lo = 0, hi = 0;
    InteriorColumns(w, k, lo, hi);
    for (int y = 0; y < h; ++y) {
        if (y == 0 || y == h - 1) {
            for (int x = 0; x < w; ++x)
                BlurPixel(b, x, y, k);
            continue;
        }
        // Neighbour rows differ from row y, so the row's own pixels are read
        // only as the centre: any order within the row gives the same result.
        for (int x = 0; x < lo; ++x)
            BlurPixel(b, x, y, k);
        BlurRowInterior(b.row(y), b.row(std::max(y - k, 0)), b.row(std::min(y + k, h - 1)), 3 * lo, 3 * hi, 3 * k);
        for (int x = hi; x < w; ++x)
            BlurPixel(b, x, y, k);
    }
}

// --- Sharpen -----------------------------------------------------------------

inline uint8_t SharpenValue(int c, int sum)
{
    // J = 256c - 16S, q = J / 128 truncated toward zero, new = (clamp(q) + c) / 2.
    const int q = (256 * c - 16 * sum) / 128;
    return static_cast<uint8_t>((Clamp255(q) + c) >> 1);
}

// One pixel of the sharpen pass, reading the bitmap as it is now.
inline void SharpenPixel(Bitmap24& b, int x, int y, int a)
{
    const int w = b.width(), h = b.height();
    const int xs[3] = {std::max(x - a, 0), x, std::min(x + a, w - 1)};
    const int ys[3] = {std::max(y - a, 0), y, std::min(y + a, h - 1)};
    uint8_t* p = b.row(y) + 3 * x;
    for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if (i != 1 || j != 1)
                    sum += b.row(ys[j])[3 * xs[i] + c];
        p[c] = SharpenValue(p[c], sum);
    }
}

// U = 16*c minus the neighbours already known before the row is written: the
// three on each of the rows above and below, and the right one on this row
// (always read unsharpened). Interior columns only; 16*255 and 7*255 keep it
// within 16 bits.
void SharpenKnownPart(int16_t* __restrict u, const uint8_t* __restrict row, const uint8_t* __restrict up,
                      const uint8_t* __restrict dn, int from, int to, int off)
{
    for (int i = from; i < to; ++i)
        u[i] = static_cast<int16_t>(16 * row[i] - (up[i - off] + up[i] + up[i + off] + dn[i - off] + dn[i] + dn[i + off]
                                                  + row[i + off]));
}

// The new channel from U, the left neighbour as it is now, and c:
// J/128 = (256c - 16S)/128 = (U - left)/8, truncated toward zero.
inline uint8_t SharpenFromKnown(int u, int left, int c)
{
    return static_cast<uint8_t>((Clamp255((u - left) / 8) + c) >> 1);
}

void SharpenRow(Bitmap24& b, int y, int a, std::vector<int16_t>& known)
{
    const int w = b.width(), h = b.height();
    const uint8_t* up = b.row(std::max(y - a, 0));
    const uint8_t* dn = b.row(std::min(y + a, h - 1));
    uint8_t* out = b.row(y);
    int lo = 0, hi = 0;
    InteriorColumns(w, a, lo, hi);
    auto edge = [&](int x) {
        const int xl = std::max(x - a, 0), xr = std::min(x + a, w - 1);
        for (int c = 0; c < 3; ++c) {
            const int i = 3 * x + c;
            const int sum = up[3 * xl + c] + up[i] + up[3 * xr + c] + dn[3 * xl + c] + dn[i] + dn[3 * xr + c]
                + out[3 * xr + c];
            known[i] = static_cast<int16_t>(16 * out[i] - sum);
        }
    };
    for (int x = 0; x < lo; ++x)
        edge(x);
    SharpenKnownPart(known.data(), out, up, dn, 3 * lo, 3 * hi, 3 * a);
    for (int x = hi; x < w; ++x)
        edge(x);

    // The left neighbour is already sharpened: this part runs in scan order.
    const int16_t* u = known.data();
    if (a == 1) {
        // The left neighbour is the pixel just written (pixel 0 reads itself).
        int l0 = out[0], l1 = out[1], l2 = out[2];
        for (int x = 0; x < w; ++x) {
            uint8_t* p = out + 3 * x;
            const int16_t* q = u + 3 * x;
            l0 = p[0] = SharpenFromKnown(q[0], l0, p[0]);
            l1 = p[1] = SharpenFromKnown(q[1], l1, p[1]);
            l2 = p[2] = SharpenFromKnown(q[2], l2, p[2]);
        }
        return;
    }
    for (int x = 0; x < w; ++x) {
        const int l = 3 * std::max(x - a, 0);
        for (int c = 0; c < 3; ++c) {
            const int i = 3 * x + c;
            out[i] = SharpenFromKnown(u[i], out[l + c], out[i]);
        }
    }
}

} // namespace

void SpongeStep(Bitmap24& bitmap, int amount)
{
    if (amount <= 0 || bitmap.isNull())
        return;
    using program_random::Next;
    using program_random::Scale;
    const int w = bitmap.width(), h = bitmap.height();
    uint32_t seed = program_random::Seed();
    for (int y = 0; y < h; ++y) {
        uint8_t* p = bitmap.row(y);
        for (int x = 0; x < w; ++x, p += 3) {
            seed = Next(seed);
            const int d = Scale(seed, amount);
            seed = Next(seed);
            const int sx = std::clamp(x + d - Scale(seed, 2 * d), 0, w - 1);
            seed = Next(seed);
            const int sy = std::clamp(y + d - Scale(seed, 2 * d), 0, h - 1);
            const uint8_t* s = bitmap.row(sy) + 3 * sx;
            const uint8_t b0 = s[0], b1 = s[1], b2 = s[2];
            p[0] = b0;
            p[1] = b1;
            p[2] = b2;
        }
    }
    program_random::SetRandomSeed(seed);
}

void GaussianBlurStep(Bitmap24& bitmap, int passes)
{
    if (bitmap.isNull())
        return;
    for (int k = passes; k >= 1; --k)
        BlurPass(bitmap, k);
}

void SharpenStep(Bitmap24& bitmap, int distance)
{
    if (distance <= 0 || bitmap.isNull())
        return;
    const int w = bitmap.width(), h = bitmap.height();
    std::vector<int16_t> known(static_cast<std::size_t>(w) * 3);
    for (int y = 0; y < h; ++y) {
        if (y == 0 || y == h - 1) {
            for (int x = 0; x < w; ++x)
                SharpenPixel(bitmap, x, y, distance);
        } else {
            SharpenRow(bitmap, y, distance, known);
        }
    }
}
