#pragma once
// One layer of the editor: pixels with a transparency mask, the shape (the
// pixels that belong to the layer, in layer coordinates), its place on the
// canvas (layer coordinates + (left, top) = canvas coordinates), its global
// transparency and visibility, and the operations that change them.
//
// Kept true by every operation that changes the shape: the image and the mask
// have the same size, the shape lies inside them, and every pixel outside the
// shape is white in both. A layer with a 0×0 bitmap is empty; the first
// region added to it gives it its place and size.
//
// Operations that change pixels report the region they touched (layer
// coordinates unless stated), so the caller can redraw and undo only that.
#include "editor/CBitmap.h"
#include "imaging/PixelRect.h"
#include "imaging/Region.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class CAbstractBrush;

class CLayer {
public:
    // An empty (0×0) layer with a new id.
    CLayer();
    // White image, black mask of the size, the whole rectangle as shape.
    CLayer(int top, int height, int width, int left);
    // A layer holding the picture as it is (no pixel copy), opaque, at
    // (left, top); used for a picture handed over by the viewer.
    CLayer(Bitmap24&& picture, int left, int top);
    virtual ~CLayer();

    CLayer(const CLayer&) = delete;
    CLayer& operator=(const CLayer&) = delete;

    // Fields, in the order the project's other parts know them.
    Region shape;
    int32_t id = 0;
    std::unique_ptr<CLayer> backup;
    bool changed = false; // set by every edit; a snapshot is refreshed only then
    CBitmap pixels;
    int32_t top = 0;
    int32_t left = 0;
    bool expanded = false;
    QString name;
    bool visible = true;
    double transparency = 0; // 0 opaque .. 1 invisible
    bool flippedX = false;
    bool flippedY = false;
    double angle = 0; // degrees
    PixelRect resizeRect = kNoResizeRect;
    bool rotated = false;

    static constexpr PixelRect kNoResizeRect{-1, -1, -1, -1};

    // --- Overridable operations ---
    // Draws the image at (left, top) onto a plain bitmap, clipped to the
    // shape on the canvas (no mask blending).
    virtual void DrawOnto(Bitmap24& target) const;
    // Stretches the layer into the rectangle (corners in any order; a
    // rectangle reversed in x or y mirrors the layer). quality 2 resizes
    // bilinearly, any other value picks nearest pixels. An empty layer or a
    // rectangle without pixels changes nothing.
    virtual void ResizeTo(const PixelRect& rect, int quality);
    // Layer coordinates to canvas coordinates, and back.
    virtual Region ToCanvas(const Region& region) const;
    Region ToLayer(const Region& region) const;
    // A new layer of the same class with the same id, shape, pixels (shared
    // until either changes), position, name, expanded flag, visibility and
    // transparency.
    virtual std::unique_ptr<CLayer> Clone() const;
    // Shape, pixels, name, id, expanded, top and left from the other layer.
    virtual void CopyFrom(const CLayer& other);

    // --- Size and place ---
    int Width() const { return pixels.Width(); }
    int Height() const { return pixels.Height(); }
    bool IsEmpty() const { return pixels.IsEmpty(); }
    PixelRect BoundsOnCanvas() const { return {left, top, left + Width(), top + Height()}; }
    void MoveBy(int dx, int dy);
    // The shape on the canvas cut to the clip (canvas coordinates).
    Region ShapeOnCanvas(const Region& clip) const;

    // --- Shape and mask ---
    // Mask := bitmap and shape := its non-white pixels, when the bitmap has
    // the layer's size; otherwise nothing.
    void AdoptMask(const Bitmap24& bitmap);
    // Shape := the pixels of the mask that are not white.
    void ShapeFromMask();
    // Inside the shape; unless shapeOnly, also the mask there is not white.
    bool HitTest(int x, int y, bool shapeOnly) const;

    // --- Growing and trimming ---
    // Makes the whole canvas paintable: the bitmap grows to cover at least
    // (0, 0, canvasW, canvasH), every pixel keeping its canvas position.
    void ExpandToCanvas(int canvasW, int canvasH);
    // Trims the bitmap to the shape's bounding box, every pixel keeping its
    // canvas position.
    void Shrink();
    // Adds a region whose origin lies at canvas point (x, y) to the shape,
    // growing the bitmap (newly covered pixels white in both bitmaps); every
    // existing pixel keeps its canvas position. Returns the region in this
    // layer's coordinates after the call.
    Region Extend(int x, int y, const Region& region);

    // --- Painting ---
    // The shape eraser: a 10×10 square swept from previous to point (canvas
    // points), cut to the canvas and to the clip when given, is removed from
    // the shape and painted white. Returns the swept region. aboutToErase,
    // when given, is called with the pixels (layer coordinates) right before
    // they are painted white.
    Region EraseStroke(const Region* clip, int canvasW, int canvasH, QPoint point, QPoint previous,
                       const std::function<void(const Region&)>& aboutToErase = {});
    // Paints with the brush from previous to point (canvas points); the clip
    // is the selection in canvas coordinates, or none. Returns the painted
    // region. A stamping brush calls aboutToPaint, when given, with the
    // region (layer coordinates) right before it writes there; a seed fill
    // does not.
    Region PaintStroke(const Region* clip, int canvasW, int canvasH, CAbstractBrush& brush, QPoint point,
                       QPoint previous, const std::function<void(const Region&)>& aboutToPaint = {});
    // Image colour and black mask inside the region (layer coordinates, cut
    // to the shape); returns what was painted.
    Region FillRegion(const Region& region, uint32_t colour);
    // The same along the region's border, pens of the given size.
    Region StrokeRegion(const Region& region, uint32_t colour, int penHeight, int penWidth);
    // Folds the global transparency x into the mask (m := round((1 - x)·m +
    // x·255)); transparency := 0.
    void BakeTransparency();
    // Shrinks, then softens the mask's staircase edges with the strength.
    void Antialias(int strength);

    // --- Geometry ---
    // Flips both bitmaps and the shape in place.
    void Mirror(bool horizontal, bool vertical);
    // Makes the bitmap a square that holds any rotation of the content, the
    // content keeping its canvas position.
    void PrepareRotation();
    // Turns both bitmaps by angleDegrees about their centre, same size,
    // bilinear, white outside; the shape follows the mask.
    void Rotate(double angleDegrees);

    // --- Combining and extracting ---
    // Blends this layer into the lower one (which grows to hold it); both
    // end with transparency 0. Returns the region added to the lower layer,
    // in its coordinates after the call. The caller then deletes this layer.
    Region MergeInto(CLayer& lower);
    // Blends the layer onto a picture (canvas coordinates) where its shape
    // meets the area (canvas coordinates; nullptr for the whole shape).
    void BlendOnto(Bitmap24& picture, const Region* area = nullptr) const;
    // The part of the layer under a canvas region, into a target the size of
    // its bounding box: mode 0 the image blended through the mask over
    // white, 1 the image, 2 the mask (white outside the region).
    void CopyOut(Bitmap24& target, const Region& region, int mode) const;

    // --- Snapshots ---
    // Takes or refreshes the snapshot; false (and nothing else) when one
    // exists and the layer has not changed since.
    bool TakeSnapshot();
    void RestoreSnapshot();
    void DropSnapshot();

    // --- Files ---
    // A picture file as the image (".JPG" decoded, anything else read as a
    // bitmap), black mask, the whole rectangle as shape. False when it
    // cannot be read (the layer is left as it was).
    bool LoadPictureFile(const QString& path);
    // folder + baseName + ".bmp" as image, + "_mask.bmp" as mask, shape from
    // the mask. A file that cannot be read leaves that bitmap empty; a mask
    // that is missing or of another size than the image becomes an opaque
    // mask of the image's size.
    bool LoadBitmaps(const QString& folder, const QString& baseName);
    // Shrinks, writes prefix + ".bmp" and then prefix + "_mask.bmp" (none for
    // an empty layer); when an INI path is given, writes the layer's keys
    // into the section named after the prefix's file name + "_features".
    // False at the first failure.
    bool SaveBitmaps(const QString& prefix, const QString& iniPath = QString());
    // The clipboard's picture as the image; false when it holds none.
    bool PasteFromClipboard();

protected:
    // Copies what Clone copies into a freshly made layer of the subclass.
    void CloneInto(CLayer& copy) const;
    // Paints every pixel outside the shape white in both bitmaps.
    void WhitenOutsideShape();
    // Takes a new picture as the whole layer: black mask, whole shape.
    void AdoptPicture(Bitmap24&& picture);

private:
    static int32_t NextId();
};
