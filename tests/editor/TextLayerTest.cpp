/*
 * Checks that a text layer's size, glyph shape, image and mask agree with each other, and that
 * colour or stretching does not disturb them. Each test builds its layers with TestFont, so text
 * and colour are the only inputs that differ. Sizes are compared between layers rather than with
 * fixed numbers, because the system font varies from machine to machine.
 */
#include "EditorTestUtil.h"
#include "editor/CTextLayer.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

using namespace editor_test;

namespace {

LayerFont TestFont(uint32_t colour = 0x000000FF)
{
    LayerFont font;
    font.faceName = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    font.size = 20;
    font.colour = colour;
    return font;
}

} // namespace

TEST(TextLayer, RendersLinesAsShapeWithOpaqueMask)
{
    const CTextLayer one(QStringLiteral("abcdef"), TestFont());
    const CTextLayer two(QStringLiteral("ab\nabcdef"), TestFont());
    ASSERT_FALSE(one.IsEmpty());
    EXPECT_EQ(two.Width(), one.Width()); // as wide as the widest line
    EXPECT_EQ(two.Height(), 2 * one.Height());
    EXPECT_FALSE(two.shape.isEmpty());
    bool sawRed = false;
    for (int y = 0; y < two.Height(); ++y)
        for (int x = 0; x < two.Width(); ++x) {
            const bool inShape = two.shape.contains(x, y);
            // The mask is 0 on glyph pixels and 255 elsewhere. ASSERT stops at the first wrong
            // pixel instead of reporting thousands.
            ASSERT_EQ(ByteAt(two.pixels.mask(), x, y), inShape ? 0 : 255) << x << "," << y;
            if (!inShape) {
                ASSERT_EQ(ColourAt(two.pixels.image(), x, y), 0x00FFFFFFu);
            }
            sawRed |= ColourAt(two.pixels.image(), x, y) == 0x000000FF;
        }
    EXPECT_TRUE(sawRed);
}

TEST(TextLayer, WhiteTextStillHasItsShape)
{
    const CTextLayer layer(QStringLiteral("Olá"), TestFont(0x00FFFFFF));
    // White is also the background colour of the image, so the shape cannot come from comparing
    // pixels with the background.
    EXPECT_FALSE(layer.shape.isEmpty());
}

TEST(TextLayer, ResizeMovesButKeepsTheFontSize)
{
    CTextLayer layer(QStringLiteral("Texto"), TestFont());
    const int width = layer.Width();
    const int height = layer.Height();
    const Bitmap24 image = layer.pixels.image();
    // Only the left and top of the tripled rectangle take effect; width and height stay those of
    // the rendered text.
    layer.ResizeTo({40, 30, 40 + 3 * width, 30 + 3 * height}, 2);
    EXPECT_EQ(layer.BoundsOnCanvas(), (PixelRect{40, 30, 40 + width, 30 + height}));
    EXPECT_EQ(layer.pixels.image(), image);
    EXPECT_EQ(layer.font.size, 20);

    const auto copy = layer.Clone();
    auto* text = dynamic_cast<CTextLayer*>(copy.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, layer.text);
    EXPECT_EQ(text->id, layer.id);
    EXPECT_EQ(text->BoundsOnCanvas(), layer.BoundsOnCanvas());
}
