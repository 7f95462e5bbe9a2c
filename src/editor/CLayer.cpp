/*
 * Keeps a layer's pixels, shape and place together and copies, moves, blends and restores them. A
 * canvas point is a layer point plus (left, top), so moving changes only the offsets. The shape
 * limits what is drawn, and it can be rebuilt from the mask, where white means not part of the
 * layer. Edits set changed; TakeSnapshot copies the layer into backup and clears the flag, and
 * RestoreSnapshot copies it back.
 */
#include "editor/CLayer.h"

#include "editor/PixelFill.h"
#include "imaging/ByteRounding.h"
#include "imaging/MaskKernels.h"
#include "imaging/RectKernels.h"

namespace {

// Every layer ever made in this process gets the next number; clones keep it.
int32_t g_lastId = 0;

} // namespace

int32_t CLayer::NextId()
{
    return ++g_lastId;
}

CLayer::CLayer() : id(NextId()) {}

// The order here is top, height, width, left, while the picture constructor takes left before top;
// all are int, so a swapped call still compiles.
CLayer::CLayer(int top, int height, int width, int left)
    : shape(PixelRect{0, 0, width, height}), id(NextId()), pixels(width, height), top(top), left(left)
{
}

CLayer::CLayer(Bitmap24&& picture, int left, int top) : id(NextId()), top(top), left(left)
{
    AdoptPicture(std::move(picture));
}

CLayer::~CLayer() = default;

void CLayer::AdoptPicture(Bitmap24&& picture)
{
    // The shape below takes its size from the new pixels, so they must be in place first.
    pixels = CBitmap(std::move(picture));
    shape = Region(PixelRect{0, 0, pixels.Width(), pixels.Height()});
}

void CLayer::DrawOnto(Bitmap24& target) const
{
    shape.forEachRect([&](const PixelRect& r) { CopyRect(pixels.image(), target, r.translated(left, top), r.left, r.top); });
}

Region CLayer::ToCanvas(const Region& region) const
{
    return region.translated(left, top);
}

Region CLayer::ToLayer(const Region& region) const
{
    return region.translated(-left, -top);
}

void CLayer::CloneInto(CLayer& copy) const
{
    // CopyFrom leaves out visibility and transparency, so RestoreSnapshot keeps their present
    // values; a clone needs them set here.
    copy.CopyFrom(*this);
    copy.visible = visible;
    copy.transparency = transparency;
}

std::unique_ptr<CLayer> CLayer::Clone() const
{
    auto copy = std::make_unique<CLayer>();
    CloneInto(*copy);
    return copy;
}

void CLayer::CopyFrom(const CLayer& other)
{
    if (&other == this)
        return;
    shape = other.shape;
    pixels = other.pixels;
    name = other.name;
    id = other.id;
    expanded = other.expanded;
    top = other.top;
    left = other.left;
}

void CLayer::MoveBy(int dx, int dy)
{
    left += dx;
    top += dy;
    changed = true;
}

Region CLayer::ShapeOnCanvas(const Region& clip) const
{
    return ToCanvas(shape) & clip;
}

void CLayer::AdoptMask(const Bitmap24& bitmap)
{
    if (bitmap.width() != Width() || bitmap.height() != Height())
        return;
    pixels.editMask() = bitmap;
    ShapeFromMask();
    changed = true;
}

void CLayer::ShapeFromMask()
{
    shape = Region::OfNonColourPixels(pixels.mask(), kWhite);
}

bool CLayer::HitTest(int x, int y, bool shapeOnly) const
{
    const int lx = x - left;
    const int ly = y - top;
    if (!shape.contains(lx, ly))
        return false;
    // The shape test comes first because it keeps the row and column inside the mask. With left
    // 10, x 12 gives column 2, whose first byte is at offset 6.
    return shapeOnly || pixels.mask().row(ly)[lx * 3] != 255;
}

void CLayer::WhitenOutsideShape()
{
    const Region outside = Region(PixelRect{0, 0, Width(), Height()}) - shape;
    if (outside.isEmpty())
        return;
    FillRegionColour(pixels.editImage(), outside, kWhite);
    FillRegionColour(pixels.editMask(), outside, kWhite);
}

void CLayer::BlendOnto(Bitmap24& picture, const Region* area) const
{
    Region target = ToCanvas(shape);
    if (area)
        target.intersect(*area);
    target.forEachRect([&](const PixelRect& r) {
        BlendRectWithMask(pixels.image(), pixels.mask(), picture, r, r.left - left, r.top - top, transparency);
    });
}

void CLayer::BakeTransparency()
{
    const double x = transparency;
    transparency = 0;
    if (x == 0 || IsEmpty())
        return;
    changed = true;
    uint8_t table[256];
    // One table entry per mask value replaces the arithmetic for each byte. With x = 0.2, 0
    // becomes 51, 100 becomes 80 + 51 = 131, and 255 stays 255.
    for (int m = 0; m < 256; ++m)
        table[m] = RoundToByte((1 - x) * m + x * 255);
    Bitmap24& mask = pixels.editMask();
    // Outside the shape the mask is white, which the formula keeps white.
    shape.forEachRect([&](const PixelRect& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            uint8_t* p = mask.row(y) + r.left * 3;
            for (int i = 0; i < r.width() * 3; ++i)
                p[i] = table[p[i]];
        }
    });
}

bool CLayer::TakeSnapshot()
{
    if (backup && !changed)
        return false;
    if (!backup)
        backup = Clone();
    else
        backup->CopyFrom(*this);
    changed = false;
    resizeRect = kNoResizeRect;
    // A flip from an earlier resize is now part of the snapshot the next
    // resize starts from; kept, it would make the handles undo it.
    flippedX = false;
    flippedY = false;
    return true;
}

void CLayer::RestoreSnapshot()
{
    // The backup stays in place, so the layer can be restored from the same state repeatedly.
    if (backup)
        CopyFrom(*backup);
}

void CLayer::DropSnapshot()
{
    backup.reset();
    flippedX = false;
    flippedY = false;
    rotated = false;
}
