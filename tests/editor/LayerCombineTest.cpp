// Hit testing, merging, copying out, filling, transparency, snapshots and
// the layer's files.
#include "EditorTestUtil.h"
#include "editor/CLayer.h"
#include "core/IniFile.h"
#include "support/TestHome.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

using namespace editor_test;


// Builds small layers of known colour and mask, runs one layer operation on them, and compares
// exact colour bytes, mask bytes and regions. A mask byte of 0 is opaque and 255 fully
// transparent. The shape is kept in the layer's own coordinates while left and top place it on the
// canvas, so expected values move between the two systems. Rectangles give left, top, right and
// bottom, with right and bottom exclusive.
TEST(LayerHitTest, ShapeAndMask)
{
    auto layer = FlatLayer(10, 20, 4, 4, 0x808080, 0);
    // Layer pixel (1, 1) is canvas (11, 21). Being fully transparent, it is a hit only when
    // shapeOnly is set.
    SetGrey(layer->pixels.editMask(), 1, 1, 255);
    // Canvas (13, 23) leaves the shape, so it misses even with shapeOnly, although its mask is
    // opaque.
    layer->shape.subtract(Region(PixelRect{3, 3, 4, 4}));
    struct Case {
        int x, y;
        bool shapeOnly, hit;
    };
    // The last two points test the borders: x = 9 is just left of the layer, and x = 14 = 10 + 4
    // is the first column past it.
    const Case cases[] = {
        {10, 20, false, true}, {11, 21, false, false}, {11, 21, true, true},
        {13, 23, true, false}, {9, 20, true, false},   {14, 20, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layer->HitTest(c.x, c.y, c.shapeOnly), c.hit) << c.x << "," << c.y << " " << c.shapeOnly;
}

TEST(LayerMerge, FoldsTransparencyAndBlendsIntoTheLowerLayer)
{
    struct Expected {
        int grey, mask;
    };
    struct Case {
        double lowerTransparency;
        Expected pixels[6];
    };
    // Lower: canvas (0, 0)..(4, 1), grey 100, opaque but for its last pixel
    // (mask 255). Upper: (2, 0)..(6, 1), grey 200, opaque, transparency 0.5,
    // so its mask becomes round(127.5) = 128.
    const Case cases[] = {
        // Over an opaque lower pixel: round(127/255·200 + 128/255·100) = 150,
        // the lower mask kept; over a transparent one the upper pixel.
        {0, {{100, 0}, {100, 0}, {150, 0}, {200, 128}, {200, 128}, {200, 128}}},
        // The lower mask becomes round(0.25·255) = 64; over it the two show
        // together: opacity 127/255 + (191/255)(128/255), colour weighted by
        // what each shows: 157, mask round(32.1) = 32.
        {0.25, {{100, 64}, {100, 64}, {157, 32}, {200, 128}, {200, 128}, {200, 128}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lowerTransparency);
        auto lower = FlatLayer(0, 0, 4, 1, 0x646464, 0);
        // Column 3 lies under the upper layer but shows nothing itself, so it must come out like
        // columns 4 and 5, which the lower layer did not cover.
        SetGrey(lower->pixels.editMask(), 3, 0, 255);
        lower->transparency = c.lowerTransparency;
        auto upper = FlatLayer(2, 0, 4, 1, 0xC8C8C8, 0);
        upper->transparency = 0.5;
        const Region added = upper->MergeInto(*lower);
        // The returned region is in the lower layer's coordinates and covers the upper layer's
        // whole area, the overlap included.
        EXPECT_EQ(lower->ToCanvas(added), Region(PixelRect{2, 0, 6, 1}));
        // The transparency now lives in the mask bytes; leaving the factor set would apply it
        // twice.
        EXPECT_EQ(lower->transparency, 0);
        EXPECT_EQ(lower->BoundsOnCanvas(), (PixelRect{0, 0, 6, 1}));
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(ByteAt(lower->pixels.image(), x, 0), c.pixels[x].grey) << x;
            EXPECT_EQ(ByteAt(lower->pixels.mask(), x, 0), c.pixels[x].mask) << x;
        }
    }
}

TEST(LayerMerge, IntoAnEmptyLayerKeepsCanvasPositions)
{
    // With no pixels of its own, the lower layer must take the upper one's position instead of
    // growing from (0, 0).
    CLayer lower;
    auto upper = FlatLayer(37, 15, 3, 2, 0x123456, 0);
    upper->MergeInto(lower);
    EXPECT_EQ(lower.BoundsOnCanvas(), (PixelRect{37, 15, 40, 17}));
    EXPECT_EQ(CanvasColour(lower, 38, 16), 0x123456u);
    EXPECT_EQ(ByteAt(lower.pixels.mask(), 1, 1), 0);
}

TEST(LayerCopyOut, ThreeModes)
{
    auto layer = FlatLayer(10, 10, 4, 4, 0x0000FF, 0);
    SetGrey(layer->pixels.editMask(), 2, 1, 102); // 40 % transparent
    // The region reaches past the layer's right edge at 14, so the copy is 3 columns wide, not 9.
    const Region region(PixelRect{11, 11, 20, 13});
    struct Case {
        int mode;
        uint32_t atOpaque, atHalf;
    };
    // Mode 0 blends over white, mode 1 gives the stored colour regardless of the mask, and mode 2
    // gives the mask as grey: 102 is 0x66.
    const Case cases[] = {
        {0, 0x0000FF, 0x6666FF}, // over white: round(0.6·0 + 0.4·255) = 102
        {1, 0x0000FF, 0x0000FF},
        {2, 0x000000, 0x666666},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Bitmap24 target;
        layer->CopyOut(target, region, c.mode);
        ASSERT_EQ(target.width(), 3); // cut to the shape: columns 11..13
        ASSERT_EQ(target.height(), 2);
        EXPECT_EQ(ColourAt(target, 0, 0), c.atOpaque);
        EXPECT_EQ(ColourAt(target, 1, 0), c.atHalf);
    }
    // A region that misses the layer must leave the target as it was, size included.
    Bitmap24 untouched(1, 1);
    layer->CopyOut(untouched, Region(PixelRect{0, 0, 5, 5}), 0);
    EXPECT_EQ(untouched.width(), 1);
}

TEST(LayerBakeTransparency, RoundsToEven)
{
    auto layer = FlatLayer(0, 0, 5, 1, 0, 0);
    const int masks[] = {0, 2, 4, 100, 255};
    for (int x = 0; x < 5; ++x)
        SetGrey(layer->pixels.editMask(), x, 0, masks[x]);
    // Baking scales the opacity: 255 − 0.5·(255 − m) = 127.5 + m/2. Mask 2 gives 128.5, which
    // tells the rounding modes apart: half to even gives 128, half up would give 129.
    layer->transparency = 0.5;
    layer->BakeTransparency();
    // 127.5 → 128, 128.5 → 128, 129.5 → 130, 177.5 → 178, 255.
    const int expected[] = {128, 128, 130, 178, 255};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(ByteAt(layer->pixels.mask(), x, 0), expected[x]) << x;
    EXPECT_EQ(layer->transparency, 0);
}

TEST(LayerFill, FillsAndStrokesInsideTheShape)
{
    // Starting fully transparent shows that filling and stroking also make the pixels they touch
    // opaque.
    auto layer = FlatLayer(0, 0, 6, 6, 0xFFFFFF, 255);
    layer->FillRegion(Region(PixelRect{1, 1, 3, 3}), 0x00FF00);
    EXPECT_EQ(ColourAt(layer->pixels.image(), 1, 1), 0x00FF00u);
    EXPECT_EQ(ByteAt(layer->pixels.mask(), 2, 2), 0);
    EXPECT_EQ(ByteAt(layer->pixels.mask(), 3, 3), 255);
    layer->StrokeRegion(Region(PixelRect{0, 0, 6, 6}), 0x0000FF, 1, 1);
    EXPECT_EQ(ColourAt(layer->pixels.image(), 0, 3), 0x0000FFu);
    EXPECT_EQ(ByteAt(layer->pixels.mask(), 5, 0), 0);
    EXPECT_EQ(ColourAt(layer->pixels.image(), 1, 1), 0x00FF00u); // inside the frame
    EXPECT_TRUE(layer->changed);
}

TEST(LayerSnapshot, SharesPixelsAndRestores)
{
    auto layer = FlatLayer(5, 5, 8, 8, 0x336699, 0);
    // TakeSnapshot goes by this flag and clears it, which is why the second call below returns
    // false.
    layer->changed = true;
    EXPECT_TRUE(layer->TakeSnapshot());
    EXPECT_TRUE(layer->backup->pixels.SharesPixelsWith(layer->pixels));
    EXPECT_EQ(layer->backup->id, layer->id);
    EXPECT_FALSE(layer->TakeSnapshot()); // nothing changed since
    layer->ResizeTo({0, 0, 16, 4}, 2);
    EXPECT_TRUE(layer->changed); // every edit marks the layer for a new snapshot
    layer->RestoreSnapshot();
    EXPECT_EQ(layer->BoundsOnCanvas(), (PixelRect{5, 5, 13, 13}));
    EXPECT_EQ(CanvasColour(*layer, 6, 6), 0x336699u);
    // Writing through the layer leaves the snapshot's pixels as they were.
    layer->FillRegion(Region(PixelRect{0, 0, 1, 1}), 0);
    EXPECT_EQ(ColourAt(layer->backup->pixels.image(), 0, 0), 0x336699u);
    // The flip is relative to the snapshot, so dropping the snapshot must clear it too.
    layer->flippedX = true;
    layer->DropSnapshot();
    EXPECT_FALSE(layer->backup);
    EXPECT_FALSE(layer->flippedX);
}

TEST(LayerFiles, SavedBitmapsAndKeysLoadBack)
{
    auto layer = FlatLayer(-3, 7, 5, 4, 0x0A0B0C, 0);
    // Saving has to undo this expansion first, so the files and keys describe the original 5×4
    // layer at (-3, 7).
    layer->ExpandToCanvas(20, 20);
    layer->name = QStringLiteral("Céu");
    layer->transparency = 0.25;
    // File names are appended directly, so this path has to end with a separator.
    const QString folder = testing_support::home();
    const QString ini = folder + QStringLiteral("metadata.ini");
    ASSERT_TRUE(layer->SaveBitmaps(folder + QStringLiteral("layer0"), ini));
    EXPECT_FALSE(layer->expanded);
    EXPECT_EQ(layer->BoundsOnCanvas(), (PixelRect{-3, 7, 2, 11}));
    const auto key = [&](const char* name) {
        return ini::readValue(ini, QStringLiteral("layer0_features"), QString::fromLatin1(name)).value;
    };
    EXPECT_EQ(key("left"), QStringLiteral("-3"));
    EXPECT_EQ(key("top"), QStringLiteral("7"));
    EXPECT_EQ(key("layer_name"), QStringLiteral("Céu"));
    EXPECT_EQ(key("visible"), QStringLiteral("True"));

    CLayer loaded;
    // Loading takes the folder and base name separately, while SaveBitmaps takes them joined.
    EXPECT_TRUE(loaded.LoadBitmaps(folder, QStringLiteral("layer0")));
    EXPECT_EQ(loaded.pixels.image(), layer->pixels.image());
    EXPECT_EQ(loaded.pixels.mask(), layer->pixels.mask());
    EXPECT_EQ(loaded.shape, layer->shape);

    // Without its mask file the picture is kept, opaque.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("layer0_mask.bmp")));
    CLayer unmasked;
    unmasked.LoadBitmaps(folder, QStringLiteral("layer0"));
    EXPECT_EQ(unmasked.pixels.image(), layer->pixels.image());
    EXPECT_EQ(unmasked.shape, Region(PixelRect{0, 0, 5, 4}));
}

TEST(LayerDrawOnto, CopiesTheImageInsideTheShapeOnly)
{
    auto layer = FlatLayer(2, 1, 3, 3, 0x0000FF, 255); // mask ignored here
    // Layer pixel (0, 0) is canvas (2, 1), which must keep the target's initial black.
    layer->shape.subtract(Region(PixelRect{0, 0, 1, 1}));
    Bitmap24 target(6, 5);
    layer->DrawOnto(target);
    EXPECT_EQ(ColourAt(target, 3, 2), 0x0000FFu);
    EXPECT_EQ(ColourAt(target, 2, 1), 0u); // outside the shape
    EXPECT_EQ(ColourAt(target, 5, 2), 0u);
}

TEST(LayerClipboard, PastesAPictureOrReportsNone)
{
    QImage picture(7, 3, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    QGuiApplication::clipboard()->setImage(picture);
    CLayer layer;
    ASSERT_TRUE(layer.PasteFromClipboard());
    EXPECT_EQ(layer.BoundsOnCanvas(), (PixelRect{0, 0, 7, 3}));
    // Colours hold red in the lowest byte, so (10, 20, 30) reads as 0x1E140A.
    EXPECT_EQ(ColourAt(layer.pixels.image(), 6, 2), 0x1E140Au);
    EXPECT_EQ(ByteAt(layer.pixels.mask(), 6, 2), 0);
    // The clipboard is shared by the whole application, so the picture set above must go before
    // the empty case is tried.
    QGuiApplication::clipboard()->clear();
    CLayer none;
    EXPECT_FALSE(none.PasteFromClipboard());
    EXPECT_TRUE(none.IsEmpty());
}
