// The undo list's slots and the undo units, whole and compacted to the
// changed rectangle.
#include "EditorTestUtil.h"
#include "editor/CLayerPriorOps.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace editor_test;

namespace {

// Tests the bounded undo list and the units it holds. The list tests use move units whose left
// value serves as a label, so each slot can be recognised after pushing, undoing and redoing. The
// unit tests change a layer after a unit has captured it, compact the unit to the changed
// rectangle and compare the restored layer with copies taken earlier. A counterpart has to be made
// before restoring, while the layer still holds the state it must bring back.
int MoveLeft(const CLayerPriorOpUnit* unit)
{
    return dynamic_cast<const CMoveLayerPriorOpUnit&>(*unit).left;
}

std::unique_ptr<CLayerPriorOpUnit> Move(int left)
{
    return std::make_unique<CMoveLayerPriorOpUnit>(1, left, 0);
}

} // namespace

TEST(PriorOpsTest, FullListDropsOldestAndNewStepCutsRedo)
{
    CLayerPriorOps ops(5);
    // Six steps go into five slots, so step 1 is dropped and the position stays at 5.
    for (int i = 1; i <= 6; ++i)
        ops.Push(Move(i));
    EXPECT_EQ(ops.position, 5);
    // Steps 2..6 remain; undoing walks back from 6 to 2 and then stops.
    for (int expected = 6; expected >= 2; --expected) {
        ASSERT_TRUE(ops.CanUndo());
        EXPECT_EQ(MoveLeft(ops.PeekUndo()), expected);
        // Stores the opposite step in the slot just undone and moves back by one. Adding 100 keeps
        // redo entries apart from undo ones; the last one stored is 102, which is the first to
        // redo.
        ops.StoreBack(Move(100 + expected));
    }
    EXPECT_FALSE(ops.CanUndo());
    ASSERT_TRUE(ops.CanRedo());
    EXPECT_EQ(MoveLeft(ops.PeekRedo()), 102);

    ops.Push(Move(7));
    ops.CutRedo();
    EXPECT_FALSE(ops.CanRedo());
    EXPECT_TRUE(ops.CanUndo());

    ops.Reset();
    EXPECT_FALSE(ops.CanUndo());
    EXPECT_FALSE(ops.CanRedo());
    ops.StoreBack(Move(1)); // nothing to step back from
    EXPECT_EQ(ops.position, 0);
}

TEST(PriorOpsTest, AssignAcrossClassesIsRefused)
{
    CMoveLayerPriorOpUnit move(3, 4, 5);
    auto layer = FlatLayer(0, 0, 4, 4, 0x102030, 0);
    CAllChangedLayerPriorOpUnit whole(*layer, 2);
    CRemoveAllChangedLayerPriorOpUnit remove(*layer, 2);

    EXPECT_THROW(move.Assign(whole), std::logic_error);
    EXPECT_THROW(whole.Assign(move), std::logic_error);
    // Both classes hold a whole layer, yet assignment is refused in either direction: the classes
    // must match, not just the contents.
    EXPECT_THROW(whole.Assign(remove), std::logic_error);
    EXPECT_THROW(remove.Assign(whole), std::logic_error);

    CMoveLayerPriorOpUnit other;
    other.Assign(move);
    EXPECT_EQ(other.layerId, 3);
    EXPECT_EQ(other.top, 5);

    auto clone = remove.Clone();
    auto* cloned = dynamic_cast<CRemoveAllChangedLayerPriorOpUnit*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->Index(), 2);
    EXPECT_EQ(cloned->LayerId(), layer->id);
    EXPECT_TRUE(cloned->Layer().pixels.SharesPixelsWith(layer->pixels));
}

// A unit compacted to the changed rectangle restores the same bytes as the
// whole copy, and its counterpart brings the changed state back.
TEST(PriorOpsTest, CompactedUnitRestoresBitExactly)
{
    auto layer = std::make_unique<CLayer>(3, 40, 50, 2);
    layer->pixels.Assign(Random(50, 40, 7), Random(50, 40, 8, true));
    const Bitmap24 beforeImage = layer->pixels.image();
    const Bitmap24 beforeMask = layer->pixels.mask();
    const Region beforeShape = layer->shape;

    CAllChangedLayerPriorOpUnit unit(*layer, 1);
    const PixelRect changed{10, 5, 20, 12};
    for (int y = changed.top; y < changed.bottom; ++y)
        for (int x = changed.left; x < changed.right; ++x) {
            SetColourAt(layer->pixels.editImage(), x, y, 0x0000FF);
            SetGrey(layer->pixels.editMask(), x, y, 0);
        }
    // This change lies outside the compacted rectangle. Compacting still succeeds and the shape is
    // restored, so the shape does not depend on the pixel patch.
    layer->shape.subtract(Region(PixelRect{0, 0, 3, 3}));
    const Bitmap24 afterImage = layer->pixels.image();
    const Bitmap24 afterMask = layer->pixels.mask();

    // A rectangle that misses part of the change is refused.
    EXPECT_FALSE(unit.Compact(*layer, PixelRect{10, 5, 19, 12}));
    ASSERT_TRUE(unit.Compact(*layer, changed));
    // Two bitmaps, image and mask, each with rows 10 pixels wide and 12 - 5 = 7 rows.
    EXPECT_EQ(unit.PixelBytes(), 2u * Bitmap24::strideFor(10) * 7);

    // Taken before RestoreInto, while the layer still has the changed pixels that redo needs.
    auto redo = unit.Counterpart(*layer, 1);
    EXPECT_TRUE(redo->IsPatched());
    unit.RestoreInto(*layer);
    EXPECT_EQ(layer->pixels.image(), beforeImage);
    EXPECT_EQ(layer->pixels.mask(), beforeMask);
    EXPECT_EQ(layer->shape, beforeShape);

    redo->RestoreInto(*layer);
    EXPECT_EQ(layer->pixels.image(), afterImage);
    EXPECT_EQ(layer->pixels.mask(), afterMask);
}

TEST(PriorOpsTest, CompactNeedsSameSizeAndPlace)
{
    auto layer = FlatLayer(0, 0, 10, 10, 0x123456, 0);
    CAllChangedLayerPriorOpUnit unit(*layer, 0);
    layer->MoveBy(1, 0);
    EXPECT_FALSE(unit.Compact(*layer, PixelRect{0, 0, 10, 10}));
    layer->MoveBy(-1, 0);
    // The layer is back in its place, so only the different width can cause the second refusal.
    layer->pixels.SetSize(12, 10);
    EXPECT_FALSE(unit.Compact(*layer, PixelRect{0, 0, 10, 10}));
    EXPECT_FALSE(unit.IsPatched());
}
