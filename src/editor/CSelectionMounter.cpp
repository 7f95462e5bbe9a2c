// The rubber bands of the selection and crop tools and the free polygon.
#include "editor/CSelection.h"

#include "imaging/RegionBitmaps.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

// The destructor is defined out of line, while the points are a plain vector that needs no cleanup
// of its own.
CSelectionMounter::~CSelectionMounter() = default;

Region CSelectionMounter::ToRegion() const
{
    if (points.empty())
        return Region();
    // The four points may come in any order, since only their smallest and largest coordinates
    // count: (2,3), (10,3), (10,8), (2,8) give the box {2, 3, 10, 8}, 8 wide and 5 high, with
    // column 10 and row 8 outside it. An ellipse with another number of points falls through to
    // the polygon.
    if (isEllipse && points.size() == 4) {
        PixelRect box{points[0].x(), points[0].y(), points[0].x(), points[0].y()};
        for (const QPoint& p : points)
            box = {std::min(box.left, p.x()), std::min(box.top, p.y()), std::max(box.right, p.x()),
                   std::max(box.bottom, p.y())};
        return Region::Ellipse(box);
    }
    return Region::Polygon(points);
}

namespace {

// The pixels of a 1-pixel line: one step at a time along the longer axis,
// the other coordinate advanced by the fraction and truncated toward zero.
// Horizontal and vertical lines hold both end points, others not the last.
void AppendLinePixels(std::vector<QPoint>& out, QPoint a, QPoint b)
{
    // From (0,0) to (5,2) there are 5 steps and the pixels are (0,0), (1,0), (2,0), (3,1), (4,1);
    // (5,2) is left to the line that starts there. The truncation works on the offset from a, so
    // the same line walked from b to a can take other pixels.
    const int dx = b.x() - a.x();
    const int dy = b.y() - a.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    const bool straight = dx == 0 || dy == 0;
    const int count = straight ? steps + 1 : steps;
    for (int i = 0; i < count; ++i) {
        // The product is formed in 64 bits, because dx times i can exceed an int on long lines.
        const int x = a.x() + static_cast<int>(static_cast<long long>(dx) * i / steps);
        const int y = a.y() + static_cast<int>(static_cast<long long>(dy) * i / steps);
        out.emplace_back(x, y);
    }
}

// Does no bounds check, so callers must test the point first. Inverting twice gives the old value
// back, so drawing the same band again removes it.
void InvertPixel(Bitmap24& target, QPoint p)
{
    uint8_t* px = target.row(p.y()) + p.x() * 3;
    px[0] = static_cast<uint8_t>(255 - px[0]);
    px[1] = static_cast<uint8_t>(255 - px[1]);
    px[2] = static_cast<uint8_t>(255 - px[2]);
}

void InvertPolygonLines(const std::vector<QPoint>& points, Bitmap24& target, const Region& clip)
{
    if (points.size() < 2)
        return;
    std::vector<QPoint> pixels;
    // The modulo closes the outline from the last point to the first. A corner between a
    // horizontal and a vertical line is listed by both, so it is inverted twice and looks
    // untouched.
    for (std::size_t i = 0; i < points.size(); ++i)
        AppendLinePixels(pixels, points[i], points[(i + 1) % points.size()]);
    // Points may be dragged off the canvas, so the bitmap's bounds are tested as well as the clip
    // before any pixel is addressed.
    const PixelRect bounds{0, 0, target.width(), target.height()};
    for (const QPoint& p : pixels)
        if (bounds.contains(p.x(), p.y()) && clip.contains(p.x(), p.y()))
            InvertPixel(target, p);
}

// The boxes of the polygon's lines.
Region PolygonLinesArea(const std::vector<QPoint>& points)
{
    Region area;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPoint a = points[i];
        const QPoint b = points[(i + 1) % points.size()];
        // The right and bottom edges are exclusive, hence the + 1: a vertical line from (2,3) to
        // (2,9) becomes {2, 3, 3, 10} instead of a box without width.
        area.unite(Region(PixelRect{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()) + 1,
                                    std::max(a.y(), b.y()) + 1}));
    }
    return area;
}

} // namespace

Region CSelectionMounter::EllipseRing() const
{
    const PixelRect box = ToRegion().boundingBox();
    const Region ellipse = ToRegion();
    // With a side of 2 or less the scale below would be zero or negative, so the whole ellipse
    // serves as the ring.
    if (box.width() <= 2 || box.height() <= 2)
        return ellipse;
    // Shrinks each axis by two pixels and centres the result again: a 20×10 box scales by 0.9 and
    // 0.8 to 18×8, which leaves about one pixel on each side.
    const Region inner = ellipse.scaled(1 - 2.0 / box.width(), 1 - 2.0 / box.height()).recentred(ellipse);
    return ellipse - inner;
}

void CSelectionMounter::DrawInverted(Bitmap24& target, const Region& clip) const
{
    if (isEllipse && points.size() == 4) {
        InvertRegion(target, EllipseRing() & clip);
        return;
    }
    InvertPolygonLines(points, target, clip);
}

Region CSelectionMounter::PictureArea() const
{
    if (isEllipse && points.size() == 4)
        return EllipseRing();
    return PolygonLinesArea(points);
}

void CFlexSelectionMounter::DrawInverted(Bitmap24& target, const Region& clip) const
{
    InvertPolygonLines(points, target, clip);
    // The reach of 3 must equal the one in PictureArea, or the squares would cover pixels that the
    // reported area lacks.
    for (const QPoint& p : points)
        InvertRegion(target, Region(SquareAround(p, 3)) & clip);
}

Region CFlexSelectionMounter::PictureArea() const
{
    Region area = PolygonLinesArea(points);
    for (const QPoint& p : points)
        area.unite(Region(SquareAround(p, 3)));
    return area;
}

void CFlexSelectionMounter::MoveCurrent(QPoint point)
{
    // The index is tested again because the inherited Reset empties the points without touching
    // current or hasCurrent. Without a valid point the move is ignored, whereas GetCurrent throws.
    if (hasCurrent && current >= 0 && current < Count())
        points[static_cast<std::size_t>(current)] = point;
}

QPoint CFlexSelectionMounter::GetCurrent() const
{
    if (!hasCurrent || current < 0 || current >= Count())
        throw std::runtime_error("Não há pontos selecionados");
    return points[static_cast<std::size_t>(current)];
}

bool CFlexSelectionMounter::HitPoint(QPoint point)
{
    // With handleSize 6 the sensitive square is 13×13, larger than the 7×7 one drawn. Where
    // squares overlap the lowest index wins, and a miss leaves the current point as it was.
    for (int i = 0; i < Count(); ++i)
        if (SquareAround(points[static_cast<std::size_t>(i)], handleSize).contains(point.x(), point.y())) {
            SetCurrent(i);
            return true;
        }
    return false;
}

void CFlexSelectionMounter::SetCurrent(int index)
{
    current = index;
    hasCurrent = index >= 0 && index < Count();
}

void CFlexSelectionMounter::DuplicateCurrent()
{
    // The copy goes in at the current index and the original moves one up: with B current in A, B,
    // C the list becomes A, B, B, C and current names the first B.
    if (hasCurrent)
        points.insert(points.begin() + current, points[static_cast<std::size_t>(current)]);
}

void CFlexSelectionMounter::DeleteCurrent()
{
    if (!hasCurrent)
        return;
    points.erase(points.begin() + current);
    // The point before the deleted one becomes current, or the new first point when index 0 was
    // deleted.
    if (points.empty())
        hasCurrent = false;
    else
        current = std::max(0, current - 1);
}

void CFlexSelectionMounter::ResetPoints()
{
    Reset();
    hasCurrent = false;
    current = 0;
}
