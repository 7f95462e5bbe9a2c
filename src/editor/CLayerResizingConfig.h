#pragma once
// The eight handles of the resize tool around the current layer's box. A
// drag changes the box symmetrically about its centre; corners keep the
// layer's aspect ratio unless Shift is held.
#include "imaging/PixelRect.h"
#include "imaging/Region.h"

#include <QPoint>

#include <array>

class CLayerResizingConfig {
public:
    enum Handle { TopLeft, TopCentre, TopRight, BottomLeft, BottomCentre, BottomRight, MiddleLeft, MiddleRight };
    static constexpr int kSize = 6;

    // Around the layer's box; on a layer flipped horizontally (vertically)
    // the left and right (top and bottom) handles exchange places, so that
    // the box they give keeps the flip.
    void Place(const PixelRect& layerBox, bool flippedX = false, bool flippedY = false);
    // The handles' squares.
    Region Area() const;
    // The handle whose square, grown by 3 pixels, holds the point; -1 none.
    int HandleAt(QPoint point) const;
    // Top-left corner of each handle's square.
    std::array<QPoint, 8> HandlePositions() const;
    void Press(int handle);
    void Drag(int dx, int dy, bool shift);
    // The box the released handles describe (reversed along a flipped axis).
    const PixelRect& box() const { return m_box; }
    int dragged() const { return m_dragged; }

private:
    PixelRect m_box;
    int m_dragged = -1;
    double m_heightPerWidth = -1;
    double m_widthPerHeight = -1;
    PixelRect m_startBox; // the layer's box when the drag began (for the ratios)
};
