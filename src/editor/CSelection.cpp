#include "editor/CSelection.h"

#include "imaging/RegionBitmaps.h"

#include <algorithm>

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
