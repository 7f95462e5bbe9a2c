// Resizing, mirroring and rotating layers.
#include "EditorTestUtil.h"
#include "editor/CLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace editor_test;

namespace {

// A grey layer of one row of values at (left, top), opaque.
std::unique_ptr<CLayer> RowLayer(const std::vector<int>& values, int left, int top)
{
    const int w = static_cast<int>(values.size());
    auto layer = std::make_unique<CLayer>(top, 1, w, left);
    Bitmap24 image(w, 1);
    for (int x = 0; x < w; ++x)
        SetGrey(image, x, 0, values[x]);
    layer->pixels.Assign(std::move(image), Bitmap24(w, 1));
    return layer;
}

std::vector<int> RowValues(const CLayer& layer, int y = 0)
{
    std::vector<int> values;
    for (int x = 0; x < layer.Width(); ++x)
        values.push_back(ByteAt(layer.pixels.image(), x, y));
    return values;
}

// A smooth picture: bilinear resampling of it stays close to exact.
std::unique_ptr<CLayer> GradientLayer(int size)
{
    auto layer = std::make_unique<CLayer>(0, size, size, 0);
    Bitmap24 image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = image.row(y) + x * 3;
            p[0] = static_cast<uint8_t>(40 + 3 * x);
            p[1] = static_cast<uint8_t>(40 + 3 * y);
            p[2] = static_cast<uint8_t>(100);
        }
    layer->pixels.Assign(std::move(image), Bitmap24(size, size));
    return layer;
}

} // namespace

TEST(LayerResize, StretchesFlipsAndPlacesAtTheSmallerCorner)
{
    struct Case {
        const char* name;
        PixelRect rect;
        int quality;
        std::vector<int> row;
        int left;
        bool flippedX;
    };
    const Case cases[] = {
        {"nearest, enlarged", {10, 5, 14, 6}, 0, {10, 10, 200, 200}, 10, false},
        {"nearest, mirrored", {14, 5, 10, 6}, 0, {200, 200, 10, 10}, 10, true},
        {"same size, mirrored", {12, 5, 10, 6}, 2, {200, 10}, 10, true},
        {"bilinear (weights add up to 65535)", {0, 0, 4, 1}, 2, {9, 104, 199, 199}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto layer = RowLayer({10, 200}, 3, 3);
        layer->ResizeTo(c.rect, c.quality);
        EXPECT_EQ(RowValues(*layer), c.row);
        EXPECT_EQ(layer->left, c.left);
        EXPECT_EQ(layer->top, std::min(c.rect.top, c.rect.bottom));
        EXPECT_EQ(layer->flippedX, c.flippedX);
        EXPECT_EQ(layer->resizeRect, c.rect);
        EXPECT_EQ(layer->shape, Region(PixelRect{0, 0, layer->Width(), 1}));
    }
}

TEST(LayerResize, MirroredRectangleFlipsBothWaysAndTheShape)
{
    auto layer = std::make_unique<CLayer>(0, 2, 3, 0);
    Bitmap24 image(3, 2);
    SetColourAt(image, 0, 0, 0x112233);
    layer->pixels.Assign(std::move(image), Bitmap24(3, 2));
    // Only the top-left L belongs to the shape.
    layer->shape = Region(PixelRect{0, 0, 3, 1}) | Region(PixelRect{0, 1, 1, 2});
    layer->ResizeTo({6, 4, 0, 0}, 0);
    EXPECT_TRUE(layer->flippedX && layer->flippedY);
    EXPECT_EQ(layer->Width(), 6);
    EXPECT_EQ(layer->Height(), 4);
    EXPECT_EQ(ColourAt(layer->pixels.image(), 5, 3), 0x112233u);
    EXPECT_EQ(layer->shape, Region(PixelRect{0, 2, 6, 4}) | Region(PixelRect{4, 0, 6, 2}));
    EXPECT_EQ(ColourAt(layer->pixels.image(), 0, 0), 0xFFFFFFu); // outside the shape
    EXPECT_EQ(ByteAt(layer->pixels.mask(), 0, 0), 255);
}

TEST(LayerMirror, FlipsInPlace)
{
    auto layer = RowLayer({1, 2, 3}, 7, 2);
    layer->Mirror(true, false);
    EXPECT_EQ(RowValues(*layer), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(layer->BoundsOnCanvas(), (PixelRect{7, 2, 10, 3}));
    layer->Mirror(false, false);
    EXPECT_EQ(RowValues(*layer), (std::vector<int>{3, 2, 1}));
}

TEST(LayerRotate, PreparationMakesARoomySquareInPlace)
{
    auto layer = GradientLayer(10);
    layer->MoveBy(20, 30);
    const auto original = layer->Clone();
    layer->PrepareRotation(); // d = round(√200) = 14, moved by (2, 2)
    EXPECT_EQ(layer->BoundsOnCanvas(), (PixelRect{18, 28, 32, 42}));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(CanvasColour(*layer, 20 + x, 30 + y), ColourAt(original->pixels.image(), x, y));
    EXPECT_EQ(ByteAt(layer->pixels.mask(), 0, 0), 255);
}

TEST(LayerRotate, ZeroLeavesTheLayerAndTwoThirtiesMakeSixty)
{
    auto layer = GradientLayer(41);
    layer->PrepareRotation();
    const auto prepared = layer->Clone();
    layer->Rotate(0);
    EXPECT_EQ(layer->pixels.image(), prepared->pixels.image());
    EXPECT_EQ(layer->pixels.mask(), prepared->pixels.mask());
    EXPECT_EQ(layer->shape, prepared->shape);
    EXPECT_TRUE(layer->rotated);

    auto once = prepared->Clone();
    once->Rotate(60);
    auto twice = prepared->Clone();
    twice->Rotate(30);
    twice->Rotate(30);
    EXPECT_EQ(twice->angle, 30);
    // Two bilinear passes over a smooth picture stay within a few levels of
    // one pass, away from the edges; the shapes differ at most along them.
    const PixelRect box = once->shape.boundingBox();
    EXPECT_LE(std::abs(box.width() - twice->shape.boundingBox().width()), 2);
    int compared = 0;
    for (int y = 0; y < once->Height(); ++y)
        for (int x = 0; x < once->Width(); ++x) {
            // Each pass mixes in the white around the content up to two
            // pixels deep (round() picks the nearer pixel, so the weight
            // can reach back), hence a margin of four.
            const bool inner = once->shape.contains(x - 4, y) && once->shape.contains(x + 4, y)
                && once->shape.contains(x, y - 4) && once->shape.contains(x, y + 4);
            if (!inner)
                continue;
            ++compared;
            ASSERT_TRUE(twice->shape.contains(x, y)) << x << "," << y;
            for (int c = 0; c < 3; ++c)
                ASSERT_LE(std::abs(ByteAt(once->pixels.image(), x, y, c) - ByteAt(twice->pixels.image(), x, y, c)), 4)
                    << x << "," << y;
        }
    EXPECT_GT(compared, 33 * 33 / 2);
    // And 60 really turned it: the top-left corner of the content moved.
    EXPECT_NE(once->shape, prepared->shape);
}
