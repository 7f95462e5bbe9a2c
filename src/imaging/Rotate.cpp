#include "imaging/Rotate.h"

#include "core/AppError.h"
#include "imaging/Picture.h"
#include "imaging/RowPadding.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

const char* const kAngleMessage = "Rotate90:  Angle not positive multiple of 90 degrees";

// Quarter turns 0..3 from an angle in degrees.
int quarterTurns(int angle)
{
    if (angle < 0 || angle % 90 != 0)
        throw AppError(QString::fromLatin1(kAngleMessage));
    return (angle / 90) % 4;
}

inline void copyPixel(uint8_t* __restrict d, const uint8_t* __restrict s)
{
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
}

// Copies a pixel with one four-byte load and store: the fourth byte spills
// into the next pixel, which the caller writes afterwards. Not for the last
// pixel of a bitmap, where the load or store could pass its end.
inline void copyPixelWide(uint8_t* __restrict d, const uint8_t* __restrict s)
{
    uint32_t v;
    std::memcpy(&v, s, 4);
    std::memcpy(d, &v, 4);
}

// Quarter turn (q = 1 or 3) in tiles of 256 source rows by 64 columns, so
// that the source rows being read and the destination runs being written
// stay in cache. Each source column becomes a run of one destination row,
// written in increasing address order so that the wide copies spill only
// into pixels written next. Source rows 0 and h - 1 (the ends of every
// destination row) take the exact three-byte copy.
Bitmap24 turnQuarter(const Bitmap24& src, int q)
{
    const int w = src.width();
    const int h = src.height();
    Bitmap24 dst(h, w, Bitmap24::Fill::Uninitialised);
    ClearRowPadding(dst);
    constexpr int kBand = 256;
    constexpr int kTile = 64;
    const uint8_t* rows[kBand];
    const int bands = (h + kBand - 1) / kBand;
    for (int t = 0; t < bands; ++t) {
        // q = 3 fills destination rows from the right, so bands go bottom up.
        const int y0 = (q == 1 ? t : bands - 1 - t) * kBand;
        const int y1 = std::min(h, y0 + kBand);
        for (int y = y0; y < y1; ++y)
            rows[y - y0] = src.row(y);
        for (int x0 = 0; x0 < w; x0 += kTile) {
            const int x1 = std::min(w, x0 + kTile);
            for (int x = x0; x < x1; ++x) {
                const int sx = x * 3;
                if (q == 1) {
                    // Source column x becomes destination row w - 1 - x, top to bottom.
                    uint8_t* d = dst.row(w - 1 - x) + y0 * 3;
                    for (int y = y0; y < y1; ++y, d += 3) {
                        if (y == 0 || y == h - 1)
                            copyPixel(d, rows[y - y0] + sx);
                        else
                            copyPixelWide(d, rows[y - y0] + sx);
                    }
                } else {
                    // Source column x becomes destination row x, bottom to top.
                    uint8_t* d = dst.row(x) + (h - y1) * 3;
                    for (int y = y1 - 1; y >= y0; --y, d += 3) {
                        if (y == 0 || y == h - 1)
                            copyPixel(d, rows[y - y0] + sx);
                        else
                            copyPixelWide(d, rows[y - y0] + sx);
                    }
                }
            }
        }
    }
    return dst;
}

Bitmap24 turn(const Bitmap24& src, int q)
{
    switch (q) {
    case 1:
    case 3:
        return turnQuarter(src, q);
    case 2:
        return FlipCopy(true, true, src);
    default:
        return src;
    }
}

} // namespace

Bitmap24 Rotate90(int angle, const Bitmap24& bitmap)
{
    return turn(bitmap, quarterTurns(angle));
}

Bitmap24 Rotate90(int angle, const Picture& picture)
{
    if (!picture.is24Bit())
        throw AppError(QStringLiteral("Can Rotate90 only 24-bit bitmap"));
    return Rotate90(angle, picture.bitmap());
}

Bitmap24 FlipCopy(bool flipVertical, bool mirrorHorizontal, const Bitmap24& bitmap)
{
    const int w = bitmap.width();
    const int h = bitmap.height();
    Bitmap24 out(w, h, Bitmap24::Fill::Uninitialised);
    ClearRowPadding(out);
    for (int y = 0; y < h; ++y) {
        const uint8_t* __restrict s = bitmap.row(flipVertical ? h - 1 - y : y);
        uint8_t* __restrict d = out.row(y);
        if (!mirrorHorizontal) {
            std::memcpy(d, s, static_cast<std::size_t>(w) * 3);
            continue;
        }
        // Reversed row: the last source pixel and the last destination pixel
        // take the exact copy, the others the wide one.
        const uint8_t* sp = s + (w - 1) * 3;
        copyPixel(d, sp);
        d += 3;
        sp -= 3;
        for (int x = 1; x < w - 1; ++x, d += 3, sp -= 3)
            copyPixelWide(d, sp);
        if (w > 1)
            copyPixel(d, sp);
    }
    return out;
}

Bitmap24 FlipCopy(bool flipVertical, bool mirrorHorizontal, const Picture& picture)
{
    if (!picture.is24Bit())
        throw AppError(QStringLiteral("Can Flip/Reverse only 24-bit bitmap"));
    return FlipCopy(flipVertical, mirrorHorizontal, picture.bitmap());
}

void RotateInto(int angle, const Bitmap24& source, Bitmap24& destination)
{
    destination = turn(source, quarterTurns(angle));
}

void FlipVertical(Bitmap24& bitmap)
{
    bitmap = FlipCopy(true, false, bitmap);
}

void MirrorHorizontal(Bitmap24& bitmap)
{
    bitmap = FlipCopy(false, true, bitmap);
}

void Rotate180(Bitmap24& bitmap)
{
    bitmap = FlipCopy(true, true, bitmap);
}

void RotateArbitrary(const Bitmap24& source, Bitmap24& destination, double angleDegrees)
{
    const int w = source.width();
    const int h = source.height();
    Bitmap24 out(w, h, Bitmap24::Fill::Uninitialised);
    ClearRowPadding(out);
    out.fill(255, 255, 255);
    const double a = -angleDegrees * std::numbers::pi / 180.0;
    const double ca = std::cos(a);
    const double sa = std::sin(a);
    const int cx = w / 2;
    const int cy = h / 2;
    for (int j = 0; j < h; ++j) {
        const double v = 2.0 * (j - cy) + 1;
        uint8_t* __restrict d = out.row(j);
        for (int i = 0; i < w; ++i, d += 3) {
            // u, v: twice the offset of the pixel's centre from the point
            // (cx, cy); the turned offset, halved and taken from centre back
            // to pixel index, is the source position.
            const double u = 2.0 * (i - cx) + 1;
            const double x = (u * ca - v * sa - 1) / 2 + cx;
            const double y = (u * sa + v * ca - 1) / 2 + cy;
            const double rx = std::nearbyint(x);
            const double ry = std::nearbyint(y);
            if (rx < 0 || ry < 0 || rx >= w || ry >= h)
                continue;
            const int x0 = static_cast<int>(rx);
            const int y0 = static_cast<int>(ry);
            const double fx = x - x0;
            const double fy = y - y0;
            const int x1 = std::min(x0 + 1, w - 1);
            const int y1 = std::min(y0 + 1, h - 1);
            const uint8_t* p00 = source.row(y0) + x0 * 3;
            const uint8_t* p10 = source.row(y0) + x1 * 3;
            const uint8_t* p01 = source.row(y1) + x0 * 3;
            const uint8_t* p11 = source.row(y1) + x1 * 3;
            for (int c = 0; c < 3; ++c) {
                const double top = p00[c] + (p10[c] - p00[c]) * fx;
                const double bottom = p01[c] + (p11[c] - p01[c]) * fx;
                const double value = std::nearbyint(top + (bottom - top) * fy);
                d[c] = static_cast<uint8_t>(std::clamp(value, 0.0, 255.0));
            }
        }
    }
    destination = std::move(out);
}
