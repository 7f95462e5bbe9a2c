/*
 * Drives the colour variation window with simulated mouse and key input on a flat grey picture and
 * checks its thumbnails, its factors and what it hands back to the viewer. The fixture joins a
 * fake viewer to the operations object, gives the window the viewer's picture and begins an
 * operation once the window is shown. Expected colours come from running the production blend and
 * contrast steps on one pixel, so the tests pin which factors are used, not the formulas. The step
 * percent is static state shared between tests, so the fixture sets it before and after each one.
 */
#include "core/Help.h"
#include "core/Tags.h"
#include "imaging/CLNegImage.h"
#include "imaging/ColourValue.h"
#include "imaging/NegImageFakes.h"
#include "imaging/RenderSteps.h"
#include "platform/ScriptedDialogs.h"
#include "viewer/TForm1.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using imaging_test::FakeViewer;

namespace {

// The colour in the middle of a thumbnail as shown, as red, green, blue.
QColor Shown(const QLabel* box)
{
    const QImage image = box->pixmap().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Carries the same rounding as the window's own blend. Bitmap24 keeps blue first, so the channels
// go in as blue, green, red and are read back in reverse.
QColor Blended(QColor in, const ColourFactors& factors)
{
    Bitmap24 b(1, 1);
    b.fill(static_cast<uint8_t>(in.blue()), static_cast<uint8_t>(in.green()), static_cast<uint8_t>(in.red()));
    BlendColourFactors(b, factors);
    return QColor(b.row(0)[2], b.row(0)[1], b.row(0)[0]);
}

// The window can free itself during a test, so it is held by a QPointer, which turns null when the
// object dies.
class ColourVariationWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ColourVariation::SetStepPercent(12); // as at program start
        neg.SetViewer(&viewer);
        Bitmap24 grey(300, 200);
        grey.fill(120, 120, 120);
        viewer.image.SetPicture(Picture(grey));
        // A contrast other than the default lets the Aplicar test see whether the render options
        // survive the new picture.
        viewer.image.SetOptions(BitmapOptions{.Contrast = 50});
        form = new TForm1(neg);
        form->SetPicture(viewer.image.picture());
        form->show();
        neg.BeginOperation(); // as the panel does after showing the window
    }
    void TearDown() override
    {
        // Deleting null does nothing, so this also suits tests in which a closing button has
        // already freed the window.
        delete form.data();
        ColourVariation::SetStepPercent(12);
    }

    void Click(QLabel* box) { QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center()); }
    // Clicks a closing button: the window hides and frees itself.
    void ClickAndClose(QAbstractButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(form && form->isVisible());
        // No event loop runs between test steps, so the pending deferred delete has to be
        // delivered by hand before the pointer can turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
    }

    platform::ScriptedDialogs dialogs;
    FakeViewer viewer;
    CLNegImage neg;
    QPointer<TForm1> form;
    const QColor grey{120, 120, 120};
};

} // namespace

TEST_F(ColourVariationWindowTest, OpensWithEveryControlAndNeutralPreviews)
{
    EXPECT_EQ(Tag(form), 3100);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Variação de cores"));
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    struct Named {
        const char* name;
        int tag;
        const char* text;
    } labels[] = {
        {"lbOriginal", 2, "Original"},   {"lbAtual", 3, "Atual"},          {"lbPorcentagem", 6, "Porcentagem"},
        {"lbVerde", 7, "mais verde"},    {"lbAmarelo", 8, "mais amarelo"}, {"lbCiano", 9, "mais ciano"},
        {"lbAtual2", 10, "imagem atual"}, {"lbVermelho", 11, "mais vermelho"}, {"lbAzul", 12, "mais azul"},
        {"lbMagenta", 13, "mais magenta"}, {"lbClaro", 14, "mais claro"}, {"lbAtual3", 15, "imagem atual"},
        {"lbEscuro", 16, "mais escuro"},
    };
    for (const Named& n : labels) {
        SCOPED_TRACE(n.name);
        auto* label = form->findChild<QLabel*>(n.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(Tag(label), n.tag);
        EXPECT_EQ(label->text(), QString::fromUtf8(n.text));
    }
    EXPECT_EQ(form->BitBtn1->text(), QStringLiteral("&Aplicar"));
    EXPECT_EQ(Tag(form->BitBtn1), 4);
    EXPECT_EQ(form->BitBtn2->text(), QStringLiteral("&Cancelar"));
    EXPECT_EQ(Tag(form->BitBtn2), 5);
    EXPECT_EQ(form->imgAtual1->toolTip(), QStringLiteral("Clique aqui para restaurar a imagem original"));
    EXPECT_EQ(form->trackPorcent->minimum(), 0);
    EXPECT_EQ(form->trackPorcent->maximum(), 1500);
    EXPECT_EQ(form->trackPorcent->tickInterval(), 300);
    // The bar counts hundredths of a percent, so 750 reads as 7.5 %. Opening the window does not
    // copy this position into the step, which stays at 12 %.
    EXPECT_EQ(form->trackPorcent->value(), 750);
    EXPECT_EQ(form->lbValor->text(), QStringLiteral("750"));

    // The original fills the 110 box with its longer side.
    EXPECT_EQ(form->imgOriginal->pixmap().width(), 110);
    // 200 * 110 / 300 = 73.3, cut to 73.
    EXPECT_EQ(form->imgOriginal->pixmap().height(), 73);
    EXPECT_EQ(form->imgAtual2->pixmap().width(), 110);
    EXPECT_EQ(form->imgBlue->pixmap().width(), 100); // variants in 100 boxes
    EXPECT_EQ(form->Factors(), ColourFactors{});
    // Plain grey is expected because the contrast of 50 sits in the image's options, not in the
    // picture given to the window.
    for (QLabel* current : {form->imgAtual1, form->imgAtual2, form->imgAtual3})
        EXPECT_EQ(Shown(current), grey);
    // Each colour shows one click from neutral, at the first-use 12 %.
    EXPECT_EQ(Shown(form->imgBlue), Blended(grey, ColourFactors{.blue = 1.12}));
    EXPECT_EQ(Shown(form->imgGreen), Blended(grey, ColourFactors{.green = 1.12}));
    EXPECT_EQ(Shown(form->imgPreto), Blended(grey, ColourFactors{.black = 1.12}));
}

TEST_F(ColourVariationWindowTest, ClicksMoveTheFactorsAndResetsStartOver)
{
    Click(form->imgBlue);
    EXPECT_DOUBLE_EQ(form->Factors().blue, 1.12); // the track bar shows 750, the step is still 12 %
    EXPECT_EQ(Shown(form->imgAtual2), Blended(grey, ColourFactors{.blue = 1.12}));
    // The variant thumbnails stay one click ahead of the current factors: blue is at 1.12, so its
    // thumbnail shows 1.2544.
    EXPECT_EQ(Shown(form->imgBlue), Blended(grey, ColourFactors{.blue = 1.12 * 1.12}));

    // Moving the bar sets the step: one page up from 750 is 1050, 10.5 %.
    QTest::keyClick(form->trackPorcent, Qt::Key_PageUp);
    EXPECT_EQ(form->lbValor->text(), QStringLiteral("1050"));
    EXPECT_DOUBLE_EQ(ColourVariation::StepPercent(), 10.5);
    Click(form->imgYellow); // takes back blue first
    // Blue and yellow are opposites. 1.12 / 1.105 is about 1.014, still above neutral, so nothing
    // is left over for yellow and it stays at 1.
    EXPECT_DOUBLE_EQ(form->Factors().blue, 1.12 / 1.105);
    EXPECT_EQ(form->Factors().yellow, 1);

    Click(form->imgAtual1); // carries a hint, but is not a reset
    EXPECT_NE(form->Factors(), ColourFactors{});
    Click(form->imgOriginal);
    EXPECT_EQ(form->Factors(), ColourFactors{});
    Click(form->imgRed);
    Click(form->imgAtual3);
    EXPECT_EQ(form->Factors(), ColourFactors{});
    EXPECT_EQ(Shown(form->imgAtual3), grey);
}

TEST_F(ColourVariationWindowTest, AplicarBlendsThePictureRecordsTheFactorsAndCloses)
{
    Click(form->imgBlue);
    Click(form->imgBlue);
    ClickAndClose(form->BitBtn1);
    const ColourFactors expected{.blue = 1.12 * 1.12};
    const QColor blended = Blended(grey, expected);
    const uint8_t* p = viewer.image.picture().bitmap().row(10);
    EXPECT_EQ(QColor(p[2], p[1], p[0]), blended);
    // The render options stay in force on the new picture.
    Bitmap24 rendered(1, 1);
    rendered.fill(static_cast<uint8_t>(blended.blue()), static_cast<uint8_t>(blended.green()),
                  static_cast<uint8_t>(blended.red()));
    ContrastStep(rendered, 50);
    // Contrast is applied on top of the blended picture at render time; had it been baked in as
    // well, it would count twice here.
    EXPECT_EQ(viewer.image.RenderBuffer().row(5)[0], rendered.row(0)[0]);
    EXPECT_DOUBLE_EQ(viewer.config.BlueFactor(), 1.12 * 1.12);
    // Applying records untouched colours as the neutral 1, not as the 0 of a config that has had
    // no factors recorded.
    EXPECT_EQ(viewer.config.RedFactor(), 1);
    EXPECT_EQ(viewer.config.BlackFactor(), 1);
}

TEST_F(ColourVariationWindowTest, CancelarChangesNothing)
{
    const Bitmap24 before = viewer.image.picture().bitmap();
    Click(form->imgRed);
    ClickAndClose(form->BitBtn2);
    EXPECT_EQ(viewer.image.picture().bitmap(), before);
    // 0 is the config's unrecorded state. A neutral 1 here would mean that Cancelar had written
    // the factors.
    EXPECT_EQ(viewer.config.RedFactor(), 0);
}

TEST_F(ColourVariationWindowTest, HelpOpensTopicFive)
{
    QTest::mouseClick(form->btnHelp, Qt::LeftButton);
    EXPECT_TRUE(CurrentHelpPage().endsWith(QStringLiteral("topic-5.html")));
}
