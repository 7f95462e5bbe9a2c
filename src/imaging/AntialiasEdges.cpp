#include "imaging/AntialiasEdges.h"

#include "imaging/Rotate.h"

#include <algorithm>

namespace {

inline bool isWhite(const uint8_t* p)
{
    return p[0] == 255;
}

// round(((100 - x)·p + x·255) / 100), ties to even; x in hundredths.
inline uint8_t towardsWhite(int p, int x)
{
    const int q = (100 - x) * p + x * 255;
    int v = q / 100;
    const int rest = q % 100;
    if (rest > 50 || (rest == 50 && (v & 1) != 0))
        ++v;
    return static_cast<uint8_t>(v);
}

// Consecutive pixels of a row from column c on in steps of dir that are white
// (wantWhite) or not, at most limit, never beyond the row's ends.
int countRun(const uint8_t* row, int width, int c, int dir, bool wantWhite, int limit)
{
    int n = 0;
    for (int x = c; n < limit && x >= 0 && x < width && isWhite(row + x * 3) == wantWhite; x += dir)
        ++n;
    return n;
}

// Blends the run of n pixels from column c in direction dir, stopping at the
// row's end or as soon as the factor reaches 0. Factors are in hundredths.
void blendRun(uint8_t* row, int width, int c, int dir, int n)
{
    int x = n == 1 ? 30 : n == 2 ? 75 : n == 3 ? 80 : 90;
    for (int i = 0; i < n; ++i) {
        const int col = c + dir * i;
        if (col < 0 || col >= width)
            return;
        uint8_t* p = row + col * 3;
        p[0] = towardsWhite(p[0], x);
        p[1] = towardsWhite(p[1], x);
        p[2] = towardsWhite(p[2], x);
        if (n == 2)
            x -= 55;
        else if (i < 2)
            x -= 15;
        else if (i > n - 7)
            x -= 10;
        if (x <= 0)
            return;
    }
}

} // namespace

void AntialiasRows(Bitmap24& b, int dir, int amount)
{
    const int strength = std::max(0, amount);
    const int w = b.width();
    const int h = b.height();
    for (int r = 0; r < h; ++r) {
        uint8_t* row = b.row(r);
        bool armed = true;
        for (int k = 0; k < w; ++k) {
            const int c = dir > 0 ? k : w - 1 - k;
            if (isWhite(row + c * 3)) {
                armed = true;
                continue;
            }
            if (!armed)
                continue;
            armed = false;
            int count;
            if (r == 0) {
                // Every candidate of the first row is an edge; its run follows
                // the non-white pixels of the next row behind it. A single
                // row has no next row: the run is the pixel alone.
                count = h > 1 ? countRun(b.row(1), w, c - dir, -dir, false, strength) : 0;
            } else {
                const bool above = isWhite(b.row(r - 1) + c * 3);
                const bool below = r + 1 < h && isWhite(b.row(r + 1) + c * 3);
                if (above == below)
                    continue;
                count = countRun(b.row(above ? r - 1 : r + 1), w, c + dir, dir, true, strength);
            }
            blendRun(row, w, c, dir, 1 + count);
        }
    }
}

namespace {

void filterBothWays(Bitmap24& b, int amount)
{
    AntialiasRows(b, 1, amount);
    AntialiasRows(b, -1, amount);
}

} // namespace

void AntialiasEdges(Bitmap24& bitmap, int amount)
{
    if (bitmap.isNull())
        return;
    filterBothWays(bitmap, amount);
    Bitmap24 turned;
    RotateInto(90, bitmap, turned);
    filterBothWays(turned, amount);
    RotateInto(270, turned, bitmap);
}
