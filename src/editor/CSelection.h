#pragma once
// The editor's selection: a region of the canvas that limits painting and
// that the selection commands act on, with a cached picture of its border.
#include "imaging/Bitmap24.h"
#include "imaging/Region.h"

#include <QPoint>

#include <vector>

enum class SelectionMode { Add = 0, Subtract = 1, Replace = 2, Intersect = 3 };

class CSelection {
public:
    virtual ~CSelection();

    virtual void Clear();
    // Inverts every target pixel on the region's 1-pixel inner border, only
    // inside the clip when one is given.
    virtual void Draw(Bitmap24& target, const Region* clip = nullptr);
    void Combine(const Region& other, SelectionMode mode);
    bool IsEmpty() const { return region.boundingBox().isEmpty(); }

    Region region;      // canvas coordinates
    Bitmap24 border;    // the region's box: white, the border black
    bool borderStale = true;
};

// The rubber band of the rectangle, ellipse and crop tools.
class CSelectionMounter {
public:
    virtual ~CSelectionMounter();
    void Reset() { points.clear(); }
    int Count() const { return static_cast<int>(points.size()); }
    // Empty without points; the ellipse inscribed in the points' box for an
    // ellipse of four points; otherwise the polygon through the points.
    Region ToRegion() const;

    std::vector<QPoint> points;
    bool isEllipse = false;
};
