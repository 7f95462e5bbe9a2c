/*
 * Prepares a pointer shape and draws it into a bitmap, by inversion or as a picture. SetKind fills
 * pixels and shape, MoveHotspotTo sets the position, and DrawInside works on the part of Area
 * within the clip. As shown starts false, nothing is drawn until it is set.
 */
#include "editor/CCursor.h"

#include "imaging/RectKernels.h"
#include "imaging/RegionBitmaps.h"

namespace {

// Two lines one pixel thick that cross at half the width and height. Size 4x4 gives a column at x
// = 2 and a row at y = 2, a small plus in the top left corner.
Region CrossShape(int width, int height)
{
    Region cross(PixelRect{width / 2, 0, width / 2 + 1, height});
    cross.unite(Region(PixelRect{0, height / 2, width, height / 2 + 1}));
    return cross;
}

const char* PictureName(int kind)
{
    switch (kind) {
    case CCursor::HandUp: return "cursor_hand_up";
    case CCursor::HandDown: return "cursor_hand_down";
    default: return "cursor_eyedropper";
    }
}

} // namespace

CCursor::CCursor()
{
    // Starts far off the canvas until the first placement.
    left = -1000;
    top = -1000;
}

void CCursor::SetKind(int newKind, int width, int height, const QString& pictureFolder)
{
    kind = newKind;
    // Relies on the enum order: every kind from HandUp on is a picture.
    usesPicture = kind >= HandUp;
    opaque = usesPicture;
    if (usesPicture) {
        pixels = CBitmap();
        shape = Region();
        if (!pictureFolder.isEmpty())
            LoadBitmaps(pictureFolder, QString::fromLatin1(PictureName(kind)));
        // Drawing copies image pixels through the shape, so a mask whose size differs from the
        // image's drops the shape and the cursor draws nothing.
        if (pixels.mask().width() != Width() || pixels.mask().height() != Height())
            shape = Region();
        return;
    }
    pixels = CBitmap(std::max(0, width), std::max(0, height));
    shape = Region();
    // Below 8 px on either side the shape stays empty, so nothing is drawn, though the hotspot
    // still works.
    if (width >= 8 && height >= 8) {
        switch (kind) {
        case EllipseRing:
            // The full ellipse minus one inset by a pixel on each side leaves a thin outline; the
            // frame below is made the same way.
            shape = Region::Ellipse({0, 0, width, height}) - Region::Ellipse({1, 1, width - 1, height - 1});
            break;
        case RectangleFrame:
            shape = Region(PixelRect{0, 0, width, height}) - Region(PixelRect{1, 1, width - 1, height - 1});
            break;
        case CrossPlus:
            shape = CrossShape(width, height) | CrossShape(4, 4);
            break;
        case CrossMinus:
            shape = CrossShape(width, height) | Region(PixelRect{0, 0, 5, 1});
            break;
        default:
            shape = CrossShape(width, height);
            break;
        }
    }
    // Picture kinds have returned by now, so only the inverted shapes get the mark.
    if (centreMark && !shape.isEmpty())
        shape.unite(CrossShape(10, 10).recentred(shape));
}

void CCursor::DrawOnto(Bitmap24& target) const
{
    DrawInside(target, nullptr);
}

void CCursor::DrawInside(Bitmap24& target, const Region* clip) const
{
    Region area = Area();
    if (clip)
        area.intersect(*clip);
    if (area.isEmpty())
        return;
    if (!usesPicture) {
        // Inverting the same area twice restores the pixels, provided position, shape and clip
        // have not changed in between.
        InvertRegion(target, area);
        return;
    }
    area.forEachRect([&](const PixelRect& r) {
        // Canvas positions become picture positions by subtracting the corner: with left at 100,
        // canvas column 103 reads picture column 3.
        CopyRect(pixels.image(), target, r, r.left - left, r.top - top);
    });
}

Region CCursor::Area() const
{
    return shown ? ToCanvas(shape) : Region();
}

void CCursor::MoveHotspotTo(QPoint point)
{
    left = point.x() - hotspotX;
    top = point.y() - hotspotY;
}
