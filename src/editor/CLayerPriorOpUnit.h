#pragma once
// One undo step of the layer editor. A unit holds the state a layer had on
// one side of a change; undo and redo swap it with the layer's present state.
#include "editor/CBitmap.h"
#include "editor/CLayer.h"
#include "imaging/PixelRect.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CLayerPriorOpUnit {
public:
    virtual ~CLayerPriorOpUnit();
    // A new unit of the same class with copies of the content.
    virtual std::unique_ptr<CLayerPriorOpUnit> Clone() const = 0;
    // Copies another unit's content; throws std::logic_error when the other
    // unit is of another class.
    virtual void Assign(const CLayerPriorOpUnit& other) = 0;
    // Bytes of pixels the unit holds (shared pixels counted in full).
    virtual std::size_t PixelBytes() const { return 0; }
};

// The position of a layer.
class CMoveLayerPriorOpUnit : public CLayerPriorOpUnit {
public:
    CMoveLayerPriorOpUnit() = default;
    CMoveLayerPriorOpUnit(int32_t layerId, int32_t left, int32_t top) : layerId(layerId), left(left), top(top) {}

    std::unique_ptr<CLayerPriorOpUnit> Clone() const override;
    void Assign(const CLayerPriorOpUnit& other) override;

    int32_t layerId = 0;
    int32_t left = 0;
    int32_t top = 0;
};

// The whole state of a layer and its index in the stack. After a change that
// kept the layer's size and place (a stroke on a layer already covering the
// canvas) the unit can hold only the old pixels of the changed rectangles
// (a patch); restoring it gives the same bytes as restoring the whole copy.
class CAllChangedLayerPriorOpUnit : public CLayerPriorOpUnit {
public:
    // Old pixels of one rectangle (layer coordinates). Pieces taken during a
    // stroke never overlap; pieces are written back from the last to the
    // first, so where any did, the earlier (older) one would win.
    struct PatchPiece {
        PixelRect rect;
        CBitmap pixels;
    };
    struct Entry {
        QString index;                // the layer's index, as decimal text
        std::unique_ptr<CLayer> layer; // pixels empty when patched
        bool patched = false;
        std::vector<PatchPiece> pieces;
        Region covered;               // union of the pieces' rectangles
        int width = 0;                // the layer's size the patch belongs to
        int height = 0;
    };

    CAllChangedLayerPriorOpUnit() = default;
    // One pair: a copy of the layer (pixels shared until either changes).
    CAllChangedLayerPriorOpUnit(const CLayer& layer, int index);

    std::unique_ptr<CLayerPriorOpUnit> Clone() const override;
    void Assign(const CLayerPriorOpUnit& other) override;
    std::size_t PixelBytes() const override;

    int Index() const;
    int32_t LayerId() const;
    const CLayer& Layer() const;
    bool IsPatched() const { return !entries.empty() && entries.front().patched; }

    // The target takes the stored state (CopyFrom of the stored copy, or the
    // patch written back into its pixels).
    void RestoreInto(CLayer& target) const;
    // Drops the whole copy in favour of the pixels inside `changed` when the
    // present layer has the stored size and place and differs from the copy
    // nowhere outside `changed`. False (unit unchanged) otherwise.
    bool Compact(const CLayer& present, const PixelRect& changed);
    // Turns a whole copy whose pixels the present layer still shares (same
    // size and place, nothing written yet) into an empty patch, so that the
    // layer's next write copies nothing. Capture must then be called with
    // every area before it is written. False (unit unchanged) otherwise.
    bool BeginCapture(const CLayer& present);
    // Keeps the present pixels of the area (layer coordinates) not kept yet.
    void Capture(const CLayer& present, const Region& area);
    // A unit of the present state of the layer that swaps with this one: a
    // patch of the same rectangles when this unit is a patch that fits it.
    std::unique_ptr<CAllChangedLayerPriorOpUnit> Counterpart(const CLayer& present, int index) const;

    std::vector<Entry> entries;

protected:
    void CopyEntriesFrom(const CAllChangedLayerPriorOpUnit& other);
};

// A layer that an undo put back into the stack; redoing deletes it again.
class CRemoveAllChangedLayerPriorOpUnit : public CAllChangedLayerPriorOpUnit {
public:
    using CAllChangedLayerPriorOpUnit::CAllChangedLayerPriorOpUnit;
    std::unique_ptr<CLayerPriorOpUnit> Clone() const override;
    void Assign(const CLayerPriorOpUnit& other) override;
};
