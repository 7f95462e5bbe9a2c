#pragma once
// A set of integer pixel positions, kept as y-bands of x-spans: each band
// covers rows [top, bottom) and holds sorted, non-touching spans [x1, x2).
// Bands are sorted, never overlap, and two touching bands never hold the same
// spans, so every set has exactly one representation. The rectangle list is
// therefore non-overlapping, ordered top to bottom and left to right.
#include "imaging/PixelRect.h"

#include <QPoint>
#include <vector>

class Region {
public:
    Region() = default;
    // The rectangle (corners in any order); empty when it has no pixels.
    explicit Region(const PixelRect& rect);
    // The ellipse inscribed in the rectangle: the pixels whose centres lie on
    // or inside it.
    static Region Ellipse(const PixelRect& rect);
    // The polygon filled by the alternate (even-odd) rule: the pixels whose
    // centres lie inside, a centre on a left or top edge counting as inside.
    static Region Polygon(const std::vector<QPoint>& points);

    bool isEmpty() const { return m_bands.empty(); }
    // Smallest rectangle holding the set; (0, 0, 0, 0) for an empty set.
    PixelRect boundingBox() const;
    bool contains(int x, int y) const;
    // Non-overlapping rectangles, top to bottom, left to right.
    std::vector<PixelRect> rects() const;
    template <class Visit>
    void forEachRect(Visit&& visit) const
    {
        for (const Band& band : m_bands)
            for (int i = 0; i < band.count; i += 2)
                visit(PixelRect{m_xs[band.first + i], band.top, m_xs[band.first + i + 1], band.bottom});
    }

    // For the routines that read a source at an offset: visit(rect, sx, sy)
    // per rectangle, where (sx, sy) is the source position of the rectangle's
    // top-left when (sourceX, sourceY) is that of the bounding box's top-left.
    template <class Visit>
    void forEachRectFrom(int sourceX, int sourceY, Visit&& visit) const
    {
        const PixelRect box = boundingBox();
        forEachRect([&](const PixelRect& r) { visit(r, sourceX + r.left - box.left, sourceY + r.top - box.top); });
    }

    void offset(int dx, int dy);
    Region translated(int dx, int dy) const;

    // Set operations in place; each returns true when the result holds pixels
    // and false when it is empty.
    bool unite(const Region& other);
    bool intersect(const Region& other);
    bool subtract(const Region& other);
    bool exclusiveOr(const Region& other);
    bool copyFrom(const Region& other);

    friend Region operator|(const Region& a, const Region& b);
    friend Region operator&(const Region& a, const Region& b);
    friend Region operator-(const Region& a, const Region& b);
    friend Region operator^(const Region& a, const Region& b);

    // Same pixel set.
    bool operator==(const Region& other) const;

private:
    struct Band {
        int top;
        int bottom;
        int first; // index of the band's first x boundary in m_xs
        int count; // number of x boundaries (two per span)
    };
    class Builder;
    template <class Op>
    static Region combine(const Region& a, const Region& b, Op op);

    std::vector<Band> m_bands;
    std::vector<int> m_xs;
};
