/*
 * Takes, copies and restores the layer states that undo and redo swap. A unit starts as a whole
 * copy of the layer and can be narrowed to a patch in two ways: Compact cuts it down after a
 * change, while BeginCapture empties it beforehand and Capture then collects the old pixels area
 * by area. RestoreInto writes either form back into a layer; Counterpart has to be taken before
 * that, while the layer still holds the state to be kept for the opposite direction.
 */
#include "editor/CLayerPriorOpUnit.h"

#include "imaging/RectKernels.h"

#include <cstring>
#include <stdexcept>

namespace {

Bitmap24 CropRect(const Bitmap24& source, const PixelRect& rect)
{
    // Leaving the buffer uninitialised relies on the copy covering all of it, so the rectangle
    // must lie inside the source.
    Bitmap24 out(rect.width(), rect.height(), Bitmap24::Fill::Uninitialised);
    CopyRect(source, out, PixelRect{0, 0, rect.width(), rect.height()}, rect.left, rect.top);
    return out;
}

// Same bytes everywhere outside the rectangle (both of the same size).
bool EqualOutside(const Bitmap24& a, const Bitmap24& b, const PixelRect& rect)
{
    const std::size_t rowBytes = static_cast<std::size_t>(a.width()) * 3;
    for (int y = 0; y < a.height(); ++y) {
        const uint8_t* ra = a.row(y);
        const uint8_t* rb = b.row(y);
        // Rows above or below the rectangle must match in full. With an empty rectangle {0, 0, 0,
        // 0} every row lands here, so the bitmaps must be identical.
        if (y < rect.top || y >= rect.bottom) {
            if (std::memcmp(ra, rb, rowBytes) != 0)
                return false;
            continue;
        }
        // In a row that crosses the rectangle only the two sides count: with width 10, left 2 and
        // right 5, bytes 0 to 5 and 15 to 29 are compared and 6 to 14 are skipped.
        const std::size_t leftBytes = static_cast<std::size_t>(rect.left) * 3;
        const std::size_t rightStart = static_cast<std::size_t>(rect.right) * 3;
        if (std::memcmp(ra, rb, leftBytes) != 0 || std::memcmp(ra + rightStart, rb + rightStart, rowBytes - rightStart) != 0)
            return false;
    }
    return true;
}

// A copy of the layer without its pixels.
std::unique_ptr<CLayer> FieldsOnly(const CLayer& layer)
{
    auto copy = layer.Clone();
    copy->pixels = CBitmap();
    return copy;
}

CAllChangedLayerPriorOpUnit::PatchPiece PieceOf(const CLayer& layer, const PixelRect& rect)
{
    CAllChangedLayerPriorOpUnit::PatchPiece piece;
    piece.rect = rect;
    piece.pixels.Assign(CropRect(layer.pixels.image(), rect), CropRect(layer.pixels.mask(), rect));
    return piece;
}

// A patch of the layer's present pixels inside the rectangles.
CAllChangedLayerPriorOpUnit::Entry PatchEntry(const CLayer& layer, int index, const std::vector<PixelRect>& rects)
{
    CAllChangedLayerPriorOpUnit::Entry entry;
    entry.index = QString::number(index);
    entry.layer = FieldsOnly(layer);
    entry.patched = true;
    for (const PixelRect& rect : rects) {
        entry.pieces.push_back(PieceOf(layer, rect));
        // The union grows with the pieces, because Capture subtracts it to find what is not kept
        // yet.
        entry.covered.unite(Region(rect));
    }
    // Taken from the full layer, since the entry's own copy has lost its pixels. Counterpart
    // checks this size before it reuses the rectangles.
    entry.width = layer.Width();
    entry.height = layer.Height();
    return entry;
}

} // namespace

CLayerPriorOpUnit::~CLayerPriorOpUnit() = default;

std::unique_ptr<CLayerPriorOpUnit> CMoveLayerPriorOpUnit::Clone() const
{
    return std::make_unique<CMoveLayerPriorOpUnit>(*this);
}

void CMoveLayerPriorOpUnit::Assign(const CLayerPriorOpUnit& other)
{
    const auto* move = dynamic_cast<const CMoveLayerPriorOpUnit*>(&other);
    if (!move)
        throw std::logic_error("not (c is CMoveLayerPriorOpUnit)");
    *this = *move;
}

CAllChangedLayerPriorOpUnit::CAllChangedLayerPriorOpUnit(const CLayer& layer, int index)
{
    Entry entry;
    entry.index = QString::number(index);
    entry.layer = layer.Clone();
    entry.width = layer.Width();
    entry.height = layer.Height();
    entries.push_back(std::move(entry));
}

void CAllChangedLayerPriorOpUnit::CopyEntriesFrom(const CAllChangedLayerPriorOpUnit& other)
{
    // Clearing the entries would destroy the source when a unit is assigned to itself.
    if (&other == this)
        return;
    entries.clear();
    for (const Entry& e : other.entries) {
        Entry copy;
        copy.index = e.index;
        // An entry owns its layer through a unique_ptr, so the layer is cloned by hand and both
        // units can be changed or destroyed independently.
        copy.layer = e.layer->Clone();
        copy.patched = e.patched;
        copy.pieces = e.pieces;
        copy.covered = e.covered;
        copy.width = e.width;
        copy.height = e.height;
        entries.push_back(std::move(copy));
    }
}

std::unique_ptr<CLayerPriorOpUnit> CAllChangedLayerPriorOpUnit::Clone() const
{
    auto copy = std::make_unique<CAllChangedLayerPriorOpUnit>();
    copy->CopyEntriesFrom(*this);
    return copy;
}

void CAllChangedLayerPriorOpUnit::Assign(const CLayerPriorOpUnit& other)
{
    const auto* whole = dynamic_cast<const CAllChangedLayerPriorOpUnit*>(&other);
    // The remove unit derives from this class, so the first cast accepts it too; the second one
    // turns it away to keep the classes apart.
    if (!whole || dynamic_cast<const CRemoveAllChangedLayerPriorOpUnit*>(&other))
        throw std::logic_error("not (c is CAllChangedLayerPriorOpUnit)");
    CopyEntriesFrom(*whole);
}

std::unique_ptr<CLayerPriorOpUnit> CRemoveAllChangedLayerPriorOpUnit::Clone() const
{
    auto copy = std::make_unique<CRemoveAllChangedLayerPriorOpUnit>();
    copy->CopyEntriesFrom(*this);
    return copy;
}

void CRemoveAllChangedLayerPriorOpUnit::Assign(const CLayerPriorOpUnit& other)
{
    const auto* remove = dynamic_cast<const CRemoveAllChangedLayerPriorOpUnit*>(&other);
    if (!remove)
        throw std::logic_error("not (c is CAllChangedLayerPriorOpUnit)");
    CopyEntriesFrom(*remove);
}

std::size_t CAllChangedLayerPriorOpUnit::PixelBytes() const
{
    std::size_t bytes = 0;
    const auto bytesOf = [](const CBitmap& held) { return held.image().byteCount() + held.mask().byteCount(); };
    for (const Entry& e : entries) {
        // A patched entry's layer has no pixels, so its bytes come from the pieces alone.
        if (!e.patched)
            bytes += bytesOf(e.layer->pixels);
        for (const PatchPiece& piece : e.pieces)
            bytes += bytesOf(piece.pixels);
    }
    return bytes;
}

int CAllChangedLayerPriorOpUnit::Index() const
{
    // Like the other accessors of the first entry, this needs a unit that has one; a
    // default-constructed unit has none.
    return entries.front().index.toInt();
}

int32_t CAllChangedLayerPriorOpUnit::LayerId() const
{
    return entries.front().layer->id;
}

const CLayer& CAllChangedLayerPriorOpUnit::Layer() const
{
    return *entries.front().layer;
}

void CAllChangedLayerPriorOpUnit::RestoreInto(CLayer& target) const
{
    const Entry& e = entries.front();
    if (!e.patched) {
        target.CopyFrom(*e.layer);
        // Set after CopyFrom, so the flag holds whatever the stored copy carried.
        target.changed = true;
        return;
    }
    // The stored copy of a patch has an empty bitmap, which CopyFrom would leave in the target.
    // The target's own pixels are set aside and put back before the pieces are written over them.
    CBitmap pixels = target.pixels;
    target.CopyFrom(*e.layer);
    target.pixels = std::move(pixels);
    for (auto piece = e.pieces.rbegin(); piece != e.pieces.rend(); ++piece) {
        const PixelRect rect = piece->rect.intersected({0, 0, target.Width(), target.Height()});
        if (rect.isEmpty())
            continue;
        // How far clipping moved the left and top edges, so that reading starts at the matching
        // pixel of the piece.
        const int fromX = rect.left - piece->rect.left;
        const int fromY = rect.top - piece->rect.top;
        CopyRect(piece->pixels.image(), target.pixels.editImage(), rect, fromX, fromY);
        CopyRect(piece->pixels.mask(), target.pixels.editMask(), rect, fromX, fromY);
    }
    target.changed = true;
}

bool CAllChangedLayerPriorOpUnit::Compact(const CLayer& present, const PixelRect& changed)
{
    if (entries.size() != 1 || IsPatched())
        return false;
    const CLayer& stored = *entries.front().layer;
    // Pieces are in layer coordinates, so they only fit a layer of unchanged size and place.
    if (stored.Width() != present.Width() || stored.Height() != present.Height() || stored.left != present.left ||
        stored.top != present.top)
        return false;
    const PixelRect rect = changed.normalized().intersected({0, 0, present.Width(), present.Height()});
    // Any empty result becomes the zero rectangle, for which EqualOutside compares everything.
    const PixelRect kept = rect.isEmpty() ? PixelRect{} : rect;
    // Shared pixels are equal by nature and need no comparison. Otherwise a difference outside the
    // rectangle would be missing from the patch, so the whole copy stays.
    if (!present.pixels.SharesPixelsWith(stored.pixels) &&
        (!EqualOutside(stored.pixels.image(), present.pixels.image(), kept) ||
         !EqualOutside(stored.pixels.mask(), present.pixels.mask(), kept)))
        return false;
    const QString index = entries.front().index;
    // The pieces come from the stored layer, which has the old pixels, not from the present one.
    // `stored` lives in the entry replaced below and must not be used after that.
    Entry entry = PatchEntry(stored, 0, kept.isEmpty() ? std::vector<PixelRect>{} : std::vector<PixelRect>{kept});
    entry.index = index;
    entries.front() = std::move(entry);
    return true;
}

bool CAllChangedLayerPriorOpUnit::BeginCapture(const CLayer& present)
{
    if (entries.size() != 1 || IsPatched())
        return false;
    const CLayer& stored = *entries.front().layer;
    // Sharing shows that the present layer still has all the old pixels, so the unit can let go of
    // its copy and fetch them later through Capture.
    if (stored.BoundsOnCanvas() != present.BoundsOnCanvas() || !present.pixels.SharesPixelsWith(stored.pixels))
        return false;
    const QString index = entries.front().index;
    Entry entry = PatchEntry(stored, 0, {});
    entry.index = index;
    entries.front() = std::move(entry);
    return true;
}

void CAllChangedLayerPriorOpUnit::Capture(const CLayer& present, const Region& area)
{
    Entry& e = entries.front();
    Region fresh = area & Region(PixelRect{0, 0, present.Width(), present.Height()});
    // Only the first capture of a pixel sees its old value, as later ones would read what the
    // stroke has painted. After columns 0 to 10, a request for 5 to 15 keeps just 10 to 15.
    fresh.subtract(e.covered);
    if (fresh.isEmpty())
        return;
    fresh.forEachRect([&](const PixelRect& rect) { e.pieces.push_back(PieceOf(present, rect)); });
    e.covered.unite(fresh);
}

std::unique_ptr<CAllChangedLayerPriorOpUnit> CAllChangedLayerPriorOpUnit::Counterpart(const CLayer& present,
                                                                                   int index) const
{
    auto unit = std::make_unique<CAllChangedLayerPriorOpUnit>();
    const Entry& e = entries.front();
    // Using the same rectangles makes the two units exact opposites. If the size differs they may
    // not fit, so the whole layer is copied instead.
    if (e.patched && present.Width() == e.width && present.Height() == e.height) {
        std::vector<PixelRect> rects;
        for (const PatchPiece& piece : e.pieces)
            rects.push_back(piece.rect);
        unit->entries.push_back(PatchEntry(present, index, rects));
    }
    else
        unit->entries = std::move(CAllChangedLayerPriorOpUnit(present, index).entries);
    return unit;
}
