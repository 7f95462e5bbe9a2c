/*
 * Checks how colour casts are blended into a picture and how the factors behind them build up. A
 * factor of 1 leaves its colour out, and the part above 1 is the blend strength, so 1.04 blends at
 * 4 % and 2 floods. ColourVariation multiplies factors click by click, BlendColourFactors applies
 * them one colour after another, and CLNegImage takes directly entered ones, changes the viewer's
 * picture or the editor's layer and records them in the viewer's configuration. The click step is
 * shared by the whole program, so tests that change it use a fixture that puts it back.
 */
#include "ImagingTestUtil.h"
#include "NegImageFakes.h"
#include "imaging/CLNegImage.h"
#include "imaging/ColourCast.h"
#include "imaging/ColourValue.h"
#include "imaging/ColourVariation.h"
#include "imaging/RenderSteps.h"
#include "platform/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace imaging_test;

namespace {

// Restores the program-wide click step after each test.
class ColourVariationTest : public testing::Test {
protected:
    // TearDown runs even after a failed assertion, so a step of 7.5 cannot leak into a test that
    // expects the first click to give 1.12.
    void TearDown() override { ColourVariation::SetStepPercent(12); }
};

} // namespace

TEST(ColourCast, BlendTowardColourTruncatesEachPartAndFloodsAtOneHundred)
{
    struct Case {
        const char* name;
        Rgb in;
        uint32_t colour;
        int percent;
        Rgb out;
    } cases[] = {
        {"white toward blue at 4", {255, 255, 255}, MakeColour(0, 0, 255), 4, {244, 244, 254}},
        {"toward green at 50", {100, 101, 3}, MakeColour(0, 128, 0), 50, {50, 114, 1}},
        {"nothing at 0", {9, 8, 7}, MakeColour(255, 255, 255), 0, {9, 8, 7}},
        {"flood at 100", {9, 8, 7}, MakeColour(255, 0, 255), 100, {255, 0, 255}},
        {"flood above 100", {9, 8, 7}, MakeColour(255, 0, 0), 106, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap24 b = Flat(3, 2, c.in);
        BlendTowardColour(b, c.colour, c.percent);
        // The last pixel of the last row is read, so a loop that stops short would show.
        EXPECT_EQ(PixelAt(b, 2, 1), c.out);
    }
}

TEST(ColourCast, FactorsBlendInTheirFixedOrder)
{
    // Black first, then white: 100 -> 50 -> 25 + 127.
    Bitmap24 b = Flat(1, 1, {100, 100, 100});
    // The order is visible in the result: white before black would give 50 + 127 = 177 and then
    // 88, not 152.
    BlendColourFactors(b, /*blue*/ 1, /*yellow*/ 1, /*magenta*/ 1, /*green*/ 1, /*cyan*/ 1, /*red*/ 1, /*white*/ 1.5,
                       /*black*/ 1.5);
    EXPECT_EQ(PixelAt(b, 0, 0), (Rgb{152, 152, 152}));
    // 1.04 blends at 4 %; a factor of exactly 1 leaves its colour out.
    b = Flat(1, 1, {255, 255, 255});
    BlendColourFactors(b, ColourFactors{.blue = 1.04});
    EXPECT_EQ(PixelAt(b, 0, 0), (Rgb{244, 244, 254}));
}

TEST_F(ColourVariationTest, ClicksTakeBackTheOppositeBeforeAddingAColour)
{
    ColourVariation v;
    // Untouched track bar: the first click uses 12 %.
    v.Click(CastColour::Blue);
    EXPECT_DOUBLE_EQ(v.Factors().blue, 1.12);
    v.Reset();

    ColourVariation::SetStepPercent(7.5);
    for (int i = 0; i < 4; ++i)
        v.Click(CastColour::Blue);
    EXPECT_NEAR(v.Factors().blue, std::pow(1.075, 4), 1e-12);
    EXPECT_NEAR(v.Factors().blue, 1.3355, 1e-4);
    v.Click(CastColour::Yellow);
    // The yellow click only divides blue by 1.075, from 1.3355 to 1.2423. Yellow itself stays at 1
    // while there is blue left to take back.
    EXPECT_NEAR(v.Factors().blue, 1.2423, 1e-4);
    EXPECT_EQ(v.Factors().yellow, 1);

    // The previews show one more click without changing the factors.
    const ColourFactors before = v.Factors();
    EXPECT_NEAR(v.AfterClick(CastColour::Yellow).blue, std::pow(1.075, 2), 1e-12);
    EXPECT_EQ(v.Factors(), before);

    // Factors stay within 1..3.5.
    for (int i = 0; i < 40; ++i)
        v.Click(CastColour::Green);
    // Unlimited, 40 clicks would reach about 18. From 3.5 it takes 18 magenta clicks to bring
    // green back to 1, so the next 40 are more than enough.
    EXPECT_EQ(v.Factors().green, 3.5);
    for (int i = 0; i < 40; ++i)
        v.Click(CastColour::Magenta);
    EXPECT_EQ(v.Factors().green, 1);
}

TEST_F(ColourVariationTest, TenRedClicksFloodThePictureWithRed)
{
    ColourVariation::SetStepPercent(7.5);
    ColourVariation v;
    for (int i = 0; i < 10; ++i)
        v.Click(CastColour::Red);
    // 1.075 to the tenth power is about 2.06, a blend of 106 %, which counts as a flood. Nine
    // clicks would give only about 1.92 and leave traces of the noise.
    EXPECT_GT(v.Factors().red, 2);
    Bitmap24 b = Noise(5, 4);
    BlendColourFactors(b, v.Factors());
    EXPECT_EQ(b, Flat(5, 4, {255, 0, 0}));
}

TEST(ColourVariation, ThumbnailFillsTheBoxWithItsLongerSide)
{
    EXPECT_EQ(ColourVariation::Thumbnail(Flat(400, 300, {1, 2, 3})).width(), 110);
    EXPECT_EQ(ColourVariation::Thumbnail(Flat(400, 300, {1, 2, 3})).height(), 82); // 82.5 to even
    EXPECT_EQ(ColourVariation::Thumbnail(Flat(30, 60, {1, 2, 3})).width(), 55);
    EXPECT_EQ(ColourVariation::Thumbnail(Flat(30, 60, {1, 2, 3})).height(), 110);
    // Small pictures are enlarged to the box as well, not only large ones reduced.
    EXPECT_EQ(ColourVariation::Thumbnail(Flat(5, 5, {1, 2, 3})), Flat(110, 110, {1, 2, 3}));
}

TEST(ColourCast, DirectEntryLimitsTheFactorsAndRecordsAllEight)
{
    platform::ScriptedDialogs dialogs;
    FakeViewer viewer;
    CLNegImage neg;
    neg.SetViewer(&viewer);
    viewer.image.SetPicture(Picture(Flat(3, 3, {255, 255, 255})));
    viewer.image.SetOptions(BitmapOptions{.Lightness = -100});

    // The zeros are below the range and count as 1, so they neither change the picture nor reach
    // the configuration as 0.
    neg.ApplyColourFactors(/*blue*/ 1.04, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(PixelAt(viewer.image.picture().bitmap(), 1, 1), (Rgb{244, 244, 254}));
    // The render options stay in force on the new picture.
    Bitmap24 expected = Flat(3, 3, {244, 244, 254});
    // The stored picture holds only the cast. Lightness is applied on top when rendering, so the
    // expected buffer gets it as a separate step.
    LightnessStep(expected, -100);
    EXPECT_EQ(viewer.image.RenderBuffer(), expected);
    const CLImageConfig& c = viewer.config;
    EXPECT_EQ(c.BlueFactor(), 1.04);
    for (double f : {c.YellowFactor(), c.MagentaFactor(), c.GreenFactor(), c.CyanFactor(), c.RedFactor(),
                     c.WhiteFactor(), c.BlackFactor()})
        EXPECT_EQ(f, 1);
    // Above 2 the factor becomes 2: the picture floods with red.
    neg.ApplyColourFactors(1, 1, 1, 1, 1, /*red*/ 7, 1, 1);
    // Direct entry stops at 2, the full flood, whereas clicks may go on to 3.5.
    EXPECT_EQ(c.RedFactor(), 2);
    EXPECT_EQ(viewer.image.picture().bitmap(), Flat(3, 3, {255, 0, 0}));
    EXPECT_TRUE(viewer.changedCalls.empty()); // the direct entry does not mark the image
}

TEST(ColourCast, DirectEntryInEditorModeWritesTheLayerWithAnUndoStep)
{
    FakeViewer viewer;
    FakeEditor editor;
    CLNegImage neg;
    neg.SetViewer(&viewer);
    neg.SetEditor(&editor);
    neg.SetEditorMode(true);
    editor.layer = Flat(2, 2, {255, 255, 255});
    // The viewer is given no picture here: in editor mode the layer is the target, while the
    // factors are still recorded in the viewer's configuration.
    neg.ApplyColourFactors(1.04, 1, 1, 1, 1, 1, 1, 1);
    EXPECT_EQ(editor.layer, Flat(2, 2, {244, 244, 254}));
    EXPECT_EQ(editor.undoSteps.size(), 1u);
    EXPECT_EQ(editor.redraws, 1);
    EXPECT_EQ(viewer.config.BlueFactor(), 1.04);
}
