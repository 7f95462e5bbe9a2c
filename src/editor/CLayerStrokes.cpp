// Painting on a layer: brush strokes, the shape eraser, filling and stroking
// a region, and softening the mask's edges.
#include "editor/CLayer.h"

#include "editor/CAbstractBrush.h"
#include "editor/PixelFill.h"
#include "editor/StrokeSweep.h"
#include "imaging/AntialiasEdges.h"
#include "imaging/RegionBitmaps.h"

namespace {

constexpr int kEraserSide = 10;

} // namespace

Region CLayer::EraseStroke(const Region* clip, int canvasW, int canvasH, QPoint point, QPoint previous,
                           const std::function<void(const Region&)>& aboutToErase)
{
    DropSnapshot();
    changed = true;
    Region swept =
        SweepStamp(Region(PixelRect{0, 0, kEraserSide, kEraserSide}), previous, point, {0, 0, canvasW, canvasH});
    swept.intersect(Region(PixelRect{0, 0, canvasW, canvasH}));
    if (clip)
        swept.intersect(*clip);
    // The sweep and the clip are in canvas coordinates, while shape and pixels use the layer's
    // own.
    swept = ToLayer(swept);
    // Worked out before the shape shrinks, and reported before any pixel is written, so the
    // callback can still read the old pixels.
    const Region removed = shape & swept;
    if (aboutToErase && !removed.isEmpty())
        aboutToErase(removed);
    shape.subtract(swept);
    FillRegionColour(pixels.editImage(), removed, kWhite);
    FillRegionColour(pixels.editMask(), removed, kWhite);
    return swept;
}

Region CLayer::PaintStroke(const Region* clip, int canvasW, int canvasH, CAbstractBrush& brush, QPoint point,
                           QPoint previous, const std::function<void(const Region&)>& aboutToPaint)
{
    DropSnapshot();
    changed = true;
    // Comes before any conversion to layer coordinates, since it can change the layer's size and
    // origin.
    ExpandToCanvas(canvasW, canvasH);
    if (brush.FillsFromSeed()) {
        // A function rather than a value, because Extend can move the origin and change the size;
        // the area is worked out again afterwards.
        const auto targetArea = [&] {
            Region area(PixelRect{0, 0, Width(), Height()});
            if (clip)
                area.intersect(ToLayer(*clip));
            return area;
        };
        // Must be read before Extend, which may add the clicked point to the shape. This branch
        // returns without calling aboutToPaint.
        const bool outside = !shape.contains(point.x() - left, point.y() - top);
        if (outside)
            Extend(left, top, targetArea());
        const Region area = targetArea();
        brush.Fill(area, point - QPoint(left, top), pixels.editMask(), pixels.editImage(), outside);
        return area;
    }
    Region region = SweepStamp(brush.stamp(), previous, point, {0, 0, canvasW, canvasH});
    region.intersect(Region(PixelRect{0, 0, canvasW, canvasH}));
    if (brush.StaysInsideLayer())
        region.intersect(ToCanvas(shape));
    if (clip)
        region.intersect(*clip);
    region = ToLayer(region);
    // Called while shape and pixels are still as they were before the stroke.
    if (aboutToPaint)
        aboutToPaint(region);
    shape.unite(region);
    brush.Paint(region, pixels.editImage(), pixels.editMask());
    return region;
}

Region CLayer::FillRegion(const Region& region, uint32_t colour)
{
    changed = true;
    // The region is in layer coordinates; cutting it to the shape keeps the pixels outside
    // untouched. The black mask makes the painted part fully opaque.
    const Region painted = region & shape;
    FillRegionColour(pixels.editImage(), painted, colour);
    FillRegionColour(pixels.editMask(), painted, kBlack);
    return painted;
}

Region CLayer::StrokeRegion(const Region& region, uint32_t colour, int penHeight, int penWidth)
{
    changed = true;
    const Region painted = region & shape;
    // The frame is drawn around the part inside the shape, so it follows the layer's edge where
    // the region reaches past it. FrameRegion takes the pen width first, unlike this method.
    FrameRegion(pixels.editImage(), painted, colour, penWidth, penHeight);
    FrameRegion(pixels.editMask(), painted, kBlack, penWidth, penHeight);
    return painted;
}

void CLayer::Antialias(int strength)
{
    DropSnapshot();
    changed = true;
    // Shrinking can leave nothing, hence the check before the mask is softened.
    Shrink();
    if (!IsEmpty())
        AntialiasEdges(pixels.editMask(), strength);
}
