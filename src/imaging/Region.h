#pragma once
// A set of integer pixel positions, kept as y-bands of x-spans: each band
// covers rows [top, bottom) and holds sorted, non-touching spans [x1, x2).
// Bands are sorted, never overlap, and two touching bands never hold the same
// spans, so every set has exactly one representation. The rectangle list is
// therefore non-overlapping, ordered top to bottom and left to right.
#include "imaging/PixelRect.h"

#include <QPoint>
#include <cstdint>
#include <vector>

class Bitmap24;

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
    // The pixels of the bitmap whose colour (0x00BBGGRR) differs from the
    // given one, built row by row from horizontal runs.
    static Region OfNonColourPixels(const Bitmap24& bitmap, uint32_t colour);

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

    // The set mirrored inside its bounding box: mode 1 left-right, 2
    // top-bottom, 3 both, 0 a copy.
    Region mirrored(int mode) const;
    // The set moved so that its box's centre equals the centre of the
    // reference's box, the move rounded to the nearest pixel (ties to even).
    Region recentred(const Region& reference) const;
    // The set scaled by fx horizontally and fy vertically about its box's
    // top-left corner, which stays in place: each rectangle's edges are
    // scaled and rounded, so neighbouring rectangles stay joined. A factor of
    // 0 (or less) gives an empty set.
    Region scaled(double fx, double fy) const;
    // The set turned about (left + width div 2, top + height div 2) of its
    // box by the matrix (cos, sin; -sin, cos): a pixel belongs to the result
    // when its centre, turned back, falls in a pixel of the set.
    Region rotated(double radians) const;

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
