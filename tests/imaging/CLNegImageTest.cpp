/*
 * Runs the adjustment, resize, rotate, open and scan commands of CLNegImage against fake windows.
 * A setter limits its value and stores it in the options of the viewer's image, which renders them
 * from the unchanged picture; the viewer's config and the slider get the same value, and the
 * recorder gets a description. In editor mode the same setters change the layer's pixels instead.
 * The scatter effect draws from one program-wide random generator, so tests that compare scattered
 * pixels or seeds must set the seed first and account for each render that draws from it.
 */
#include "ImagingTestUtil.h"
#include "NegImageFakes.h"
#include "core/AppError.h"
#include "imaging/CLNegImage.h"
#include "imaging/ProgramRandom.h"
#include "imaging/RenderOptions.h"
#include "imaging/RenderSteps.h"
#include "imaging/TImageFunctions.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace imaging_test;

namespace {

// Connects a CLNegImage to a fake viewer, slider panel and recorder, with a 9×7 noise picture
// loaded. Editor and scanner stay unset; the tests that need them connect their own.
class NegImageTest : public testing::Test {
protected:
    void SetUp() override
    {
        neg.SetViewer(&viewer);
        neg.SetViewerSliders(&sliders);
        neg.SetRecorder(&recorder);
        viewer.image.SetPicture(Picture(Noise(9, 7)));
        // The generator outlives a single test, so without this the scatter results would depend
        // on which tests ran before. It comes last so that nothing in the setup can move the seed
        // afterwards.
        program_random::SetRandomSeed(0);
    }

    const BitmapOptions& options() { return viewer.image.Options(); }

    platform::ScriptedDialogs dialogs;
    FakeViewer viewer;
    FakeSliders sliders;
    FakeRecorder recorder;
    // Declared after the fakes and so destroyed before them, which keeps the pointers handed over
    // in SetUp valid for its whole life.
    CLNegImage neg;
};

} // namespace

TEST_F(NegImageTest, SettersClampAsDocumented)
{
    // Setter and option field are paired explicitly because their names cross: SetSmooth fills
    // GaussianBlur, while SetBlur fills Sponge.
    struct Case {
        const char* name;
        void (CLNegImage::*set)(int, bool);
        int value;
        int BitmapOptions::*field;
        int stored;
    } cases[] = {
        {"brightness high", &CLNegImage::SetBrightness, 201, &BitmapOptions::Lightness, 200},
        {"brightness low", &CLNegImage::SetBrightness, -201, &BitmapOptions::Lightness, -200},
        {"contrast 300", &CLNegImage::SetContrast, 300, &BitmapOptions::Contrast, 255},
        {"contrast 256", &CLNegImage::SetContrast, 256, &BitmapOptions::Contrast, 255},
        {"contrast -300", &CLNegImage::SetContrast, -300, &BitmapOptions::Contrast, -255},
        {"saturation high", &CLNegImage::SetSaturation, 1001, &BitmapOptions::Saturation, 1000},
        {"saturation low", &CLNegImage::SetSaturation, -7, &BitmapOptions::Saturation, 0},
        {"sharpen 6", &CLNegImage::SetSharpen, 6, &BitmapOptions::Sharpen, 5},
        {"smooth 6", &CLNegImage::SetSmooth, 6, &BitmapOptions::GaussianBlur, 5},
        {"smooth -1", &CLNegImage::SetSmooth, -1, &BitmapOptions::GaussianBlur, 0},
        {"blur 11", &CLNegImage::SetBlur, 11, &BitmapOptions::Sponge, 10},
        {"blur -3", &CLNegImage::SetBlur, -3, &BitmapOptions::Sponge, 0},
    };
    // The options carry over from row to row, and the flag true makes the value absolute. The
    // second row starts at 200 and still ends at -200; taken as a relative step it would give 200
    // - 201 = -1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (neg.*c.set)(c.value, true);
        EXPECT_EQ(options().*c.field, c.stored);
    }
}

TEST_F(NegImageTest, RelativeStepsAddUpStopAtTheLimitAndMirrorEverywhere)
{
    // The tenth step reaches 10 · 20 = 200, and the last two are held there.
    for (int i = 0; i < 12; ++i)
        neg.SetBrightness(20, false);
    EXPECT_EQ(options().Lightness, 200);
    EXPECT_EQ(sliders.position[OptionSlider::Bright], 200);
    EXPECT_EQ(viewer.config.Brightness(), 200);
    // The recorder gets each step as it was passed, including the two that no longer changed the
    // value, so twelve calls leave twelve entries.
    ASSERT_EQ(recorder.steps.size(), 12);
    EXPECT_EQ(recorder.steps.front(), QStringLiteral("Brilho 20"));
    EXPECT_EQ(recorder.steps.back(), QStringLiteral("Brilho 20"));

    // Saturation off (-1) plus 5 gives 4.
    neg.SetSaturation(5, false);
    EXPECT_EQ(options().Saturation, 4);
    EXPECT_EQ(viewer.config.Saturation(), 4);
    EXPECT_EQ(sliders.position[OptionSlider::Saturation], 4);

    neg.SetContrast(-25, false);
    neg.SetSharpen(1, false);
    neg.SetSmooth(2, false);
    neg.SetBlur(3, false);
    // The first 13 entries are the twelve brightness steps and the saturation step.
    EXPECT_EQ(recorder.steps.mid(13),
              (QStringList{"Contraste: -25", "Desembaçar: 1", "Suavizar: 2", "Borrar: 3"}));
    EXPECT_EQ(viewer.config.Contrast(), -25);
    EXPECT_EQ(viewer.config.Sharpen(), 1);
    EXPECT_EQ(viewer.config.Smooth(), 2);
    EXPECT_EQ(viewer.config.Blur(), 3);
    EXPECT_EQ(sliders.position[OptionSlider::Blur], 2);   // trBlur is smoothing
    EXPECT_EQ(sliders.position[OptionSlider::Sponge], 3); // trSponge is scatter
    // 12 brightness calls, 1 saturation call and 4 others make 17. The calls already at the limit
    // refresh the panel and notify the viewer too.
    EXPECT_EQ(sliders.refreshCalls, 17);
    EXPECT_EQ(viewer.changedCalls, std::vector<bool>(17, true));
}

TEST_F(NegImageTest, RenderFollowsTheFixedOrderAndIsNotCumulative)
{
    const Bitmap24 original = viewer.image.picture().bitmap();
    // Going to 100 and back to 0 must give the exact original. Channels cut off at 255 could not
    // be recovered by a second step on the rendered pixels, so each render has to start from the
    // picture.
    neg.SetBrightness(100, true);
    EXPECT_NE(viewer.image.RenderBuffer(), original);
    neg.SetBrightness(0, true);
    EXPECT_EQ(viewer.image.RenderBuffer(), original);
    EXPECT_EQ(viewer.image.picture().bitmap(), original);

    // The order the user touches the sliders in does not matter.
    neg.SetSharpen(2, true);
    neg.SetContrast(40, true);
    neg.SetSmooth(1, true);
    neg.SetSaturation(300, true);
    neg.SetBlur(2, true); // renders with the generator at seed 0
    neg.SetBrightness(-30, true);
    const uint32_t seedBeforeLast = [] {
        program_random::SetRandomSeed(0);
        program_random::Skip(2 * 3 * 9 * 7); // the sponge render, then the brightness one
        return program_random::Seed();
    }();
    EXPECT_EQ(seedBeforeLast, [] { return program_random::Seed(); }());

    Bitmap24 expected = original;
    program_random::SetRandomSeed(0);
    // Scatter takes three draws per pixel, 3 · 9 · 7 = 189 for one render. SetBlur used the first
    // 189 from seed 0, so the final brightness render starts after them, and the expected image
    // must do the same.
    program_random::Skip(3 * 9 * 7);
    // These steps run in exactly the reverse of the order in which the setters were called above,
    // so a render that followed the calls would give other pixels.
    LightnessStep(expected, -30);
    SpongeStep(expected, 2);
    SaturationStep(expected, 300);
    GaussianBlurStep(expected, 1);
    ContrastStep(expected, 40);
    SharpenStep(expected, 2);
    EXPECT_EQ(viewer.image.RenderBuffer(), expected);
}

TEST_F(NegImageTest, ResetOptionsRendersOnceButAdvancesTheGeneratorAsEveryChangeWould)
{
    neg.SetBlur(3, true);
    neg.SetBrightness(20, true);
    neg.SetContrast(10, true);
    // Brightness 0 and contrast 0 each re-render with the scatter still on;
    // the scatter change itself renders without it.
    program_random::SetRandomSeed(555);
    // Two renders with scatter at 189 draws each advance the generator by 378.
    program_random::Skip(2 * 3 * 9 * 7);
    const uint32_t expected = program_random::Seed();
    // Back to the same start, since working out the expected seed has already moved the generator.
    program_random::SetRandomSeed(555);
    int renders = 0;
    viewer.image.SetRenderedHandler([&] { ++renders; });
    neg.ResetOptions(viewer.image);
    // The single render and the seed check belong together: the changes are gathered into one
    // redraw, yet the generator must still move past the draws of the renders that were saved.
    // Otherwise later scatter results would differ.
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(program_random::Seed(), expected);
    EXPECT_TRUE(options().IsNeutral());
    EXPECT_EQ(viewer.image.RenderBuffer(), viewer.image.picture().bitmap());

    // The saturation slider rests at 260 although the neutral options have saturation switched
    // off, so slider position and option value differ here.
    const std::map<OptionSlider, int> start = {{OptionSlider::Bright, 0}, {OptionSlider::Contrast, 0},
                                               {OptionSlider::Saturation, 260}, {OptionSlider::Sharpen, 0},
                                               {OptionSlider::Sponge, 0}, {OptionSlider::Blur, 0}};
    EXPECT_EQ(sliders.position, start);
}

TEST_F(NegImageTest, GreyScaleBakesTheAdjustmentsAndTheResetKeepsThem)
{
    viewer.image.SetPicture(Picture(Flat(5, 3, {200, 100, 50})));
    neg.SetBrightness(40, true);
    EXPECT_TRUE(neg.ApplyGrayScale());
    EXPECT_EQ(recorder.steps.back(), QStringLiteral("Preto e branco"));
    EXPECT_TRUE(viewer.config.GrayScale());
    // The grey is now in the picture's own pixels, so the option is off again, while the config
    // still remembers that it was applied.
    EXPECT_FALSE(options().GrayScale);
    // Grey comes first in the render order, then the brightness.
    Bitmap24 grey = Flat(5, 3, {200, 100, 50});
    GrayStep(grey);
    LightnessStep(grey, 40);
    EXPECT_EQ(viewer.image.picture().bitmap(), grey);
    // A reset clears options, not pixels. The brightness of 40 was written into the picture
    // together with the grey and therefore survives.
    neg.ResetOptions(viewer.image);
    EXPECT_EQ(viewer.image.RenderBuffer(), grey);
}

TEST(NegImage, FitWithinOnlyShrinks)
{
    // The tighter side decides the scale: 1000 x 2000 in a box of 800 x 600 is bound by the
    // height, 600 / 2000 = 0.3, which gives 300 x 600.
    struct Case {
        int maxWidth, maxHeight, width, height, fittedWidth, fittedHeight;
    } cases[] = {
        {800, 600, 1600, 1200, 800, 600},
        {800, 600, 400, 300, 400, 300},
        {800, 600, 1000, 2000, 300, 600},
        {800, 600, 800, 600, 800, 600},
        {100, 100, 1000, 1, 100, 0}, // the other side rounds to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        int w = c.width, h = c.height;
        // Mind the order: the box is passed width first, the size to fit height first. Both sizes
        // are changed in place.
        CLNegImage::FitWithin(c.maxWidth, c.maxHeight, h, w);
        EXPECT_EQ(w, c.fittedWidth);
        EXPECT_EQ(h, c.fittedHeight);
    }
}

TEST_F(NegImageTest, ResizeShrinksTheRenderedImageAndResetsTheOptions)
{
    viewer.image.SetPicture(Picture(Flat(160, 120, {10, 20, 30})));
    neg.SetBrightness(100, true);
    // Taken from the rendered buffer before the resize. The same colour afterwards, with neutral
    // options, shows that the brightness went into the new picture's pixels and was not lost in
    // the reset.
    const Rgb brightened = PixelAt(viewer.image.RenderBuffer(), 0, 0);
    // Height comes first in the call, while the recorded text gives width x height.
    neg.ResizeImage(60, 80);
    EXPECT_EQ(recorder.steps.back(), QStringLiteral("Redimensinar: 80 x 60"));
    EXPECT_EQ(viewer.image.picture().width(), 80);
    EXPECT_EQ(viewer.image.picture().height(), 60);
    EXPECT_TRUE(options().IsNeutral());
    EXPECT_EQ(PixelAt(viewer.image.RenderBuffer(), 79, 59), brightened);
    EXPECT_EQ(viewer.config.Width(), 80);
    EXPECT_EQ(viewer.config.Height(), 60);
    EXPECT_EQ(viewer.resizedCalls, 1);
    EXPECT_EQ(sliders.position[OptionSlider::Saturation], 260);

    // A fitted side that rounds to 0 takes the displayed aspect ratio.
    viewer.image.SetPicture(Picture(Flat(1000, 1, {1, 2, 3})));
    // Fitting 1000 x 1 into 10 x 10 gives a height of 0.01, which rounds to 0. The display of 200
    // x 100 has a ratio of 2 to 1, so the height becomes 10 / 2 = 5.
    viewer.display = QSize(200, 100);
    neg.ResizeImage(10, 10);
    EXPECT_EQ(viewer.image.picture().width(), 10);
    EXPECT_EQ(viewer.image.picture().height(), 5);

    // A box that leaves no pixel keeps the picture.
    neg.ResizeImage(0, 0);
    EXPECT_EQ(viewer.image.picture().width(), 10);
}

TEST_F(NegImageTest, RotationTurnsThePictureAndKeepsTheOptions)
{
    Bitmap24 b(3, 2);
    SetPixelAt(b, 2, 0, {255, 0, 0});
    viewer.image.SetPicture(Picture(b));
    neg.SetBrightness(10, true);
    EXPECT_EQ(neg.RotateImage(90), 0);
    EXPECT_EQ(viewer.image.picture().width(), 2);
    EXPECT_EQ(viewer.image.picture().height(), 3);
    // The red pixel moves from the top right corner to the top left, so 90 means a
    // counter-clockwise turn. It is still pure red in the picture because the brightness stays an
    // option and is not written into the pixels.
    EXPECT_EQ(PixelAt(viewer.image.picture().bitmap(), 0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(options().Lightness, 10);
    EXPECT_EQ(viewer.image.RenderBuffer().width(), 2);

    QImage indexed(4, 3, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    indexed.fill(1);
    viewer.image.SetPicture(Picture::fromImage(indexed, 8));
    try {
        neg.RotateImage(270);
        // Reached only when no exception was thrown.
        ADD_FAILURE() << "an 8-bit picture was rotated";
    } catch (const AppError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Can Flip/Reverse only 24-bit bitmap"));
    }
    // The refusal must leave the picture as it was: a turn by 270 would have made it 3 wide
    // instead of 4.
    EXPECT_EQ(viewer.image.picture().bitsPerPixel(), 8);
    EXPECT_EQ(viewer.image.picture().width(), 4);
}

TEST_F(NegImageTest, BeginOperationWarnsAboutMissingOrUnsupportedFilesAndGoesOn)
{
    struct Case {
        QString fileName;
        bool panelShown;
        QString message; // empty: no message
    } cases[] = {
        {"  ", true, "Para aplicar efeito, é necessário antes abrir alguma imagem."},
        {"/p/a.png", true,
         "Efeitos não podem ser aplicados para imagens que não tenham extensão .jpg, .bmp, .gif. Salve a imagem "
         "neste formato e tente novamente."},
        {"/p/a.png", false, ""},
        {"/p/a.JPEG", true, ""},
        {"/p/a.Gif", true, ""},
    };
    // The warnings do not stop the setter, so the contrast is stored in each case. The extension
    // is compared without regard to case, a name of blanks counts as no file, and the .png warning
    // is left out while the panel is hidden.
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.fileName));
        dialogs.shown.clear();
        viewer.fileName = c.fileName;
        sliders.shown = c.panelShown;
        neg.SetContrast(5, true);
        EXPECT_EQ(dialogs.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(options().Contrast, 5);
        // Back to 0, so that finding 5 in the next case proves that its own call stored it.
        // Messages from this call are dropped by the clear at the top of the loop.
        neg.SetContrast(0, true);
    }
    // Without a description nothing is recorded.
    recorder.steps.clear();
    neg.BeginOperation();
    EXPECT_TRUE(recorder.steps.isEmpty());
    // With the recorder switched off, even a call that has a description leaves no entry.
    recorder.recording = false;
    neg.SetBrightness(20, false);
    EXPECT_TRUE(recorder.steps.isEmpty());
}

TEST_F(NegImageTest, EditorModeWorksOnTheLayerCumulativelyWithAnUndoStepEach)
{
    FakeEditor editor;
    FakeSliders editorSliders;
    editor.layer = Flat(4, 4, {100, 100, 100});
    neg.SetEditor(&editor);
    neg.SetEditorSliders(&editorSliders);
    neg.SetEditorMode(true);

    neg.SetBrightness(100, true);
    neg.SetBrightness(120, true);
    // The second step works on the result of the first, so both are applied in turn. In the
    // viewer, 120 would simply have replaced 100.
    Bitmap24 expected = Flat(4, 4, {100, 100, 100});
    LightnessStep(expected, 100);
    LightnessStep(expected, 120);
    EXPECT_EQ(editor.layer, expected);
    ASSERT_EQ(editor.undoSteps.size(), 2u);
    // An undo step holds the layer as it was before the change, so the first one is the untouched
    // grey.
    EXPECT_EQ(editor.undoSteps[0], Flat(4, 4, {100, 100, 100}));
    EXPECT_EQ(editor.redraws, 2);
    // The editor's own panel follows the value, and the viewer's panel must not move.
    EXPECT_EQ(editorSliders.position[OptionSlider::Bright], 120);
    EXPECT_TRUE(sliders.position.empty());
    // The viewer's state still records the value; its image is untouched.
    EXPECT_EQ(viewer.config.Brightness(), 120);
    EXPECT_TRUE(options().IsNeutral());
    EXPECT_TRUE(viewer.changedCalls.empty());

    // The fake keeps its bitmap even without a layer, so comparing it below shows that the setter
    // really left the pixels alone.
    editor.hasLayer = false;
    neg.SetContrast(50, true); // nothing to work on: nothing happens
    EXPECT_EQ(editor.layer, expected);
}

TEST_F(NegImageTest, OpenImageLoadsIntoTheViewerAndStartsAFreshState)
{
    const QString path = testing_support::home() + "shot.bmp";
    ASSERT_TRUE(TImageFunctions().SaveImageFile(Flat(6, 4, {1, 2, 3}), path, 90, TImageFunctions::SaveNotice::Quiet));
    viewer.config.SetFileName(QStringLiteral("/photos/previous.jpg"));
    viewer.config.SetBrightness(40);
    neg.OpenImage(path);
    EXPECT_EQ(viewer.zoom, 100);
    EXPECT_EQ(viewer.image.RenderBuffer(), Flat(6, 4, {1, 2, 3}));
    EXPECT_EQ(viewer.caption, QStringLiteral("/photos/previous.jpg"));
    EXPECT_EQ(viewer.config.FileName(), path);
    EXPECT_EQ(viewer.config.Zoom(), 100);
    // Opening a file starts the config afresh, so the 40 set for the previous picture must not
    // carry over.
    EXPECT_EQ(viewer.config.Brightness(), 0);

    // A file that cannot be loaded leaves the viewer empty; the picture opened before does not
    // stay on screen.
    neg.OpenImage(testing_support::home() + "missing.jpg");
    EXPECT_TRUE(viewer.image.picture().isNull());
    EXPECT_TRUE(viewer.image.RenderBuffer().isNull());
}

TEST_F(NegImageTest, NegativeStepsAreDescribedAsPassed)
{
    neg.SetBrightness(-20, false);
    neg.SetSaturation(240, true);
    // The sign is kept as passed. The brightness text has no colon while the saturation text has
    // one, and the comparison is exact.
    EXPECT_EQ(recorder.steps, (QStringList{"Brilho -20", "Saturação: 240"}));
}

TEST_F(NegImageTest, ScannerAcquisitionNeedsTheScannerAccess)
{
    neg.AcquireFromScanner();
    EXPECT_EQ(dialogs.messages(), QStringList{"SANE is not installed."});

    struct FakeScanner : NegImageScanner {
        int starts = 0;
        void StartAcquisition() override { ++starts; }
    } scanner;
    neg.SetScanner(&scanner);
    neg.AcquireFromScanner();
    EXPECT_EQ(scanner.starts, 1);
    // Still the one message from the first call: with a scanner connected the acquisition starts
    // without a notice.
    EXPECT_EQ(dialogs.messages().size(), 1);
}
