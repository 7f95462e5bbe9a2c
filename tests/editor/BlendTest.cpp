#include "EditorTestUtil.h"
#include "editor/CLayer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace editor_test;

namespace {

// The blending formula written out per pixel in double precision:
// t = (1 - m/255)(1 - x); t = 0 keeps d, t = 1 takes s, otherwise
// round(t·s + (1 - t)·d), ties to even; with x = 0 the reduced form
// round((1 - m/255)·s + (m/255)·d).
uint8_t Reference(int s, int d, int m, double x)
{
    if (x == 0) {
        const double v = (1 - m / 255.0) * s + (m / 255.0) * d;
        return static_cast<uint8_t>(std::nearbyint(v));
    }
    const double t = (1 - m / 255.0) * (1 - x);
    if (t == 0)
        return static_cast<uint8_t>(d);
    if (t == 1)
        return static_cast<uint8_t>(s);
    return static_cast<uint8_t>(std::nearbyint(t * s + (1 - t) * d));
}

} // namespace

TEST(LayerBlend, MatchesThePerPixelFormulaOnRandomLayers)
{
    struct Case {
        int width, height, left, top;
        double transparency;
    };
    // Odd sizes exercise the row padding; x = 0.5 over an opaque pixel makes
    // exact halves, where ties go to the even value.
    const Case cases[] = {
        {13, 7, 0, 0, 0.0}, {13, 7, 3, 2, 0.5}, {31, 9, -4, -3, 0.3}, {5, 17, 20, 1, 0.0}, {1, 1, 2, 2, 0.75},
    };
    int ties = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.left << "," << c.top
                                        << " x=" << c.transparency);
        CLayer layer(c.top, c.height, c.width, c.left);
        Bitmap24 mask = Random(c.width, c.height, 7, true);
        // Some fully opaque and fully transparent pixels as well.
        for (int x = 0; x < c.width; x += 3)
            SetGrey(mask, x, 0, x % 2 ? 255 : 0);
        layer.pixels.Assign(Random(c.width, c.height, 99), mask);
        layer.transparency = c.transparency;
        const Bitmap24 picture = Random(23, 19, 5);
        Bitmap24 blended = picture;
        layer.BlendOnto(blended);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                for (int ch = 0; ch < 3; ++ch) {
                    const int lx = x - c.left;
                    const int ly = y - c.top;
                    const int d = ByteAt(picture, x, y, ch);
                    int expected = d;
                    if (lx >= 0 && ly >= 0 && lx < c.width && ly < c.height) {
                        const int s = ByteAt(layer.pixels.image(), lx, ly, ch);
                        const int m = ByteAt(mask, lx, ly);
                        expected = Reference(s, d, m, c.transparency);
                        const double exact = (1 - m / 255.0) * (1 - c.transparency) * s;
                        ties += c.transparency == 0.5 && m == 0 && (s + d) % 2 == 1 && exact > 0;
                    }
                    ASSERT_EQ(ByteAt(blended, x, y, ch), expected) << x << "," << y << " channel " << ch;
                }
    }
    EXPECT_GT(ties, 0);
}

TEST(LayerBlend, OnlyInsideTheShapeAndTheArea)
{
    CLayer layer(0, 4, 4, 0);
    layer.pixels.editImage().fill(0, 0, 0);
    layer.shape = Region(PixelRect{0, 0, 2, 4});
    Bitmap24 picture(6, 6);
    picture.fill(200, 200, 200);
    const Region area(PixelRect{1, 1, 6, 6});
    layer.BlendOnto(picture, &area);
    EXPECT_EQ(ByteAt(picture, 0, 0), 200); // outside the area
    EXPECT_EQ(ByteAt(picture, 1, 1), 0);
    EXPECT_EQ(ByteAt(picture, 2, 1), 200); // outside the shape
}
