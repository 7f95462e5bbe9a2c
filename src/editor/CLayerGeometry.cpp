// Growing and trimming a layer's bitmap while every pixel keeps its canvas
// position.
#include "editor/CLayer.h"

#include "editor/PixelFill.h"

#include <algorithm>
#include <cstdlib>

void CLayer::ExpandToCanvas(int canvasW, int canvasH)
{
    if (expanded)
        return;
    const PixelRect b = shape.boundingBox();
    const int newW = std::max(canvasW, std::abs(left) + b.right);
    const int newH = std::max(canvasH, std::abs(top) + b.bottom);
    const int dx = std::max(0, left);
    const int dy = std::max(0, top);
    const int width = newW + (left < 0 ? -left : 0);
    const int height = newH + (top < 0 ? -top : 0);
    shape.offset(dx, dy);
    // The old block lands at (dx, dy); every pixel around it starts white,
    // and the old block itself is white outside the shape already.
    pixels.Reframe(width, height, dx, dy);
    left = std::min(0, left);
    top = std::min(0, top);
    expanded = true;
}

void CLayer::Shrink()
{
    const PixelRect b = shape.boundingBox();
    expanded = false;
    if (b == PixelRect{0, 0, Width(), Height()})
        return;
    shape.offset(-b.left, -b.top);
    pixels.Reframe(b.width(), b.height(), -b.left, -b.top);
    left += b.left;
    top += b.top;
}

Region CLayer::Extend(int x, int y, const Region& region)
{
    if (IsEmpty()) {
        const PixelRect box = region.boundingBox();
        if (box.isEmpty())
            return {};
        changed = true;
        left = x + box.left;
        top = y + box.top;
        pixels = CBitmap(box.width(), box.height());
        FillRectColour(pixels.editMask(), {0, 0, box.width(), box.height()}, kWhite);
        shape = region.translated(-box.left, -box.top);
        return shape;
    }
    Region r = region.translated(x - left, y - top);
    if (r.isEmpty())
        return r;
    changed = true;
    const Region added = r - shape;
    shape.unite(r);
    // The bitmap's origin moves back only as far as the new shape reaches
    // before it, and the bitmap grows to hold both the old pixels and the
    // new shape.
    const PixelRect nb = shape.boundingBox();
    const int dx = std::max(0, -nb.left);
    const int dy = std::max(0, -nb.top);
    const int width = std::max(Width(), nb.right) + dx;
    const int height = std::max(Height(), nb.bottom) + dy;
    pixels.Reframe(width, height, dx, dy);
    shape.offset(dx, dy);
    r.offset(dx, dy);
    left -= dx;
    top -= dy;
    const Region fresh = added.translated(dx, dy);
    FillRegionColour(pixels.editImage(), fresh, kWhite);
    FillRegionColour(pixels.editMask(), fresh, kWhite);
    return r;
}
