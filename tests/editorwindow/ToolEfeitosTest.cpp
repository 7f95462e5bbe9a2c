// The effects window: every step works on the editor's current layer as one
// undo step, through the same render routine the viewer uses.
#include "ToolTestArea.h"

#include "batch/CLMacro.h"
#include "core/TdtmPrincipal.h"
#include "editor/window/tools/LayerEffectsTarget.h"
#include "editor/window/tools/TfrmToolEfeitos.h"
#include "imaging/AdjustableImage.h"
#include "imaging/CLNegImage.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestHome.h"
#include "viewer/TfrEfeitos.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using tool_test::AreaWithLayers;

namespace {

// The window holds references to the area, the image and the macro object, so it is declared after
// them and is destroyed before them. As a struct it leaves Rendered public, which the plain test
// at the end of the file relies on.
struct EffectsFixture : ::testing::Test {
    std::unique_ptr<CLayerArea> area = AreaWithLayers({"topo", "fundo"});
    CLNegImage negImage;
    CLMacro macro;
    TfrmToolEfeitos window{*area, negImage, macro};

    // The picture the viewer's render routine makes of the pixels with the options.
    static Bitmap24 Rendered(const Bitmap24& pixels, const BitmapOptions& options)
    {
        // Expected pictures come from the same render code as the real ones. The tests therefore
        // prove which options a step uses and which pixels it starts from, not what the effect
        // looks like.
        AdjustableImage image{Picture(pixels)};
        image.SetOptions(options);
        return image.RenderBuffer();
    }
};

struct StepCase {
    const char* name;
    bool plus;
    BitmapOptions options; // what one step renders the layer with
};

// The pointer to member picks the one int option to change, and the others keep their defaults.
// GrayScale is not an int, so the black and white test sets it by hand.
BitmapOptions With(int BitmapOptions::*field, int value)
{
    BitmapOptions o;
    o.*field = value;
    return o;
}

} // namespace

// Showing the window is what turns editor mode on, and the mode is kept in the shared image object
// and not in the window. LeaveEditorMode is the way to turn it off again.
TEST_F(EffectsFixture, ShowsOnlyTheCommonAndScriptTabsAndTurnsEditorModeOnWhenShown)
{
    const QTabWidget* tabs = window.frameEfeitos->pgcAjustes;
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->widget(0), window.frameEfeitos->tbsComuns);
    EXPECT_EQ(tabs->widget(1), window.frameEfeitos->tbsScript);
    window.show();
    EXPECT_TRUE(negImage.EditorMode());
    window.LeaveEditorMode();
    EXPECT_FALSE(negImage.EditorMode());
}

TEST_F(EffectsFixture, EachStepChangesOnlyTheCurrentLayerAsOneUndoStepThatRestoresItExactly)
{
    // Brightness and contrast steps lie on both sides of 0, but the saturation results 280 and 240
    // lie 20 on either side of 260. A saturation of 0 would therefore not be neutral.
    const StepCase cases[] = {
        {"BRILHO", true, With(&BitmapOptions::Lightness, 20)},
        {"BRILHO", false, With(&BitmapOptions::Lightness, -20)},
        {"CONTRASTE", true, With(&BitmapOptions::Contrast, 25)},
        {"CONTRASTE", false, With(&BitmapOptions::Contrast, -25)},
        {"SATURACAO", true, With(&BitmapOptions::Saturation, 280)},
        {"SATURACAO", false, With(&BitmapOptions::Saturation, 240)},
        {"DESEMBACAR", true, With(&BitmapOptions::Sharpen, 1)},
        {"SUAVIZAR", true, With(&BitmapOptions::GaussianBlur, 1)},
        {"BORRAR", true, With(&BitmapOptions::Sponge, 1)},
        // Each step starts from neutral options: "-" of an option at its
        // lowest leaves the layer as it is (still one undo step).
        {"BORRAR", false, BitmapOptions{}},
    };
    QSignalSpy applied(&window, &TfrmToolEfeitos::effectStepApplied);
    for (const StepCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.plus ? " +" : " -"));
        // Clears the history, so that position 1 after the step counts this case alone.
        area->undo.Reset();
        const Bitmap24 before = area->currentLayer->pixels.image();
        // The mask and the other layer are copied too, because a step may change only the colours
        // of the current layer and must leave its mask as it was.
        const Bitmap24 mask = area->currentLayer->pixels.mask();
        const Bitmap24 other = area->layers[1]->pixels.image();

        window.ApplyEffectStep(QString::fromLatin1(c.name), c.plus);

        EXPECT_EQ(area->currentLayer->pixels.image(), Rendered(before, c.options));
        EXPECT_EQ(area->currentLayer->pixels.mask(), mask);
        EXPECT_EQ(area->layers[1]->pixels.image(), other);
        EXPECT_EQ(area->undo.position, 1);
        // An assertion that ends the test, since takeFirst below needs an entry. Taking it out
        // also empties the spy for the next case.
        ASSERT_FALSE(applied.isEmpty());
        const QList<QVariant> signal = applied.takeFirst();
        EXPECT_EQ(signal[0].toString(), QString::fromLatin1(c.name));
        EXPECT_EQ(signal[1].toString(), c.plus ? QStringLiteral("mais") : QStringLiteral("menos"));

        // The undo is both a check and the preparation of the next case, which starts again from
        // the untouched picture.
        area->Undo();
        EXPECT_EQ(area->currentLayer->pixels.image(), before);
    }
}

TEST_F(EffectsFixture, ButtonsRunTheStepsAndBlackAndWhiteIsReportedWithoutArgument)
{
    QSignalSpy applied(&window, &TfrmToolEfeitos::effectStepApplied);
    const Bitmap24 before = area->currentLayer->pixels.image();
    window.frameEfeitos->btnContrastPlus->click();
    EXPECT_EQ(area->currentLayer->pixels.image(), Rendered(before, With(&BitmapOptions::Contrast, 25)));

    // The second button works on the result of the first, so the grey picture must be computed
    // from the contrast result. Each click is its own undo step, which gives position 2.
    const Bitmap24 coloured = area->currentLayer->pixels.image();
    BitmapOptions grey;
    grey.GrayScale = true;
    window.frameEfeitos->btnGrayScale->click();
    EXPECT_EQ(area->currentLayer->pixels.image(), Rendered(coloured, grey));
    EXPECT_EQ(area->undo.position, 2);

    ASSERT_EQ(applied.count(), 2);
    EXPECT_EQ(applied[0], QList<QVariant>({QStringLiteral("CONTRASTE"), QStringLiteral("mais")}));
    // Black and white has no plus or minus direction, so its second argument is empty where the
    // other steps send "mais" or "menos".
    EXPECT_EQ(applied[1], QList<QVariant>({QStringLiteral("PRETOBRANCO"), QString()}));
}

TEST_F(EffectsFixture, UnknownStepAndEmptyLayerChangeNothing)
{
    QSignalSpy applied(&window, &TfrmToolEfeitos::effectStepApplied);
    // A name that is not a step must neither send the signal nor leave an undo step behind.
    window.ApplyEffectStep(QStringLiteral("NITIDEZ"), true);
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_EQ(area->undo.position, 0);

    area->AddEmptyLayer(QStringLiteral("vazia"));
    area->SelectLayer(0);
    // BRILHO is a valid step, so only the empty layer can be what stops it. No undo step may
    // appear that would restore nothing.
    window.ApplyEffectStep(QStringLiteral("BRILHO"), true);
    EXPECT_TRUE(area->currentLayer->IsEmpty());
    EXPECT_EQ(area->undo.position, 0);
}

// An operation that ends later (the colour-variation window) must not write
// into a layer that went away or took another size meanwhile.
TEST(LayerEffectsTarget, ResultReachesOnlyTheLayerItCameFromAtItsSize)
{
    auto area = AreaWithLayers({"a", "b"});
    LayerEffectsTarget target(*area);
    // The target hands out a work bitmap, and the layer gets its pixels only when LayerChanged is
    // called. The three rounds below change what happens between these two calls.
    Bitmap24* work = target.BeginLayerChange();
    ASSERT_NE(work, nullptr);
    work->fill(1, 2, 3);
    area->DeleteCurrentLayer();
    const Bitmap24 survivor = area->currentLayer->pixels.image();
    // The layer the work came from has been deleted by now. The result must be dropped and not
    // written into the layer that has become current.
    target.LayerChanged();
    EXPECT_EQ(area->currentLayer->pixels.image(), survivor);

    work = target.BeginLayerChange();
    ASSERT_NE(work, nullptr);
    *work = Bitmap24(3, 3);
    // Here the layer is still there, but the work bitmap is 3 by 3 and no longer fits it, so the
    // layer keeps its pixels.
    target.LayerChanged();
    EXPECT_EQ(area->currentLayer->pixels.image(), survivor);

    // The normal case comes last, which also shows that two dropped results don't stop the target
    // from delivering a later one.
    work = target.BeginLayerChange();
    work->fill(9, 9, 9);
    target.LayerChanged();
    EXPECT_EQ(area->currentLayer->pixels.image().row(6)[0], 9);
    EXPECT_TRUE(area->modified);
}

// A double click on an adjustment macro runs it on the current layer, even
// after the viewer had switched editor mode off.
TEST(ToolEfeitosScripts, DoubleClickedMacroRunsOnTheCurrentLayer)
{
    platform::ScriptedDialogs dialogs;
    TdtmPrincipal dataModule;
    // The macro is written before the window is shown, so that the list can find it. Its first
    // value, 20, is the brightness that the picture is expected to get below.
    testing_support::writeHomeFile(QStringLiteral("macros/claro"),
                                   "20\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n-\r\n-\r\n-\r\n-\r\n-\r\n-\r\n-\r\n-\r\n0\r\n0\r\n"
                                   "Mais claro\r\n");
    auto area = AreaWithLayers({"topo", "fundo"});
    CLNegImage negImage;
    CLMacro macro;
    macro.SetNegImage(&negImage);
    TfrmToolEfeitos window(*area, negImage, macro);
    window.show();
    window.frameEfeitos->pgcAjustes->setCurrentWidget(window.frameEfeitos->tbsScript);
    QListWidget* list = window.frameEfeitos->lstMacro;
    ASSERT_EQ(list->count(), 1);
    // Switched off after showing, since showing the window turns it on. The double click has to
    // bring the mode back by itself.
    negImage.SetEditorMode(false);

    const Bitmap24 before = area->currentLayer->pixels.image();
    list->setCurrentRow(0); // the double click's first press
    const QRect row = list->visualItemRect(list->item(0));
    // The event goes to the viewport because item rectangles are given in its coordinates and it
    // is the widget that receives the list's mouse events.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_TRUE(negImage.EditorMode());
    EXPECT_FALSE(dataModule.EditorMacroRun); // taken by the run
    EXPECT_EQ(area->currentLayer->pixels.image(), EffectsFixture::Rendered(before, With(&BitmapOptions::Lightness, 20)));
    EXPECT_EQ(area->undo.position, 1);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
}
