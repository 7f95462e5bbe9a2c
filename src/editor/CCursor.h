#pragma once
// The cursor the layer area draws into its picture at the pointer: a small
// layer whose shape is inverted on the picture, or, for the picture kinds, a
// small bitmap drawn through its shape.
#include "editor/CLayer.h"

class CCursor : public CLayer {
public:
    enum Kind {
        EllipseRing = 0,
        RectangleFrame = 1,
        Cross = 2,
        CrossPlus = 3,
        CrossMinus = 4,
        HandUp = 5,
        HandDown = 6,
        Eyedropper = 7,
    };

    CCursor();

    // Rebuilds the shape for the kind and size. The picture kinds load
    // "cursor_hand_up", "cursor_hand_down" or "cursor_eyedropper" (+ "_mask")
    // from the folder; a picture that cannot be read leaves the shape empty.
    void SetKind(int kind, int width, int height, const QString& pictureFolder = QString());
    // Inverts the target's pixels inside the shape on the canvas, or draws
    // the picture there; only inside the clip when one is given.
    void DrawOnto(Bitmap24& target) const override;
    void DrawInside(Bitmap24& target, const Region* clip) const;
    // The canvas area the cursor covers (empty when hidden or shapeless).
    Region Area() const;
    // Places the cursor so that its hotspot lies on the canvas point.
    void MoveHotspotTo(QPoint point);
    QPoint Hotspot() const { return {left + hotspotX, top + hotspotY}; }
    // The middle of the cursor's picture; the hotspot when it has no size.
    QPoint Centre() const { return IsEmpty() ? Hotspot() : QPoint(left + Width() / 2, top + Height() / 2); }
    bool HasShape() const { return !shape.isEmpty(); }

    int kind = Cross;
    int hotspotX = 0;
    int hotspotY = 0;
    bool usesPicture = false;
    bool opaque = false; // erased by composing the layers under it, not by inverting again
    bool centreMark = false;
    bool shown = false;
};
