/*
 * Geometric transforms that leave the source set untouched and return a new one. Mirroring and
 * scaling remap the stored band and span edges, recentring is a plain move, and rotation tests
 * pixel by pixel. Those that rebuild bands feed the builder from the top down with sorted spans,
 * which keeps the result in its single canonical form.
 */
#include "imaging/Region.h"

#include "imaging/RegionBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

Region Region::mirrored(int mode) const
{
    if (mode < 1 || mode > 3 || isEmpty())
        return *this;
    const PixelRect box = boundingBox();
    const bool leftRight = mode == 1 || mode == 3;
    const bool topBottom = mode == 2 || mode == 3;
    Region out;
    Builder builder(out);
    std::vector<int> xs;
    const int n = static_cast<int>(m_bands.size());
    for (int i = 0; i < n; ++i) {
        // A vertical flip walks the bands from the last one, because the builder must receive them
        // top to bottom.
        const Band& band = m_bands[topBottom ? n - 1 - i : i];
        xs.assign(m_xs.begin() + band.first, m_xs.begin() + band.first + band.count);
        if (leftRight) {
            // Mirroring swaps start and end, so the list is reversed to stay ascending: in a box
            // from 0 to 10, the span 2, 5 becomes 5, 8.
            std::reverse(xs.begin(), xs.end());
            for (int& x : xs)
                x = box.left + box.right - x;
        }
        if (topBottom)
            builder.addBand(box.top + box.bottom - band.bottom, box.top + box.bottom - band.top, xs);
        else
            builder.addBand(band.top, band.bottom, xs);
    }
    return out;
}

Region Region::recentred(const Region& reference) const
{
    const PixelRect box = boundingBox();
    // An empty reference has the box (0, 0, 0, 0), so the set is then centred on the origin.
    const PixelRect target = reference.boundingBox();
    // Twice the distance between the centres, halved and rounded.
    const double dx = std::nearbyint(((target.left + target.right) - (box.left + box.right)) / 2.0);
    // Dividing by 2.0 keeps the half: rows 0 to 4 against 1 to 8 give 2.5, rounded to 2.
    const double dy = std::nearbyint(((target.top + target.bottom) - (box.top + box.bottom)) / 2.0);
    return translated(static_cast<int>(dx), static_cast<int>(dy));
}

Region Region::scaled(double fx, double fy) const
{
    Region out;
    // The negated tests also reject NaN, which a test for <= 0 would let through.
    if (isEmpty() || !(fx > 0) || !(fy > 0))
        return out;
    const PixelRect box = boundingBox();
    const auto sx = [&](int x) { return box.left + static_cast<int>(std::nearbyint((x - box.left) * fx)); };
    const auto sy = [&](int y) { return box.top + static_cast<int>(std::nearbyint((y - box.top) * fy)); };
    // The mapping keeps order, so bands stay apart; rows or spans that
    // shrink to nothing drop out and spans that come to touch are joined.
    Builder builder(out);
    std::vector<int> xs;
    for (const Band& band : m_bands) {
        xs.clear();
        for (int i = 0; i < band.count; ++i)
            xs.push_back(sx(m_xs[band.first + i]));
        // With fx 0.5 and box.left 0, the span [1, 3) becomes [0, 2), while [4, 5) becomes the
        // empty [2, 2) and is dropped.
        NormaliseSpans(xs);
        builder.addBand(sy(band.top), sy(band.bottom), xs);
    }
    return out;
}

Region Region::rotated(double radians) const
{
    Region out;
    if (isEmpty())
        return out;
    const PixelRect box = boundingBox();
    // The integer halving puts the pivot on a pixel corner: a box from 0 to 5 turns about 2, not
    // 2.5.
    const double cx = box.left + box.width() / 2;
    const double cy = box.top + box.height() / 2;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // Forward: x' = cx + (x - cx)·c - (y - cy)·s, y' = cy + (x - cx)·s + (y - cy)·c.
    // The turned box bounds the result.
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const double x : {double(box.left), double(box.right)})
        for (const double y : {double(box.top), double(box.bottom)}) {
            const double tx = cx + (x - cx) * c - (y - cy) * s;
            const double ty = cy + (x - cx) * s + (y - cy) * c;
            minX = std::min(minX, tx);
            maxX = std::max(maxX, tx);
            minY = std::min(minY, ty);
            maxY = std::max(maxY, ty);
        }
    // The extra pixel on each side absorbs rounding in the corner positions; it costs only a few
    // failed tests.
    const int left = static_cast<int>(std::floor(minX)) - 1;
    const int right = static_cast<int>(std::ceil(maxX)) + 1;
    const int top = static_cast<int>(std::floor(minY)) - 1;
    const int bottom = static_cast<int>(std::ceil(maxY)) + 1;
    Builder builder(out);
    std::vector<int> xs;
    // Each target pixel is looked up in the source, so the result has no holes as mapping source
    // pixels forward could leave.
    for (int y = top; y < bottom; ++y) {
        xs.clear();
        bool inside = false;
        const double dy = y + 0.5 - cy;
        for (int x = left; x < right; ++x) {
            // Turned back: x = cx + dx·c + dy·s, y = cy - dx·s + dy·c.
            const double dx = x + 0.5 - cx;
            const double bx = cx + dx * c + dy * s;
            const double by = cy - dx * s + dy * c;
            // floor is needed for negative positions: a plain cast would turn -0.5 into pixel 0
            // instead of -1.
            const bool in = contains(static_cast<int>(std::floor(bx)), static_cast<int>(std::floor(by)));
            if (in != inside) {
                xs.push_back(x);
                inside = in;
            }
        }
        // A run still open at the row's end is closed here, so xs keeps an even count.
        if (inside)
            xs.push_back(right);
        builder.addBand(y, y + 1, xs);
    }
    return out;
}
