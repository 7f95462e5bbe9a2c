#include "editor/CSelection.h"

#include "imaging/RegionBitmaps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

CSelection::~CSelection() = default;

void CSelection::Clear()
{
    region = Region();
    borderStale = true;
}

void CSelection::Combine(const Region& other, SelectionMode mode)
{
    switch (mode) {
    case SelectionMode::Add: region.unite(other); break;
    case SelectionMode::Subtract: region.subtract(other); break;
    case SelectionMode::Replace: region = other; break;
    case SelectionMode::Intersect: region.intersect(other); break;
    }
    borderStale = true;
}

void CSelection::Draw(Bitmap24& target, const Region* clip)
{
    if (region.isEmpty())
        return;
    const PixelRect box = region.boundingBox();
    if (borderStale) {
        border = Bitmap24(box.width(), box.height());
        border.fill(255, 255, 255);
        FrameRegion(border, region.translated(-box.left, -box.top), 0, 1, 1);
        borderStale = false;
    }
    Region area(box);
    area.intersect(Region(PixelRect{0, 0, target.width(), target.height()}));
    if (clip)
        area.intersect(*clip);
    area.forEachRect([&](const PixelRect& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            const uint8_t* mark = border.row(y - box.top);
            uint8_t* px = target.row(y);
            for (int x = r.left; x < r.right; ++x)
                if (mark[(x - box.left) * 3] == 0)
                    for (int c = 0; c < 3; ++c)
                        px[x * 3 + c] = static_cast<uint8_t>(255 - px[x * 3 + c]);
        }
    });
}

CSelectionMounter::~CSelectionMounter() = default;

Region CSelectionMounter::ToRegion() const
{
    if (points.empty())
        return Region();
    if (isEllipse && points.size() == 4) {
        PixelRect box{points[0].x(), points[0].y(), points[0].x(), points[0].y()};
        for (const QPoint& p : points)
            box = {std::min(box.left, p.x()), std::min(box.top, p.y()), std::max(box.right, p.x()),
                   std::max(box.bottom, p.y())};
        return Region::Ellipse(box);
    }
    return Region::Polygon(points);
}

// --- Rubber band pictures ---

namespace {

// The pixels of a 1-pixel line: one step at a time along the longer axis,
// the other coordinate advanced by the fraction and truncated toward zero.
// Horizontal and vertical lines hold both end points, others not the last.
void AppendLinePixels(std::vector<QPoint>& out, QPoint a, QPoint b)
{
    const int dx = b.x() - a.x();
    const int dy = b.y() - a.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    const bool straight = dx == 0 || dy == 0;
    const int count = straight ? steps + 1 : steps;
    for (int i = 0; i < count; ++i) {
        const int x = a.x() + static_cast<int>(static_cast<long long>(dx) * i / steps);
        const int y = a.y() + static_cast<int>(static_cast<long long>(dy) * i / steps);
        out.emplace_back(x, y);
    }
}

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
    for (std::size_t i = 0; i < points.size(); ++i)
        AppendLinePixels(pixels, points[i], points[(i + 1) % points.size()]);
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
        area.unite(Region(PixelRect{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()) + 1,
                                    std::max(a.y(), b.y()) + 1}));
    }
    return area;
}

PixelRect SquareAbout(QPoint p, int reach)
{
    return {p.x() - reach, p.y() - reach, p.x() + reach + 1, p.y() + reach + 1};
}

} // namespace

Region CSelectionMounter::EllipseRing() const
{
    const PixelRect box = ToRegion().boundingBox();
    const Region ellipse = ToRegion();
    if (box.width() <= 2 || box.height() <= 2)
        return ellipse;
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
    for (const QPoint& p : points)
        InvertRegion(target, Region(SquareAbout(p, 3)) & clip);
}

Region CFlexSelectionMounter::PictureArea() const
{
    Region area = PolygonLinesArea(points);
    for (const QPoint& p : points)
        area.unite(Region(SquareAbout(p, 3)));
    return area;
}

void CFlexSelectionMounter::MoveCurrent(QPoint point)
{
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
    for (int i = 0; i < Count(); ++i)
        if (SquareAbout(points[static_cast<std::size_t>(i)], handleSize).contains(point.x(), point.y())) {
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
    if (hasCurrent)
        points.insert(points.begin() + current, points[static_cast<std::size_t>(current)]);
}

void CFlexSelectionMounter::DeleteCurrent()
{
    if (!hasCurrent)
        return;
    points.erase(points.begin() + current);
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

// --- Crop ---

void CCropSelection::Clear()
{
    CSelection::Clear();
    handlesReady = false;
    dragging = false;
    grabbedHandle = -1;
}

std::array<QPoint, 8> CCropSelection::CurrentHandlePoints() const
{
    if (handlesReady)
        return handlePoints;
    const PixelRect b = region.boundingBox();
    const int midX = b.left + b.width() / 2;
    const int midY = b.top + b.height() / 2;
    return {QPoint(b.left, b.top),  QPoint(midX, b.top),  QPoint(b.right, b.top),    QPoint(b.left, midY),
            QPoint(b.right, midY),  QPoint(b.left, b.bottom), QPoint(midX, b.bottom), QPoint(b.right, b.bottom)};
}

void CCropSelection::PlaceHandles()
{
    handlePoints = CurrentHandlePoints();
    handlesReady = true;
}

Region CCropSelection::HandlesArea() const
{
    if (IsEmpty())
        return Region();
    Region area;
    for (const QPoint& p : CurrentHandlePoints())
        area.unite(Region(SquareAbout(p, 2)));
    return area;
}

void CCropSelection::Draw(Bitmap24& target, const Region* clip)
{
    if (IsEmpty())
        return;
    Region veil = Region(PixelRect{0, 0, target.width(), target.height()}) - region;
    if (clip)
        veil.intersect(*clip);
    uint8_t grey[256];
    for (int p = 0; p < 256; ++p)
        grey[p] = static_cast<uint8_t>(std::nearbyint(0.5 * p + 0.5 * 128));
    veil.forEachRect([&](const PixelRect& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            uint8_t* px = target.row(y) + r.left * 3;
            for (int i = 0; i < r.width() * 3; ++i)
                px[i] = grey[px[i]];
        }
    });
    for (const QPoint& p : CurrentHandlePoints()) {
        Region square(SquareAbout(p, 2));
        if (clip)
            square.intersect(*clip);
        InvertRegion(target, square);
    }
}

int CCropSelection::HandleNear(QPoint point)
{
    if (IsEmpty())
        return -1;
    PlaceHandles();
    const PixelRect near{point.x() - 5, point.y() - 5, point.x() + 5, point.y() + 5};
    for (int i = 0; i < 8; ++i)
        if (!SquareAbout(handlePoints[static_cast<std::size_t>(i)], 2).intersected(near).isEmpty())
            return i;
    return -1;
}

void CCropSelection::DragHandle(int dx, int dy)
{
    if (grabbedHandle < 0)
        return;
    const auto moveX = [&](std::initializer_list<int> handles) {
        for (int h : handles)
            handlePoints[static_cast<std::size_t>(h)].rx() += dx;
        handlePoints[TopCentre].rx() += dx / 2;
        handlePoints[BottomCentre].rx() += dx / 2;
    };
    const auto moveY = [&](std::initializer_list<int> handles) {
        for (int h : handles)
            handlePoints[static_cast<std::size_t>(h)].ry() += dy;
        handlePoints[MiddleLeft].ry() += dy / 2;
        handlePoints[MiddleRight].ry() += dy / 2;
    };
    const int h = grabbedHandle;
    if (h == TopLeft || h == MiddleLeft || h == BottomLeft)
        moveX({TopLeft, MiddleLeft, BottomLeft});
    if (h == TopRight || h == MiddleRight || h == BottomRight)
        moveX({TopRight, MiddleRight, BottomRight});
    if (h == TopLeft || h == TopCentre || h == TopRight)
        moveY({TopLeft, TopCentre, TopRight});
    if (h == BottomLeft || h == BottomCentre || h == BottomRight)
        moveY({BottomLeft, BottomCentre, BottomRight});
    const QPoint a = handlePoints[TopLeft];
    const QPoint b = handlePoints[BottomRight];
    region = Region(PixelRect{a.x(), a.y(), b.x(), b.y()}.normalized());
    borderStale = true;
}
