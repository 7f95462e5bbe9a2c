/*
 * Places the eight resize handles and turns pointer movement into a new box. Place sets the box,
 * HandleAt finds the handle under the pointer, Press remembers the handle and the starting box,
 * and each Drag then adds its step to the current box. The box may have its edges reversed, which
 * stands for a flip, so sizes are taken as absolute values where ratios are needed.
 */
#include "editor/CLayerResizingConfig.h"

#include <cmath>
#include <cstdlib>
#include <utility>

void CLayerResizingConfig::Place(const PixelRect& layerBox, bool flippedX, bool flippedY)
{
    m_box = layerBox;
    // A box from 10 to 50 becomes left 50, right 10, and the left handles are then placed at 50.
    if (flippedX)
        std::swap(m_box.left, m_box.right);
    if (flippedY)
        std::swap(m_box.top, m_box.bottom);
    m_dragged = -1;
}

Region CLayerResizingConfig::Area() const
{
    Region area;
    for (const QPoint& p : HandlePositions())
        area.unite(Region(PixelRect{p.x(), p.y(), p.x() + kSize, p.y() + kSize}));
    return area;
}

std::array<QPoint, 8> CLayerResizingConfig::HandlePositions() const
{
    const int midX = (m_box.left + m_box.right) / 2;
    const int midY = (m_box.top + m_box.bottom) / 2;
    const int h = kSize / 2;
    // The order must match the Handle enum, because HandleAt returns the index as the handle.
    return {QPoint(m_box.left - h, m_box.top - h),     QPoint(midX - h, m_box.top - h),
            QPoint(m_box.right - h, m_box.top - h),    QPoint(m_box.left - h, m_box.bottom - h),
            QPoint(midX - h, m_box.bottom - h),        QPoint(m_box.right - h, m_box.bottom - h),
            QPoint(m_box.left - h, midY - h),          QPoint(m_box.right - h, midY - h)};
}

int CLayerResizingConfig::HandleAt(QPoint point) const
{
    const auto positions = HandlePositions();
    // Squares overlap on a small box; the lowest index wins.
    for (int i = 0; i < 8; ++i) {
        const QPoint p = positions[static_cast<std::size_t>(i)];
        if (PixelRect{p.x() - 3, p.y() - 3, p.x() + kSize + 3, p.y() + kSize + 3}.contains(point.x(), point.y()))
            return i;
    }
    return -1;
}

void CLayerResizingConfig::Press(int handle)
{
    m_dragged = handle;
    // A negative ratio means not worked out yet. Drag derives it from the starting box, so
    // rounding in earlier steps cannot make it drift.
    m_heightPerWidth = -1;
    m_widthPerHeight = -1;
    m_startBox = m_box;
}

void CLayerResizingConfig::Drag(int dx, int dy, bool shift)
{
    if (m_dragged < 0)
        return;
    if (shift) {
        m_heightPerWidth = -1;
        m_widthPerHeight = -1;
    } else {
        const double w = std::abs(m_startBox.width());
        const double h = std::abs(m_startBox.height());
        if (m_heightPerWidth < 0 && w > 0)
            m_heightPerWidth = h / w;
        if (m_widthPerHeight < 0 && h > 0)
            m_widthPerHeight = w / h;
        const bool mainDiagonal = m_dragged == TopLeft || m_dragged == BottomRight;
        const bool otherDiagonal = m_dragged == TopRight || m_dragged == BottomLeft;
        if (mainDiagonal || otherDiagonal) {
            // At the top-left and bottom-right corners both edges move the same way on the two
            // axes; at the other two they move in opposite ways.
            const int sign = mainDiagonal ? 1 : -1;
            // The longer side follows the shorter one: for a 200 by 100 box, dy = 10 at the
            // bottom-right corner gives dx = 20. Height 0 has no such ratio and is handled first.
            if (h == 0)
                dx = dy;
            else if (w > h)
                dx = static_cast<int>(std::lround(sign * dy * m_widthPerHeight));
            else
                dy = static_cast<int>(std::lround(sign * dx * m_heightPerWidth));
        }
    }
    // The grabbed edge follows the pointer, the opposite edge moves the other way.
    switch (m_dragged) {
    case TopLeft: case BottomLeft: case MiddleLeft:
        m_box.left += dx;
        m_box.right -= dx;
        break;
    case TopRight: case BottomRight: case MiddleRight:
        // Both edges move, so dx = 5 widens an unreversed box by 10 and its centre stays put.
        m_box.right += dx;
        m_box.left -= dx;
        break;
    default: break;
    }
    switch (m_dragged) {
    case TopLeft: case TopCentre: case TopRight:
        m_box.top += dy;
        m_box.bottom -= dy;
        break;
    case BottomLeft: case BottomCentre: case BottomRight:
        m_box.bottom += dy;
        m_box.top -= dy;
        break;
    default: break;
    }
}
