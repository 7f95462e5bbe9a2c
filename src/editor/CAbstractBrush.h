#pragma once
// A brush turns a region swept by the pointer (layer-bitmap coordinates)
// into changes of a layer's image and mask. Subclasses override Paint (and
// Fill for a brush that fills from a seed point) and answer the questions
// the layer asks while building a stroke's region.
#include "imaging/Bitmap24.h"
#include "imaging/Region.h"

#include <QPoint>

#include <cstdint>
#include <vector>

class CAbstractBrush {
public:
    enum ShapeKind : uint8_t { Round = 0, Square = 1 };

    CAbstractBrush();
    virtual ~CAbstractBrush();

    // Settings. Width, height and shape rebuild the stamp: the ellipse of
    // (0, 0, width, height) when the shape is round and both sides are
    // greater than 3, otherwise the rectangle.
    void SetWidth(int value);
    void SetHeight(int value);
    void SetShape(ShapeKind value);
    int width() const { return m_width; }
    int height() const { return m_height; }
    ShapeKind shapeKind() const { return m_shapeKind; }
    const Region& stamp() const { return m_stamp; }

    uint32_t colour = 255;  // 0x00BBGGRR, red
    double opacity = 0.5;   // 0..1

    // Painting. The base Paint and Fill only note the region for the next
    // coverage reset when the brush uses coverage.
    virtual void Paint(const Region& region, Bitmap24& image, Bitmap24& mask);
    // Paint for each region of the list.
    virtual void PaintMany(const std::vector<Region>& regions, Bitmap24& image, Bitmap24& mask);
    virtual void Fill(const Region& region, QPoint seed, Bitmap24& mask, Bitmap24& image, bool seedOutsideShape);

    // The stroke's region is cut to the layer's shape (the brush never grows
    // the layer).
    virtual bool StaysInsideLayer() const { return false; }
    // The brush fills from the clicked point instead of painting a stroke.
    virtual bool FillsFromSeed() const { return false; }
    // A coverage reset clears only the last stroke's area.
    virtual bool ResetsStrokeOnly() const { return true; }
    // Within one stroke a pixel is changed once, by the full opacity.
    virtual bool UsesCoverage() const { return false; }

    // Starts a stroke on a layer of the size: the coverage bitmap is made
    // (black) when missing and the last stroke's area is cleared in it.
    void ResetCoverage(int layerWidth, int layerHeight);
    const Bitmap24& coverage() const { return m_coverage; }
    const Region& strokeRegion() const { return m_strokeRegion; }

protected:
    // TintByMask over each rectangle of the region with the coverage bitmap
    // as its mask: a pixel moves towards the colour by what the stroke has
    // not yet applied there; updateCoverage records the new level.
    void TintThroughCoverage(Bitmap24& target, const Region& region, bool updateCoverage, uint32_t paint);

    // The level already applied in the current stroke, per pixel (first
    // byte; black = nothing yet), in layer-bitmap coordinates.
    Bitmap24 m_coverage;
    // Everything painted since the coverage was last reset.
    Region m_strokeRegion;

private:
    void RebuildStamp();

    Region m_stamp;
    int m_width = 30;
    int m_height = 30;
    ShapeKind m_shapeKind = Round;
};
