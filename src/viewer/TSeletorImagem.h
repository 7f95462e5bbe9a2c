#pragma once
// The rubber-band selector of the crop tool. It draws the selection rectangle
// on a target bitmap (the crop overlay's picture) in the focus-rectangle
// style: a dotted line of inverted pixels, so drawing the same rectangle again
// removes it. Corners are overlay pixels; the rectangle is kept normalised and
// clipped to the target.
#include "imaging/Bitmap24.h"
#include "imaging/Picture.h"
#include "imaging/PixelRect.h"

#include <QPoint>

class TSeletorImagem {
public:
    // The bitmap the rectangle is drawn on (not owned; may be nullptr).
    void SetTarget(Bitmap24* target) { Target = target; }

    // Mouse down: removes a drawn rectangle and starts tracking at (x, y).
    void Begin(int x, int y);
    // Mouse move while tracking: the rectangle follows the second corner.
    void Move(int x, int y);
    // Mouse up: stops tracking with the second corner at (x, y).
    void End(int x, int y);
    // Removes a drawn rectangle and forgets both corners.
    void Reset();
    // Cuts the picture to the selection: the rectangle minus its own 1-pixel
    // border, clipped to the target, mapped to picture pixels by scale
    // (picture pixels per overlay pixel). The picture becomes 24-bit. Nothing
    // happens for an empty selection or one with nothing inside its border.
    void Crop(Picture& picture, double scale);

    // The selection as drawn: normalised and clipped to the target.
    PixelRect SelectionRect() const;

    Bitmap24* Target = nullptr;
    QPoint StartPoint;
    QPoint EndPoint;
    bool Drawn = false;
    bool Tracking = false;

private:
    PixelRect Normalised() const;
    void Draw(const PixelRect& rect);
};
