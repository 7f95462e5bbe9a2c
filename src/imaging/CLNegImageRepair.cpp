// Red-eye and spot repair with the round brush: the swept region, the two
// repairs, one level of undo and the arithmetic of a press on the image.
#include "imaging/CLNegImage.h"

#include "imaging/RectKernels.h"

#include <cmath>
#include <vector>

namespace {

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int RoundHalfEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

// Takes the current point as y, x but the last one as x, y. Points and diameter arrive in screen
// pixels and are divided by the scale: a brush of 15 at scale 0.5 covers 30 picture pixels, at
// scale 2 it covers 8.
std::optional<Region> CLNegImage::BrushRegion(int lastX, int lastY, int currentY, int currentX, QSize pictureSize) const
{
    const double s = m_displayScale;
    if (s == 0)
        return std::nullopt;
    const int d = RoundHalfEven(m_brushDiameter / s);
    const Region brush = Region::Ellipse(PixelRect{0, 0, d, d});
    const QPoint a(RoundHalfEven(lastX / s), RoundHalfEven(lastY / s));
    const QPoint b(RoundHalfEven(currentX / s), RoundHalfEven(currentY / s));

    // The stamp points: A, then every new point of the walk A + u·(B - A) for
    // u = 0.001, 0.002, ... until it reaches B (not stamped) or u passes 1.
    std::vector<QPoint> points{a};
    QPoint previous = a;
    // For a walk of 10 pixels to the right, u = 0.951 rounds to B and ends the loop after stamps
    // at 0 to 9. B is covered when the next move starts from it. If A equals B, the loop ends at
    // once and leaves a single dab.
    for (int k = 1; k <= 1000; ++k) {
        const double u = k / 1000.0;
        const QPoint p = a + QPoint(RoundHalfEven(u * (b.x() - a.x())), RoundHalfEven(u * (b.y() - a.y())));
        if (p == b)
            break;
        if (p != previous) {
            points.push_back(p);
            previous = p;
        }
    }
    Region region;
    for (const QPoint& p : points)
        region.unite(brush.translated(p.x(), p.y()));
    // The ellipse was built with its corner at the origin, so the union is shifted back by half a
    // diameter to centre it on the stroke; d = 8 moves it by -4.
    region.offset(-(d / 2), -(d / 2));
    // This clipping is what keeps RepairRegion's row pointers inside the bitmap, since the red-eye
    // loop does no bounds check of its own.
    region.intersect(Region(PixelRect{0, 0, pictureSize.width(), pictureSize.height()}));
    return region;
}

std::optional<Region> CLNegImage::BrushRegion(int lastX, int lastY, int currentY, int currentX)
{
    const AdjustableImage* image = Image();
    const QSize size = image ? QSize(image->picture().width(), image->picture().height()) : QSize();
    return BrushRegion(lastX, lastY, currentY, currentX, size);
}

void CLNegImage::RepairRedEye(int lastX, int lastY, int threshold, Picture& picture, int currentY, int currentX)
{
    if (const auto region = BrushRegion(lastX, lastY, currentY, currentX, QSize(picture.width(), picture.height())))
        RepairRegion(RepairMode::RedEye, *region, threshold, picture);
}

void CLNegImage::RemoveSpot(int lastX, int lastY, int threshold, Picture& picture, int currentY, int currentX)
{
    if (const auto region = BrushRegion(lastX, lastY, currentY, currentX, QSize(picture.width(), picture.height())))
        RepairRegion(RepairMode::Spot, *region, threshold, picture);
}

void CLNegImage::RepairRegion(RepairMode mode, const Region& region, int threshold, Picture& picture)
{
    // Conversion comes first because the loop below steps three bytes per pixel, in the order
    // blue, green, red.
    picture.convertTo24Bit();
    Bitmap24& bitmap = picture.bitmap();
    if (mode == RepairMode::Spot) {
        SmoothRegion4(bitmap, region);
        return;
    }
    region.forEachRect([&](const PixelRect& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            uint8_t* p = bitmap.row(y) + 3 * r.left;
            for (int x = r.left; x < r.right; ++x, p += 3) {
                const int blue = p[0], green = p[1], red = p[2];
                // Both comparisons are strict. With threshold 40, a pixel of red 200, green 100,
                // blue 90 gets red 100, while red 140 with the same green stays as it is.
                if (green + threshold < red && blue + threshold < red)
                    p[2] = static_cast<uint8_t>(std::max(green, blue));
            }
        }
    });
}

void CLNegImage::SaveUndo(const Picture& picture)
{
    // Overwrites the earlier copy. RepairPress saves and RepairMove does not, so one undo takes
    // back a whole stroke.
    m_undoPicture = picture;
}

void CLNegImage::RestoreUndo(Picture& picture)
{
    if (m_undoPicture)
        picture = *m_undoPicture;
}

// In a client of 800 x 600, a 1000 x 1000 picture would be 600 wide at full height, which fits, so
// the scale is 0.6. A 2000 x 1000 picture would need 1200, so the width decides and gives 0.4. An
// empty picture yields 0, which makes BrushRegion return nothing.
double CLNegImage::BrushDisplayScale(QSize client, QSize picture)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return 0;
    const double fittedWidth = std::nearbyint(static_cast<double>(client.height()) * picture.width() / picture.height());
    if (fittedWidth < client.width())
        return static_cast<double>(client.height()) / picture.height();
    return static_cast<double>(client.width()) / picture.width();
}

// Must choose the same fitted side as BrushDisplayScale. For the 600-wide picture in an 800-wide
// client the offset is (600 - 800) / 2 = -100, so a mouse x of 100 becomes stroke x 0.
QPoint CLNegImage::BrushOffset(double scale, QSize client, QSize picture)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return {};
    const double fittedWidth = std::nearbyint(static_cast<double>(client.height()) * picture.width() / picture.height());
    // Integer division truncates toward zero, as the centring needs.
    if (fittedWidth < client.width())
        return {(RoundHalfEven(picture.width() * scale) - client.width()) / 2, 0};
    return {0, (RoundHalfEven(picture.height() * scale) - client.height()) / 2};
}

void CLNegImage::Repair(RepairMode mode, QPoint from, QPoint to, int threshold)
{
    if (!m_viewer)
        return;
    AdjustableImage& image = m_viewer->ViewerImage();
    Picture& picture = image.picture();
    const auto region = BrushRegion(from.x(), from.y(), to.y(), to.x(), QSize(picture.width(), picture.height()));
    if (!region)
        return;
    // Read before RepairRegion, which converts the picture. After a conversion the whole picture
    // counts as changed, not just the swept box.
    const bool was24Bit = picture.is24Bit();
    RepairRegion(mode, *region, threshold, picture);
    // Spot smoothing also reaches the column right of and the row below each
    // rectangle.
    PixelRect changed = region->boundingBox();
    changed.right += 1;
    changed.bottom += 1;
    if (was24Bit)
        image.PictureChanged(changed);
    else
        image.PictureChanged();
}

void CLNegImage::RepairPress(RepairMode mode, QPoint mouse, QSize client, int diameter, int threshold)
{
    if (!m_viewer)
        return;
    AdjustableImage& image = m_viewer->ViewerImage();
    // The copy has to be taken before the first dab alters any pixel.
    SaveUndo(image.picture());
    const QSize picture(image.picture().width(), image.picture().height());
    // Scale and diameter are set before the offset and the repair that depend on them, and they
    // stay in force for the moves that follow.
    m_displayScale = BrushDisplayScale(client, picture);
    m_brushDiameter = diameter;
    const QPoint p = mouse + BrushOffset(m_displayScale, client, picture);
    m_lastBrushPoint = p;
    Repair(mode, p, p, threshold);
}

void CLNegImage::RepairMove(RepairMode mode, QPoint mouse, QSize client, int threshold)
{
    if (!m_viewer)
        return;
    const AdjustableImage& image = m_viewer->ViewerImage();
    const QSize picture(image.picture().width(), image.picture().height());
    const QPoint p = mouse + BrushOffset(m_displayScale, client, picture);
    Repair(mode, m_lastBrushPoint, p, threshold);
    // Updated after the repair, which still needs the old point as the start of its sweep.
    m_lastBrushPoint = p;
}
