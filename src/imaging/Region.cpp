/*
 * Builds sets of pixels and combines them. A region is a list of bands of rows, sorted from top to
 * bottom without overlap; each band points to its run of sorted x boundaries in the shared array
 * m_xs, where boundaries alternate between entering and leaving a span. The constructors and
 * combine feed bands to a Builder in rising row order, and lookups and the bounding box rely on
 * that order. The set operators all go through combine, and the modifying methods assign an
 * operator's result back.
 */
#include "imaging/Region.h"

#include "imaging/RegionBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Boundaries of the spans where op(inA, inB) holds; both inputs and the output
// are sorted boundary lists of non-touching spans.
template <class Op>
void combineSpans(const int* a, int na, const int* b, int nb, Op op, std::vector<int>& out)
{
    // Sweeps both lists from left to right, flipping inA or inB at each boundary and writing x
    // whenever the result changes. For {0, 10} and {5, 15}, "or" gives {0, 15} and "a and not b"
    // gives {0, 5}. op must be false when both inputs are false, otherwise the last span would
    // stay open.
    int i = 0;
    int j = 0;
    bool inA = false;
    bool inB = false;
    bool inside = false;
    while (i < na || j < nb) {
        int x;
        if (j >= nb || (i < na && a[i] <= b[j]))
            x = a[i];
        else
            x = b[j];
        // Both lists advance on an equal x before op is asked, so {0, 5} or {5, 9} becomes {0, 9}
        // with no break at 5.
        if (i < na && a[i] == x) {
            inA = !inA;
            ++i;
        }
        if (j < nb && b[j] == x) {
            inB = !inB;
            ++j;
        }
        const bool now = op(inA, inB);
        if (now != inside) {
            out.push_back(x);
            inside = now;
        }
    }
}

// Division truncates towards zero, which already rounds a negative quotient up: 7 / 2 gives 4 and
// -7 / 2 gives -3.
int64_t ceilDiv(int64_t num, int64_t den) // den > 0
{
    return num >= 0 ? (num + den - 1) / den : -((-num) / den);
}

} // namespace

Region::Region(const PixelRect& rect)
{
    const PixelRect r = rect.normalized();
    if (r.isEmpty())
        return;
    const int xs[2] = {r.left, r.right};
    Builder(*this).addBand(r.top, r.bottom, xs, 2);
}

Region Region::Ellipse(const PixelRect& rect)
{
    Region out;
    const PixelRect r = rect.normalized();
    if (r.isEmpty())
        return out;
    // With pixel centres doubled: X = 2x + 1 - (left + right), a = width, and
    // likewise Y and b, a centre is inside when X²b² + Y²a² <= a²b².
    const int64_t a = r.width();
    const int64_t b = r.height();
    const __int128 a2 = static_cast<__int128>(a) * a;
    const __int128 b2 = static_cast<__int128>(b) * b;
    Builder builder(out);
    for (int y = r.top; y < r.bottom; ++y) {
        // In a 4 x 4 ellipse at the origin, row 0 has Y = -3 and rhs = (16 - 9) * 16 = 112. The
        // root of 112 / 16 rounds down to 2, parity lowers it to 1, and the row covers columns 1
        // and 2.
        const int64_t Y = 2 * static_cast<int64_t>(y) + 1 - (static_cast<int64_t>(r.top) + r.bottom);
        const __int128 rhs = (b2 - static_cast<__int128>(Y) * Y) * a2;
        // Largest X >= 0 with X²b² <= rhs, then of the parity of 1 - a.
        int64_t m = static_cast<int64_t>(std::sqrt(static_cast<long double>(rhs) / static_cast<long double>(b2)));
        // The floating-point root is only an estimate; these two loops settle m by exact integer
        // comparison.
        while (static_cast<__int128>(m + 1) * (m + 1) * b2 <= rhs)
            ++m;
        while (m > 0 && static_cast<__int128>(m) * m * b2 > rhs)
            --m;
        if (((m + a + 1) & 1) != 0)
            --m;
        // An even width has no centre at X = 0, so a narrow tip can miss every centre: the top row
        // of an ellipse 2 wide and 10 high stays empty.
        if (m < 0)
            continue;
        // Solves X = -m and X = m for the column. The parity step makes both halvings exact, and
        // the final + 1 makes the right boundary exclusive.
        const int xs[2] = {static_cast<int>(r.left + (-m + a - 1) / 2), static_cast<int>(r.left + (m + a - 1) / 2 + 1)};
        builder.addBand(y, y + 1, xs, 2);
    }
    return out;
}

Region Region::Polygon(const std::vector<QPoint>& points)
{
    Region out;
    if (points.size() < 3)
        return out;
    int minY = points.front().y();
    int maxY = minY;
    for (const QPoint& p : points) {
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    Builder builder(out);
    std::vector<int> xs;
    const std::size_t n = points.size();
    for (int y = minY; y < maxY; ++y) {
        // Crossings of the row's centre line y + 0.5 with every edge that
        // spans it; a pixel is in when its centre x + 0.5 lies in [xa, xb),
        // so each crossing xc becomes the boundary ceil(xc - 0.5).
        xs.clear();
        for (std::size_t k = 0; k < n; ++k) {
            const QPoint p = points[k];
            const QPoint q = points[(k + 1) % n];
            // An edge owns its upper end but not its lower one, so a corner where the outline
            // passes on downwards counts once, and horizontal edges add nothing. The index modulo
            // n closes the outline.
            if (p.y() == q.y() || y < std::min(p.y(), q.y()) || y >= std::max(p.y(), q.y()))
                continue;
            int64_t dy = q.y() - p.y();
            int64_t dx = q.x() - p.x();
            // num / den is xc - 0.5 with the fractions cleared. For the edge (0, 0) to (3, 6) at y
            // = 2 it is 9 / 12, which rounds up to 1: the crossing is at 1.25, so pixel 1, centred
            // at 1.5, is the first to its right.
            int64_t num = 2 * static_cast<int64_t>(p.x()) * dy + (2 * static_cast<int64_t>(y) + 1 - 2 * p.y()) * dx - dy;
            int64_t den = 2 * dy;
            // Edges that run upwards give a negative den, which ceilDiv does not accept.
            if (den < 0) {
                num = -num;
                den = -den;
            }
            xs.push_back(static_cast<int>(ceilDiv(num, den)));
        }
        // Crossings arrive in outline order and must be sorted before they can serve as span
        // boundaries.
        std::sort(xs.begin(), xs.end());
        NormaliseSpans(xs);
        builder.addBand(y, y + 1, xs);
    }
    return out;
}

PixelRect Region::boundingBox() const
{
    if (m_bands.empty())
        return {};
    // Band order gives top and bottom directly, but left and right can come from any band, so they
    // are searched for.
    PixelRect box{m_xs[m_bands.front().first], m_bands.front().top, m_xs[m_bands.front().first],
                  m_bands.back().bottom};
    for (const Band& band : m_bands) {
        box.left = std::min(box.left, m_xs[band.first]);
        box.right = std::max(box.right, m_xs[band.first + band.count - 1]);
    }
    return box;
}

bool Region::contains(int x, int y) const
{
    // Finds the first band that ends below y. That band may also start below y, when y falls in a
    // gap between bands.
    const auto band = std::upper_bound(m_bands.begin(), m_bands.end(), y,
                                       [](int value, const Band& b) { return value < b.bottom; });
    if (band == m_bands.end() || y < band->top)
        return false;
    // With boundaries {2, 5, 8, 9}, x = 5 has two at or before it and is outside, while x = 8 has
    // three and is inside.
    const auto begin = m_xs.begin() + band->first;
    const auto end = begin + band->count;
    // Inside when an odd number of boundaries lie at or before x.
    return ((std::upper_bound(begin, end, x) - begin) & 1) != 0;
}

std::vector<PixelRect> Region::rects() const
{
    std::vector<PixelRect> out;
    out.reserve(m_xs.size() / 2);
    forEachRect([&out](const PixelRect& r) { out.push_back(r); });
    return out;
}

// Shifting everything equally keeps the order of bands and boundaries, so nothing is rebuilt.
void Region::offset(int dx, int dy)
{
    for (Band& band : m_bands) {
        band.top += dy;
        band.bottom += dy;
    }
    for (int& x : m_xs)
        x += dx;
}

Region Region::translated(int dx, int dy) const
{
    Region out = *this;
    out.offset(dx, dy);
    return out;
}

// Cuts the rows at every band edge of either region and combines the spans strip by strip. Rows
// 0..10 and 5..15 give the strips 0..5, 5..10 and 10..15. The result is a new region, so a and b
// may be the same object or the one assigned to.
template <class Op>
Region Region::combine(const Region& a, const Region& b, Op op)
{
    std::vector<int> ys;
    ys.reserve(2 * (a.m_bands.size() + b.m_bands.size()));
    for (const Region* r : {&a, &b})
        for (const Band& band : r->m_bands) {
            ys.push_back(band.top);
            ys.push_back(band.bottom);
        }
    std::sort(ys.begin(), ys.end());
    // Without duplicates each strip has at least one row.
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    Region out;
    Builder builder(out);
    std::vector<int> spans;
    std::size_t ia = 0;
    std::size_t ib = 0;
    // Writing k + 1 on the left avoids an unsigned wrap when both regions are empty.
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
        const int y0 = ys[k];
        // Every band boundary is in ys, so a band either covers [y0, y1) whole or not at all.
        while (ia < a.m_bands.size() && a.m_bands[ia].bottom <= y0)
            ++ia;
        while (ib < b.m_bands.size() && b.m_bands[ib].bottom <= y0)
            ++ib;
        const int* axs = nullptr;
        int an = 0;
        // The loops above have passed every band ending at or before y0, so a start at or before
        // y0 means the band covers the strip. Otherwise the region counts as empty here, with zero
        // boundaries.
        if (ia < a.m_bands.size() && a.m_bands[ia].top <= y0) {
            axs = a.m_xs.data() + a.m_bands[ia].first;
            an = a.m_bands[ia].count;
        }
        const int* bxs = nullptr;
        int bn = 0;
        if (ib < b.m_bands.size() && b.m_bands[ib].top <= y0) {
            bxs = b.m_xs.data() + b.m_bands[ib].first;
            bn = b.m_bands[ib].count;
        }
        spans.clear();
        combineSpans(axs, an, bxs, bn, op, spans);
        builder.addBand(y0, ys[k + 1], spans);
    }
    return out;
}

Region operator|(const Region& a, const Region& b)
{
    return Region::combine(a, b, [](bool x, bool y) { return x || y; });
}

Region operator&(const Region& a, const Region& b)
{
    return Region::combine(a, b, [](bool x, bool y) { return x && y; });
}

Region operator-(const Region& a, const Region& b)
{
    return Region::combine(a, b, [](bool x, bool y) { return x && !y; });
}

Region operator^(const Region& a, const Region& b)
{
    return Region::combine(a, b, [](bool x, bool y) { return x != y; });
}

// Like the other modifying methods, returns whether any pixels remain, not whether the region
// changed.
bool Region::unite(const Region& other)
{
    *this = *this | other;
    return !isEmpty();
}

bool Region::intersect(const Region& other)
{
    *this = *this & other;
    return !isEmpty();
}

bool Region::subtract(const Region& other)
{
    *this = *this - other;
    return !isEmpty();
}

// Applied to itself, a region becomes empty and the result is false.
bool Region::exclusiveOr(const Region& other)
{
    *this = *this ^ other;
    return !isEmpty();
}

bool Region::copyFrom(const Region& other)
{
    *this = other;
    return !isEmpty();
}

// Compares band by band, so the same pixels split into different bands would differ. first is left
// out because it is only a position in each region's own m_xs.
bool Region::operator==(const Region& other) const
{
    if (m_bands.size() != other.m_bands.size())
        return false;
    for (std::size_t i = 0; i < m_bands.size(); ++i) {
        const Band& a = m_bands[i];
        const Band& b = other.m_bands[i];
        if (a.top != b.top || a.bottom != b.bottom || a.count != b.count
            || !std::equal(m_xs.begin() + a.first, m_xs.begin() + a.first + a.count, other.m_xs.begin() + b.first))
            return false;
    }
    return true;
}
