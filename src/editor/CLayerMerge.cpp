// Merging a layer down and copying a part of a layer out.
#include "editor/CLayer.h"

#include "editor/PixelFill.h"
#include "imaging/ByteRounding.h"
#include "imaging/MaskKernels.h"
#include "imaging/RectKernels.h"

#include <cmath>

namespace {

// Puts the upper pixel s (mask mu) over the lower pixel d (mask md) in
// place. Over an opaque lower pixel this is the blending formula
// d := round(t·s + (1 - t)·d), t = 1 - mu/255, with the lower mask kept.
// Over a partly transparent one the colours are weighted by how much each
// layer shows and the lower mask takes the combined opacity, so the merged
// layer looks as the two did.
void MergePixel(const uint8_t* s, uint8_t mu, uint8_t* d, uint8_t* md)
{
    const double t = 1 - mu / 255.0;
    if (t == 0)
        return;
    if (md[0] == 0) {
        for (int c = 0; c < 3; ++c)
            d[c] = t >= 1 ? s[c] : RoundToByte(t * s[c] + (1 - t) * d[c]);
        return;
    }
    const double lower = (1 - md[0] / 255.0) * (1 - t);
    const double shown = t + lower;
    for (int c = 0; c < 3; ++c)
        d[c] = RoundToByte((t * s[c] + lower * d[c]) / shown);
    md[0] = md[1] = md[2] = RoundToByte(255 * (1 - shown));
}

} // namespace

Region CLayer::MergeInto(CLayer& lower)
{
    for (CLayer* layer : {this, &lower}) {
        layer->Shrink();
        layer->DropSnapshot();
        layer->changed = true;
    }
    const int lowerLeft = lower.left;
    const int lowerTop = lower.top;
    const Region lowerShape = lower.shape;
    const Region added = lower.Extend(left, top, shape);
    BakeTransparency();
    lower.BakeTransparency();

    // Both in the lower layer's coordinates after the extension.
    const int dx = left - lower.left;
    const int dy = top - lower.top;
    const Region upper = shape.translated(dx, dy);
    const Region oldLower = lowerShape.translated(lowerLeft - lower.left, lowerTop - lower.top);
    const Region overlap = upper & oldLower;

    const Bitmap24& image = pixels.image();
    const Bitmap24& mask = pixels.mask();
    Bitmap24& lowerImage = lower.pixels.editImage();
    Bitmap24& lowerMask = lower.pixels.editMask();
    overlap.forEachRect([&](const PixelRect& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            const uint8_t* s = image.row(y - dy) + (r.left - dx) * 3;
            const uint8_t* m = mask.row(y - dy) + (r.left - dx) * 3;
            uint8_t* d = lowerImage.row(y) + r.left * 3;
            uint8_t* md = lowerMask.row(y) + r.left * 3;
            for (int x = r.left; x < r.right; ++x, s += 3, m += 3, d += 3, md += 3)
                MergePixel(s, m[0], d, md);
        }
    });
    const Region copied = upper - oldLower;
    copied.forEachRect([&](const PixelRect& r) {
        CopyRect(image, lowerImage, r, r.left - dx, r.top - dy);
        CopyRect(mask, lowerMask, r, r.left - dx, r.top - dy);
    });
    return added;
}

void CLayer::CopyOut(Bitmap24& target, const Region& region, int mode) const
{
    const Region part = ToLayer(region) & shape;
    const PixelRect box = part.boundingBox();
    if (box.isEmpty())
        return;
    target = Bitmap24(box.width(), box.height());
    FillRectColour(target, {0, 0, box.width(), box.height()}, kWhite);
    part.forEachRect([&](const PixelRect& r) {
        const PixelRect into = r.translated(-box.left, -box.top);
        switch (mode) {
        case 0:
            BlendRectWithMask(pixels.image(), pixels.mask(), target, into, r.left, r.top, 0);
            break;
        case 1:
            CopyRect(pixels.image(), target, into, r.left, r.top);
            break;
        default:
            CopyRect(pixels.mask(), target, into, r.left, r.top);
            break;
        }
    });
}
