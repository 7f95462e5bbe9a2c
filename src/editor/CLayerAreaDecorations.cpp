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

// The crop tool's rubber band shows while a new rectangle is being drawn.
bool CLayerArea::CropBandShown() const
{
    return tool == EditorTool::Crop && cropSelection.IsEmpty() && !cropSelection.dragging;
}

void CLayerArea::DrawDecorations(const Region& area)
{
    Bitmap24& view = canvas.display;
    if (tool == EditorTool::ResizeLayer && currentLayer)
        PaintRegion(view, resizeHandles.Area() & area, kHandleGrey);
    selection.Draw(view, &area);
    if (tool == EditorTool::Crop)
        cropSelection.Draw(view, &area);
    if (CropBandShown())
        cropMounter.DrawInverted(view, area);
    if (tool == EditorTool::RectSelection && selecting)
        mounter.DrawInverted(view, area);
    if (tool == EditorTool::FreeSelection)
        freeMounter.DrawInverted(view, area);
    if (tool == EditorTool::RotateLayer)
        InvertRegion(view, InnerBorder(rotationFrame) & area);
    cursor.DrawInside(view, &area);
}

// Where each thing drawn over the picture lies now (empty when it is not
// drawn), in a fixed order; the selection's border and the crop veil, whose
// areas callers know, are not among them.
std::vector<Region> CLayerArea::DecorationAreas() const
{
    const auto when = [](bool shown, const auto& area) { return shown ? Region(area) : Region(); };
    return {
        cursor.Area(),
        when(tool == EditorTool::ResizeLayer && currentLayer, resizeHandles.Area()),
        when(tool == EditorTool::Crop, cropSelection.HandlesArea()),
        when(CropBandShown(), cropMounter.PictureArea()),
        when(tool == EditorTool::RectSelection && selecting, mounter.PictureArea()),
        when(tool == EditorTool::FreeSelection, freeMounter.PictureArea()),
        when(tool == EditorTool::RotateLayer && !rotationFrame.isEmpty(), InnerBorder(rotationFrame)),
    };
}

Region CLayerArea::DecorationArea() const
{
    Region area;
    for (const Region& part : DecorationAreas())
        area.unite(part);
    return area;
}

// Where the crop veil lies: the canvas outside the crop rectangle, if any.
Region CLayerArea::CropVeilArea() const
{
    if (tool != EditorTool::Crop || cropSelection.IsEmpty())
        return Region();
    return Region(PixelRect{0, 0, canvas.width, canvas.height}) - cropSelection.region;
}

// Runs a change of what is drawn over the picture and composes where any
// one thing moved or changed, before and after (for the crop, also where
// the veil came or went); what stayed as it was is left alone.
void CLayerArea::ChangeDecorations(const std::function<void()>& change)
{
    const std::vector<Region> before = DecorationAreas();
    const Region veilBefore = CropVeilArea();
    change();
    const std::vector<Region> after = DecorationAreas();
    Region area = veilBefore ^ CropVeilArea();
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!(before[i] == after[i]))
            area.unite(before[i] | after[i]);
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
