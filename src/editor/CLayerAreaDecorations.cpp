// What the layer area draws over the composed picture on the display: the
// resize handles, the selection's border, the crop veil and handles, the
// rubber bands, the rotation frame and the cursor. Each is drawn anew
// whenever its area is composed, so removing one is composing its area.
#include "editor/CLayerArea.h"

#include "editor/PixelFill.h"
#include "imaging/RegionBitmaps.h"

namespace {

constexpr uint32_t kHandleGrey = 0x00808080;

// The pixels of the region that touch its outside (its 1-pixel inner border).
Region InnerBorder(const Region& region)
{
    Region inner = region;
    inner.intersect(region.translated(1, 0));
    inner.intersect(region.translated(-1, 0));
    inner.intersect(region.translated(0, 1));
    inner.intersect(region.translated(0, -1));
    return region - inner;
}

} // namespace

void CLayerArea::DrawDecorations(const Region& area)
{
    Bitmap24& view = canvas.display;
    if (tool == EditorTool::ResizeLayer && currentLayer)
        PaintRegion(view, resizeHandles.Area() & area, kHandleGrey);
    selection.Draw(view, &area);
    if (tool == EditorTool::Crop) {
        cropSelection.Draw(view, &area);
        if (m_buttonDown && cropSelection.grabbedHandle < 0)
            cropMounter.DrawInverted(view, area);
    }
    if (tool == EditorTool::RectSelection && selecting)
        mounter.DrawInverted(view, area);
    if (tool == EditorTool::FreeSelection)
        freeMounter.DrawInverted(view, area);
    if (tool == EditorTool::RotateLayer)
        InvertRegion(view, InnerBorder(rotationFrame) & area);
    cursor.DrawInside(view, &area);
}

// Everything drawn over the picture except the selection's border and the
// crop veil (whose areas callers know).
Region CLayerArea::DecorationArea() const
{
    Region area = cursor.Area();
    if (tool == EditorTool::ResizeLayer && currentLayer)
        area.unite(resizeHandles.Area());
    if (tool == EditorTool::Crop) {
        area.unite(cropSelection.HandlesArea());
        area.unite(cropMounter.PictureArea());
    }
    if (tool == EditorTool::RectSelection)
        area.unite(mounter.PictureArea());
    if (tool == EditorTool::FreeSelection)
        area.unite(freeMounter.PictureArea());
    if (tool == EditorTool::RotateLayer)
        area.unite(rotationFrame.boundingBox().isEmpty() ? Region() : InnerBorder(rotationFrame));
    return area;
}

// Where the crop veil lies: the canvas outside the crop rectangle, if any.
Region CLayerArea::CropVeilArea() const
{
    if (tool != EditorTool::Crop || cropSelection.IsEmpty())
        return Region();
    return Region(PixelRect{0, 0, canvas.width, canvas.height}) - cropSelection.region;
}

// Runs a change of what is drawn over the picture and composes what it
// touched before and after (for the crop, also where the veil came or went).
void CLayerArea::ChangeDecorations(const std::function<void()>& change)
{
    const Region before = DecorationArea();
    const Region veilBefore = CropVeilArea();
    change();
    Region area = before | DecorationArea();
    area.unite(veilBefore ^ CropVeilArea());
    if (!area.isEmpty())
        Compose(area);
}

void CLayerArea::SetCursorKind(int kind, int width, int height, int hotspotX, int hotspotY)
{
    ChangeDecorations([&] {
        const QPoint hotspot = cursor.Hotspot();
        cursor.hotspotX = hotspotX;
        cursor.hotspotY = hotspotY;
        cursor.SetKind(kind, width, height, cursorFolder);
        cursor.MoveHotspotTo(hotspot);
    });
}

// The cursor of the tool (the brush tools' contour has the brush's size).
void CLayerArea::SetCursorForTool()
{
    cursor.centreMark = false;
    switch (tool) {
    case EditorTool::MoveLayer:
        SetCursorKind(m_buttonDown ? CCursor::HandDown : CCursor::HandUp, 0, 0, 5, 5);
        break;
    case EditorTool::TranspEraser:
    case EditorTool::TranspPainter:
    case EditorTool::ColourRemover:
    case EditorTool::BlurBrush:
        cursor.centreMark = true;
        SetCursorKind(brush->shapeKind() == CAbstractBrush::Square ? CCursor::RectangleFrame : CCursor::EllipseRing,
                      brush->width(), brush->height(), 0, 0);
        break;
    case EditorTool::ColourPicker:
        SetCursorKind(CCursor::Eyedropper, 0, 0, 0, 16);
        break;
    case EditorTool::ResizeLayer:
        SetCursorKind(CCursor::Cross, 10, 10, 5, 5);
        break;
    case EditorTool::RectSelection:
    case EditorTool::FreeSelection:
    case EditorTool::Crop:
        SetCursorKind(CCursor::Cross, 16, 16, 8, 8);
        break;
    default:
        SetCursorKind(CCursor::EllipseRing, 10, 10, 5, 5);
        break;
    }
}

void CLayerArea::MoveCursorTo(QPoint hotspot)
{
    if (cursor.shown && cursor.Hotspot() == hotspot)
        return;
    ChangeDecorations([&] {
        cursor.MoveHotspotTo(hotspot);
        cursor.shown = true;
    });
}

void CLayerArea::HideCursor()
{
    if (cursor.shown)
        ChangeDecorations([&] { cursor.shown = false; });
}

void CLayerArea::ShowRotationFrame(const PixelRect& rect, bool erase, double angle)
{
    ChangeDecorations([&] {
        const Region box = rect == CLayer::kNoResizeRect ? rotationBox : Region(rect);
        if (currentLayer)
            currentLayer->angle = angle;
        rotationFrame = box.rotated(angle * 3.14159265358979323846 / 180);
    });
}
