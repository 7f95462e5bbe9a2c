#pragma once
// The editor's selection: a region of the canvas that limits painting and
// that the selection commands act on, with a cached picture of its border.
#include "imaging/Bitmap24.h"
#include "imaging/Region.h"

#include <QPoint>

#include <array>
#include <vector>

enum class SelectionMode { Add = 0, Subtract = 1, Replace = 2, Intersect = 3 };

// The square from -reach to +reach (inclusive) about the point.
inline PixelRect SquareAround(QPoint p, int reach)
{
    return {p.x() - reach, p.y() - reach, p.x() + reach + 1, p.y() + reach + 1};
}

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

// The crop rectangle with its eight handles (top-left, top-centre,
// top-right, middle-left, middle-right, bottom-left, bottom-centre,
// bottom-right), each a 5×5 square about its point. Drawn as a 50% grey veil
// over the canvas outside the rectangle and the handles inverted.
class CCropSelection : public CSelection {
public:
    enum Handle { TopLeft, TopCentre, TopRight, MiddleLeft, MiddleRight, BottomLeft, BottomCentre, BottomRight };

    void Clear() override;
    // The veil over (0, 0, canvas size) minus the rectangle, then the handles.
    void Draw(Bitmap24& target, const Region* clip = nullptr) override;
    // The handle whose square meets the 10×10 square around the point (first
    // in the order above), or -1.
    int HandleNear(QPoint point);
    // Moves the grabbed handle's edges by the pointer's movement and makes
    // the rectangle the one between the top-left and bottom-right centres.
    void DragHandle(int dx, int dy);
    // The handles' squares on the canvas (empty without a rectangle).
    Region HandlesArea() const;

    bool handlesReady = false;
    std::array<QPoint, 8> handlePoints{}; // centres
    bool dragging = false;
    int grabbedHandle = -1;

private:
    // The handles' centres: as dragged, or around the rectangle's box.
    std::array<QPoint, 8> CurrentHandlePoints() const;
    void PlaceHandles();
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
    // The band's picture inverted on the target inside the clip: the ring of
    // the ellipse, or 1-pixel lines through the points and back to the
    // first (a pixel on two lines is inverted twice).
    virtual void DrawInverted(Bitmap24& target, const Region& clip) const;
    // The canvas area the picture touches.
    virtual Region PictureArea() const;

    std::vector<QPoint> points;
    bool isEllipse = false;

protected:
    Region EllipseRing() const;
};

// The free polygon of the free selection tool: points that stay editable
// until the polygon is applied. Its picture adds a 7×7 square at each point.
class CFlexSelectionMounter : public CSelectionMounter {
public:
    void DrawInverted(Bitmap24& target, const Region& clip) const override;
    Region PictureArea() const override;

    void MoveCurrent(QPoint point);
    // The current point; throws std::runtime_error "Não há pontos
    // selecionados" when none is current.
    QPoint GetCurrent() const;
    // Makes the first point within 6 pixels (each axis) current.
    bool HitPoint(QPoint point);
    void SetCurrent(int index);
    void DuplicateCurrent();
    void DeleteCurrent();
    void ResetPoints();

    int current = 0;
    int handleSize = 6;
    bool hasCurrent = false;
};
