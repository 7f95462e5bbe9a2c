// Resizing, mirroring and rotating a layer.
#include "editor/CLayer.h"

#include "imaging/Resample.h"
#include "imaging/Rotate.h"

#include "editor/PixelFill.h"

#include <cmath>
#include <cstdlib>

namespace {

// 1 mirrors left-right, 2 top-bottom, 3 both, 0 nothing.
int FlipMode(bool horizontal, bool vertical)
{
    // Each direction has its own bit, which Flipped tests separately.
    return (horizontal ? 1 : 0) + (vertical ? 2 : 0);
}

// A flipped copy by the mode of FlipMode (mode 0 copies).
Bitmap24 Flipped(const Bitmap24& bitmap, int mode)
{
    // FlipCopy takes the top-bottom flag first, so bit 2 is passed before bit 1.
    return FlipCopy((mode & 2) != 0, (mode & 1) != 0, bitmap);
}

Bitmap24 Stretched(const Bitmap24& source, int width, int height, int quality)
{
    Bitmap24 out(width, height);
    if (quality == 2)
        HighQualityStretch(source, out);
    else
        NearestStretch(source, out);
    return out;
}

} // namespace

void CLayer::ResizeTo(const PixelRect& rect, int quality)
{
    // A reversed rectangle is valid and means a flip: left 50 and right 10 give width 40, mirrored
    // left-right.
    const int newW = std::abs(rect.right - rect.left);
    const int newH = std::abs(rect.bottom - rect.top);
    if (IsEmpty() || newW == 0 || newH == 0)
        return;
    changed = true;
    resizeRect = rect;
    flippedX = rect.right < rect.left;
    flippedY = rect.bottom < rect.top;
    const int mode = FlipMode(flippedX, flippedY);
    // Read before the pixels are replaced, because the shape's scale factors below need the old
    // size.
    const int oldW = Width();
    const int oldH = Height();
    const auto resized = [&](const Bitmap24& bitmap) {
        // With an unchanged size the pixels are only flipped, so no resampling alters them.
        if (newW == oldW && newH == oldH)
            return Flipped(bitmap, mode);
        Bitmap24 stretched = Stretched(bitmap, newW, newH, quality);
        return mode == 0 ? stretched : Flipped(stretched, mode);
    };
    if (newW != oldW || newH != oldH || mode != 0)
        pixels.Assign(resized(pixels.image()), resized(pixels.mask()));
    // The cast avoids integer division: going from 100 to 50 pixels gives 0.5, not 0.
    shape = shape.scaled(static_cast<double>(newW) / oldW, static_cast<double>(newH) / oldH).mirrored(mode);
    left = std::min(rect.left, rect.right);
    top = std::min(rect.top, rect.bottom);
    // The scaled shape need not match the stretched pixels at its edges, so whatever falls outside
    // is made white again.
    WhitenOutsideShape();
}

void CLayer::Mirror(bool horizontal, bool vertical)
{
    const int mode = FlipMode(horizontal, vertical);
    if (mode == 0)
        return;
    DropSnapshot();
    changed = true;
    Shrink();
    pixels.Assign(Flipped(pixels.image(), mode), Flipped(pixels.mask(), mode));
    // The argument is still the unmirrored shape, so the result is centred on the old place.
    shape = shape.mirrored(mode).recentred(shape);
}

void CLayer::PrepareRotation()
{
    if (Width() == 0 || Height() == 0)
        return;
    changed = true;
    const double w = Width();
    const double h = Height();
    // A square as wide as the diagonal has room for the layer at any angle. A 30 by 40 layer gets
    // d = 50, x = 10 and y = 5.
    const int d = static_cast<int>(std::nearbyint(std::sqrt(w * w + h * h)));
    const int x = static_cast<int>(std::nearbyint(d / 2.0 - w / 2));
    const int y = static_cast<int>(std::nearbyint(d / 2.0 - h / 2));
    // Shape, pixels and origin must move by the same x and y, or the layer would shift on the
    // canvas.
    shape.offset(x, y);
    pixels.Reframe(d, d, x, y);
    left -= x;
    top -= y;
}

void CLayer::Rotate(double angleDegrees)
{
    if (Width() == 0 || Height() == 0)
        return;
    changed = true;
    rotated = true;
    Bitmap24 image;
    Bitmap24 mask;
    RotateArbitrary(pixels.image(), image, angleDegrees);
    RotateArbitrary(pixels.mask(), mask, angleDegrees);
    pixels.Assign(std::move(image), std::move(mask));
    // Rebuilt from the rotated mask, so this has to follow the Assign.
    ShapeFromMask();
    // Where the mask came out white but the image did not, the pixel left
    // the shape and is made white like every pixel outside it.
    WhitenOutsideShape();
    angle = angleDegrees;
}
