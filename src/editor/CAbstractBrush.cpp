/*
 * Keeps the state that brushes share: the stamp, rebuilt on every change of size or shape, and the
 * record of the current stroke. ResetCoverage opens a stroke, Paint collects the painted regions,
 * and the next reset uses them to know what to clear.
 */
#include "editor/CAbstractBrush.h"

#include "editor/PixelFill.h"
#include "imaging/MaskKernels.h"

CAbstractBrush::CAbstractBrush()
{
    RebuildStamp();
}

CAbstractBrush::~CAbstractBrush() = default;

void CAbstractBrush::SetWidth(int value)
{
    m_width = value;
    RebuildStamp();
}

void CAbstractBrush::SetHeight(int value)
{
    m_height = value;
    RebuildStamp();
}

void CAbstractBrush::SetShape(ShapeKind value)
{
    m_shapeKind = value;
    RebuildStamp();
}

void CAbstractBrush::RebuildStamp()
{
    const PixelRect box{0, 0, m_width, m_height};
    const bool ellipse = m_shapeKind == Round && m_width > 3 && m_height > 3;
    m_stamp = ellipse ? Region::Ellipse(box) : Region(box);
}

void CAbstractBrush::Paint(const Region& region, Bitmap24&, Bitmap24&)
{
    if (UsesCoverage())
        m_strokeRegion.unite(region);
}

void CAbstractBrush::PaintMany(const std::vector<Region>& regions, Bitmap24& image, Bitmap24& mask)
{
    for (const Region& region : regions)
        Paint(region, image, mask);
}

// The qualified call bypasses a subclass's Paint, so a subclass can call this Fill without
// painting its stroke. Fill takes the mask before the image, Paint the other way round.
void CAbstractBrush::Fill(const Region& region, QPoint, Bitmap24& mask, Bitmap24& image, bool)
{
    CAbstractBrush::Paint(region, image, mask);
}

void CAbstractBrush::ResetCoverage(int layerWidth, int layerHeight)
{
    if (!UsesCoverage())
        return;
    if (m_coverage.isNull())
        m_coverage = Bitmap24(layerWidth, layerHeight);
    // Clearing only the stroke's area relies on m_strokeRegion holding all that was tinted, so an
    // overriding Paint that tints must also call the base Paint.
    if (ResetsStrokeOnly())
        FillRegionColour(m_coverage, m_strokeRegion, kBlack);
    else
        FillRectColour(m_coverage, {0, 0, m_coverage.width(), m_coverage.height()}, kBlack);
    m_strokeRegion = Region();
}

void CAbstractBrush::TintThroughCoverage(Bitmap24& target, const Region& region, bool updateCoverage, uint32_t paint)
{
    region.forEachRect(
        [&](const PixelRect& r) { TintByMask(target, m_coverage, r, updateCoverage, paint, opacity); });
}
