// The selection and the crop rectangle with its handles.
#include "editor/CSelection.h"

#include "imaging/RegionBitmaps.h"

#include <cmath>

CSelection::~CSelection() = default;

void CSelection::Clear()
{
    region = Region();
    borderStale = true;
}

// Whoever changes region has to set borderStale, as here, or Draw would go on inverting the old
// outline.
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
    // border is as large as the bounding box, its pixel (0,0) being the box's top left: for
    // box.left 100, x 103 reads column 3. The white fill makes a 0 byte below mean outline.
    if (borderStale) {
        border = Bitmap24(box.width(), box.height());
        border.fill(255, 255, 255);
        FrameRegion(border, region.translated(-box.left, -box.top), 0, 1, 1);
        borderStale = false;
    }
    Region area(box);
    // A region can reach past the bitmap; without this cut the loops below would address rows and
    // pixels outside target.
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

void CCropSelection::Clear()
{
    CSelection::Clear();
    handlesReady = false;
    dragging = false;
    grabbedHandle = -1;
}

// DragHandle finds the points by index, so their order matters: row by row from the top left. Once
// placed, the stored points win; before that they come from the region, a box 0,0,101,50 giving
// midX 50 and midY 25.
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

// The first call fixes the points taken from the region; later calls keep them until Clear resets
// handlesReady.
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
        area.unite(Region(SquareAround(p, 2)));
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
    // Half the value plus half of 128, worked out once per byte value: 0 gives 64 and 200 gives
    // 164.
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
        Region square(SquareAround(p, 2));
        if (clip)
            square.intersect(*clip);
        InvertRegion(target, square);
    }
}

// Also places the handles, which DragHandle relies on. Where several squares are in reach, the
// lowest index wins.
int CCropSelection::HandleNear(QPoint point)
{
    if (IsEmpty())
        return -1;
    PlaceHandles();
    const PixelRect near{point.x() - 5, point.y() - 5, point.x() + 5, point.y() + 5};
    for (int i = 0; i < 8; ++i)
        if (!SquareAround(handlePoints[static_cast<std::size_t>(i)], 2).intersected(near).isEmpty())
            return i;
    return -1;
}

void CCropSelection::DragHandle(int dx, int dy)
{
    if (grabbedHandle < 0)
        return;
    // The dragged side's three handles move by dx, and the top and bottom centres follow by half,
    // truncated: dx 10 moves them 5, dx 3 moves them 1. The region is built from corners, so the
    // truncation does not reach it.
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
    // A corner passes one horizontal and one vertical test and moves both ways; a side handle
    // passes only one test.
    if (h == TopLeft || h == MiddleLeft || h == BottomLeft)
        moveX({TopLeft, MiddleLeft, BottomLeft});
    if (h == TopRight || h == MiddleRight || h == BottomRight)
        moveX({TopRight, MiddleRight, BottomRight});
    if (h == TopLeft || h == TopCentre || h == TopRight)
        moveY({TopLeft, TopCentre, TopRight});
    if (h == BottomLeft || h == BottomCentre || h == BottomRight)
        moveY({BottomLeft, BottomCentre, BottomRight});
    // Dragging past the opposite side crosses the corners over: x from 60 to 50 is normalized to
    // 50 to 60. The handles keep their indices, so the grabbed one stays grabbed.
    const QPoint a = handlePoints[TopLeft];
    const QPoint b = handlePoints[BottomRight];
    region = Region(PixelRect{a.x(), a.y(), b.x(), b.y()}.normalized());
    borderStale = true;
}
