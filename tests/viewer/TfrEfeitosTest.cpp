// The adjustments panel: its controls and texts, each command calling the
// right operation with the right arguments, and sliders that mirror the
// render options.
#include "DisplayTestUtil.h"
#include "core/CLLang.h"
#include "core/Tags.h"
#include "core/TranslateForm.h"
#include "imaging/CLNegImage.h"
#include "imaging/ImagingTestUtil.h"
#include "imaging/NegImageFakes.h"
#include "platform/ScriptedDialogs.h"
#include "viewer/AdjustSlider.h"
#include "viewer/SwitchButton.h"
#include "viewer/TForm1.h"
#include "viewer/TfrEfeitos.h"
#include "viewer/TfrmAlterarTamanho.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using imaging_test::FakeViewer;
using imaging_test::Flat;
using imaging_test::PixelAt;
using imaging_test::Rgb;
using imaging_test::SetPixelAt;

namespace {

// Clicks travel from the panel through the operations object to the fake viewer's image and
// config, where the tests read the outcome. The panel is declared after both, so it is destroyed
// before the objects it points to.
class PanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        Bitmap24 picture = Flat(30, 20, {120, 90, 60});
        // One red corner on a flat picture makes a turn traceable and gives the grey scale test a
        // pixel whose channels differ.
        SetPixelAt(picture, 0, 0, {255, 0, 0});
        viewer.image.SetPicture(Picture(picture));
        neg.SetViewer(&viewer);
        panel.SetNegImage(&neg);
        panel.resize(900, 149);
    }

    const BitmapOptions& Options() const { return viewer.image.Options(); }

    // Every hook counts its calls in order.
    void RecordHooks()
    {
        // The inner lambda copies the name, because the parameter is gone by the time the hook
        // runs.
        auto record = [this](const QString& name) { return [this, name] { calls << name; }; };
        panel.Hooks.leaveRepairModes = record(QStringLiteral("leaveRepairModes"));
        panel.Hooks.zoomActual = record(QStringLiteral("zoomActual"));
        panel.Hooks.toggleCropMode = record(QStringLiteral("toggleCropMode"));
        panel.Hooks.paste = record(QStringLiteral("paste"));
        panel.Hooks.refreshFolder = record(QStringLiteral("refreshFolder"));
        panel.Hooks.sendEmail = record(QStringLiteral("sendEmail"));
        panel.Hooks.openClarivo = record(QStringLiteral("openClarivo"));
        panel.Hooks.openInEditor = record(QStringLiteral("openInEditor"));
        // The mode hooks log their argument too, so a test can tell switching on from switching
        // off.
        panel.Hooks.setRedEyeMode = [this](bool on) { calls << (on ? QStringLiteral("redEye 1") : QStringLiteral("redEye 0")); };
        panel.Hooks.setSpotMode = [this](bool on) { calls << (on ? QStringLiteral("spot 1") : QStringLiteral("spot 0")); };
    }

    platform::ScriptedDialogs dialogs;
    FakeViewer viewer;
    CLNegImage neg;
    TfrEfeitos panel;
    QStringList calls;
};

// Searching by a base class such as QAbstractButton finds push, tool and radio buttons alike. A
// missing name is reported but null is still returned, since ASSERT cannot be used in a function
// that returns a value; callers that read several properties check for null themselves.
template <class T>
T* Control(QWidget& panel, const char* name)
{
    T* found = panel.findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

TEST_F(PanelTest, HasEveryTabButtonAndSliderWithItsCaptionHintAndTag)
{
    const QTabWidget* tabs = panel.pgcAjustes;
    EXPECT_EQ(Tag(tabs), 100);
    const QStringList tabTexts = {QStringLiteral("Principal"), QStringLiteral("Ajustes comuns"), QStringLiteral("Scripts"),
                                  QStringLiteral("Redutor de olhos vermelhos"), QStringLiteral("Tirar manchas")};
    const char* tabNames[] = {"tbsPrincipal", "tbsComuns", "tbsScript", "tbsRedEyes", "tbsTiraManchas"};
    const int tabTags[] = {70, 80, 90, 113, 110};
    // Stops the test on a different count, because the loop below indexes arrays of exactly five
    // entries.
    ASSERT_EQ(tabs->count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tabs->tabText(i), tabTexts[i]);
        EXPECT_EQ(tabs->widget(i)->objectName(), QLatin1String(tabNames[i]));
        EXPECT_EQ(Tag(tabs->widget(i)), tabTags[i]);
    }

    struct Button {
        const char* name;
        int tag;
        const char* caption;
        const char* hint;
    };
    // A tag of 0 stands for no tag. Such controls are passed over by translation, so giving one a
    // tag also makes its text translatable.
    const Button buttons[] = {
        {"btnRotateLeft", 71, "Girar para esquerda", "Girar imagem para a esquerda"},
        {"btnRotateRight", 75, "Girar para direita", "Girar para a direita"},
        {"btnPaste", 72, "Colar", "Colar imagem da Área de Transferência (Clipboard)"},
        {"btnModoCorte", 76, "Delimitar", "Recortar uma parte da figura"},
        {"btnSendEmail", 73, "Enviar por e-mail", "Enviar por e-mail as imagens selecionadas"},
        {"btnPadrao", 77, "Restaurar original", "Cancela as alterações e abre a imagem original"},
        {"btnTamanho", 74, "Redimensionar", "Alterar as dimensões da imagem"},
        {"btnClarivo", 0, "Clarivo", "Abre um assistente para ajustar a foto atual"},
        {"btnLastAdjusts", 0, "Replicar ajustes",
         "Executa na imagem atual os mesmos ajustes efetuados na imagem anteriormente aberta"},
        {"btnVariation", 81, "Variação de cores", "Corrige problemas de imagens amareladas, avermelhadas, rosadas etc."},
        {"SpeedButton1", 0, "Editar", ""},
        {"btnGrayScale", 82, "Preto e branco", "Imagem em preto e branco"},
        {"btnASalvar", 0, "Gravar ajustes", ""},
        {"btnAExecutar", 0, "Executar", ""},
        {"btnAEditar", 0, "Editar", ""},
        {"btnAExcluir", 0, "Excluir", ""},
        {"btnALote", 0, "Cesta de fotos", ""},
        {"btnDesfazer", 103, "&Desfazer", ""},
        {"btnDesfazer2", 112, "&Desfazer", ""},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        auto* button = Control<QAbstractButton>(panel, b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(Tag(button), b.tag);
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint));
    }

    struct Label {
        const char* name;
        int tag;
        const char* caption;
    };
    // The two activation labels share tag 120 and therefore one translated text, while the two
    // cursor size labels have separate tags.
    const Label labels[] = {
        {"lbBrilho", 83, "Brilho"},          {"lbContraste", 84, "Contraste"}, {"lbDesembacar", 85, "Desembaçar"},
        {"lbSuavizar", 86, "Suavizar"},      {"lbSaturacao", 122, "Saturação"}, {"lbBorrar", 123, "Borrar"},
        {"lbIntensidade", 119, "Intensidade"}, {"lbAtivarOlhos", 120, "Ativar"}, {"lbAtivarManchas", 120, "Ativar"},
        {"lbTamanhoOlhos", 102, "Selecione o tamanho do Cursor"},
        {"lbTamanhoManchas", 111, "Selecione o tamanho do Cursor"},
        {"lbAjustesPredefinidos", 0, "Ajustes pré-definidos"}, {"lbDescricao", 0, "Descrição"},
    };
    for (const Label& l : labels) {
        SCOPED_TRACE(l.name);
        auto* label = Control<QLabel>(panel, l.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(Tag(label), l.tag);
        EXPECT_EQ(label->text(), QString::fromUtf8(l.caption));
    }
    EXPECT_EQ(Tag(Control<QWidget>(panel, "bvlOlhos")), 101);

    struct Slider {
        const char* name;
        int minimum, maximum, value, step;
    };
    // Saturation rests at 260, not at 0, and this is the position a reset returns to. The step
    // here is the slider's page step, which can differ from that of the plus and minus buttons:
    // contrast pages by 10 but its buttons move by 25.
    const Slider sliders[] = {
        {"trBright", -200, 200, 0, 20}, {"trContrast", -255, 255, 0, 10}, {"trSaturation", 0, 1000, 260, 10},
        {"trSharpen", 0, 5, 0, 1},      {"trBlur", 0, 5, 0, 1},           {"trSponge", 0, 10, 0, 1},
        {"trkRedEyeIntensidade", 0, 100, 90, 10},
    };
    for (const Slider& s : sliders) {
        SCOPED_TRACE(s.name);
        auto* slider = Control<QSlider>(panel, s.name);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->minimum(), s.minimum);
        EXPECT_EQ(slider->maximum(), s.maximum);
        EXPECT_EQ(slider->value(), s.value);
        EXPECT_EQ(slider->pageStep(), s.step);
    }
    EXPECT_EQ(panel.trkRedEyeIntensidade->tickInterval(), 10);
    EXPECT_TRUE(panel.mmoMacroDescricao->isReadOnly());
    EXPECT_NE(Control<QListWidget>(panel, "lstMacro"), nullptr);
    EXPECT_TRUE(panel.rdb3->isChecked());
    EXPECT_TRUE(panel.rbMancha3->isChecked());
    EXPECT_NE(Control<SwitchButton>(panel, "btnRedEyeAtivar"), nullptr);
    EXPECT_NE(Control<SwitchButton>(panel, "btnMachaAtivar"), nullptr);
}

TEST_F(PanelTest, IsTranslatedWithTheWindowBySectionAndTag)
{
    testing_support::writeHomeFile(QStringLiteral("config.ini"),
                                   "[SYS CONFIG]\r\nTEXT_PATH=<APP_PATH>/lang.ini\r\n");
    // The section is the one passed to TranslateComponents. A bare number is the caption for that
    // tag, and the h_ prefix marks its hint. Key 80 belongs to a tab page, so it changes the text
    // on the tab.
    testing_support::writeHomeFile(QStringLiteral("lang.ini"),
                                   "[100]\r\n71=Esquerda\r\nh_71=Gira a imagem\r\n83=Luz\r\n80=Comuns\r\n");
    TranslateComponents(QStringLiteral("100"), &panel);
    EXPECT_EQ(panel.btnRotateLeft->text(), QStringLiteral("Esquerda"));
    EXPECT_EQ(panel.btnRotateLeft->toolTip(), QStringLiteral("Gira a imagem"));
    EXPECT_EQ(panel.lbBrilho->text(), QStringLiteral("Luz"));
    EXPECT_EQ(panel.pgcAjustes->tabText(1), QStringLiteral("Comuns"));
    // Missing texts are written back with the panel's own.
    const QByteArray written = testing_support::readHomeFile(QStringLiteral("lang.ini"));
    EXPECT_TRUE(written.contains("82=Preto e branco"));
    // The searched text stops before the first accented letter, so the check does not depend on
    // the encoding in which the file is written.
    EXPECT_TRUE(written.contains("h_77=Cancela as altera"));
    // Controls without a Tag keep their texts.
    EXPECT_FALSE(written.contains("Clarivo"));
}

TEST_F(PanelTest, StepButtonsCallTheOptionSetters)
{
    struct Case {
        const char* button;
        BitmapOptions expected;
        OptionSlider slider;
        int position;
    };
    // Options not named in a case keep their defaults, so comparing the whole struct also proves
    // that a button touches no other option. Saturation starts from the resting 260, giving 280 or
    // 240, although the option itself is unset.
    const Case cases[] = {
        {"btnBrightPlus", {.Lightness = 20}, OptionSlider::Bright, 20},
        {"btnBrightMinus", {.Lightness = -20}, OptionSlider::Bright, -20},
        {"btnContrastPlus", {.Contrast = 25}, OptionSlider::Contrast, 25},
        {"btnContrastMinus", {.Contrast = -25}, OptionSlider::Contrast, -25},
        // From the slider's 260 with the option off: set absolutely.
        {"btnSaturationPlus", {.Saturation = 280}, OptionSlider::Saturation, 280},
        {"btnSaturationMinus", {.Saturation = 240}, OptionSlider::Saturation, 240},
        {"btnSharpenPlus", {.Sharpen = 1}, OptionSlider::Sharpen, 1},
        {"btnSharpenMinus", {}, OptionSlider::Sharpen, 0},
        {"btnBlurPlus", {.GaussianBlur = 1}, OptionSlider::Blur, 1},
        {"btnSpongePlus", {.Sponge = 1}, OptionSlider::Sponge, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        neg.ResetOptions(viewer.image);
        // Cleared after the reset, so that the count below covers the click alone.
        viewer.changedCalls.clear();
        Control<QToolButton>(panel, c.button)->click();
        EXPECT_EQ(Options(), c.expected);
        // Indexed by OptionSlider, so the order here has to follow the enum; a new enum value in
        // the middle would compare the wrong slider.
        const QSlider* sliders[] = {panel.trBright, panel.trContrast, panel.trSaturation,
                                    panel.trSharpen, panel.trBlur,     panel.trSponge};
        EXPECT_EQ(sliders[static_cast<int>(c.slider)]->value(), c.position);
        // One click gives exactly one notification, even for sharpen minus, which is already at
        // its minimum and leaves the options as they were.
        EXPECT_EQ(viewer.changedCalls, std::vector<bool>{true});
    }
    // Pressed three times, brightness records the value reached.
    neg.ResetOptions(viewer.image);
    for (int i = 0; i < 3; ++i)
        panel.btnBrightPlus->click();
    // 3 * 20 = 60: the config keeps the total, not the size of the last step.
    EXPECT_EQ(viewer.config.Brightness(), 60);
}

TEST_F(PanelTest, BrightnessMinusElevenTimesStopsAtMinus200)
{
    // Ten steps of 20 reach -200 and the eleventh would give -220. Slider and option must both
    // stop at the limit, or they would drift apart.
    for (int i = 0; i < 11; ++i)
        panel.btnBrightMinus->click();
    EXPECT_EQ(panel.trBright->value(), -200);
    EXPECT_EQ(Options().Lightness, -200);
}

TEST_F(PanelTest, ReleasingASliderAppliesItsPositionAbsolutely)
{
    // The slider must be on a visible page for the focus and key press further down to reach it.
    panel.show();
    panel.pgcAjustes->setCurrentWidget(panel.tbsComuns);
    panel.trContrast->setValue(100);
    EXPECT_EQ(Options().Contrast, 0);  // moving alone applies nothing
    // A release with no press before it does not drag the handle, so what gets applied is the 100
    // set above.
    QTest::mouseRelease(panel.trContrast, Qt::LeftButton, {}, panel.trContrast->rect().center());
    EXPECT_EQ(Options().Contrast, 100);

    panel.trSponge->setFocus();
    // An arrow key applies its step at once; keyboard users have no mouse release to trigger it.
    QTest::keyClick(panel.trSponge, Qt::Key_Right);
    EXPECT_EQ(Options().Sponge, 1);

    // The operations move the slider back to the clamped value, without a
    // second call.
    viewer.changedCalls.clear();
    // 300 lies beyond the limit, so both sides settle on 255. If the slider treated being moved by
    // the operation as user input, it would apply the value again and a second notification would
    // show up.
    neg.SetContrast(300, true);
    EXPECT_EQ(panel.trContrast->value(), 255);
    EXPECT_EQ(viewer.changedCalls.size(), 1u);

    auto positions = [this] {
        return std::vector<int>{panel.trBright->value(), panel.trContrast->value(), panel.trSaturation->value(),
                                panel.trSharpen->value(), panel.trBlur->value(),     panel.trSponge->value()};
    };
    neg.ResetOptions(viewer.image);
    EXPECT_EQ(positions(), (std::vector<int>{0, 0, 260, 0, 0, 0}));

    // The panel's own reset leaves the image's options alone.
    neg.SetBrightness(40, true);
    neg.SetSaturation(500, true);
    // Moves the handles alone. Until the next operation they no longer match the image, which
    // still has its brightness of 40 and saturation of 500.
    panel.ResetSliders();
    EXPECT_EQ(positions(), (std::vector<int>{0, 0, 260, 0, 0, 0}));
    EXPECT_EQ(Options().Lightness, 40);
    EXPECT_EQ(Options().Saturation, 500);
}

TEST_F(PanelTest, GreyScaleBakesTheAdjustmentsAndResetsTheSliders)
{
    // What the user sees with grey added to the brightness already set.
    AdjustableImage reference(viewer.image.picture());
    // Built before the clicks, because the grey scale command replaces the picture. The lightness
    // of 40 equals the two brightness clicks of 20 below.
    reference.SetOptions(BitmapOptions{.Lightness = 40, .GrayScale = true});

    panel.btnBrightPlus->click();
    panel.btnBrightPlus->click();
    panel.btnGrayScale->click();
    // The adjustments are now part of the pixels, so the options have to return to neutral; left
    // in place, they would be applied a second time on rendering.
    EXPECT_EQ(Options(), BitmapOptions{});
    EXPECT_EQ(panel.trBright->value(), 0);
    EXPECT_EQ(panel.trSaturation->value(), 260);
    EXPECT_TRUE(viewer.config.GrayScale());
    EXPECT_EQ(viewer.image.RenderBuffer(), reference.RenderBuffer());
    const Rgb corner = PixelAt(viewer.image.RenderBuffer(), 0, 0);
    // The corner was pure red, so equal channels show that the colour is really gone.
    EXPECT_EQ(corner.r, corner.g);
    EXPECT_EQ(corner.g, corner.b);
}

TEST_F(PanelTest, RotateLeavesTheRepairModesShows100PercentThenTurns)
{
    RecordHooks();
    panel.btnRotateLeft->click();
    // The order matters to this check: the repair modes are left first, then the zoom changes, and
    // the turn follows.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("leaveRepairModes"), QStringLiteral("zoomActual")}));
    // A quarter turn counter-clockwise: the top-left corner goes to the bottom-left.
    ASSERT_EQ(viewer.image.picture().width(), 20);
    ASSERT_EQ(viewer.image.picture().height(), 30);
    EXPECT_EQ(PixelAt(viewer.image.RenderBuffer(), 0, 29), (Rgb{255, 0, 0}));

    panel.btnRotateRight->click();
    // The opposite turn brings the red corner back to its starting place.
    EXPECT_EQ(PixelAt(viewer.image.RenderBuffer(), 0, 0), (Rgb{255, 0, 0}));

    // A picture that is not 24-bit stays as it was, silently.
    QImage indexed(8, 4, QImage::Format_Indexed8);
    // Index 0 needs an entry in the colour table before the image can be filled with it.
    indexed.setColorTable({qRgb(1, 2, 3)});
    indexed.fill(0);
    viewer.image.SetPicture(Picture::fromImage(indexed, 8));
    panel.btnRotateRight->click();
    // A turn would have made the 8 by 4 picture 4 wide.
    EXPECT_EQ(viewer.image.picture().width(), 8);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(PanelTest, ButtonsForOtherWindowsCallTheirHooks)
{
    RecordHooks();
    struct Case {
        const char* button;
        const char* hook;
    };
    // Choosing a brush size also switches its repair mode on, so the radio buttons expect the same
    // hook as the switches.
    const Case cases[] = {
        {"btnPaste", "paste"},           {"btnModoCorte", "toggleCropMode"}, {"btnSendEmail", "sendEmail"},
        {"btnClarivo", "openClarivo"},   {"SpeedButton1", "openInEditor"},   {"btnRedEyeAtivar", "redEye 1"},
        {"rdb2", "redEye 1"},            {"btnMachaAtivar", "spot 1"},       {"rbMancha4", "spot 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        calls.clear();
        Control<QAbstractButton>(panel, c.button)->click();
        // Comparing the whole list shows that the hook ran once and that no other hook ran with
        // it.
        EXPECT_EQ(calls, QStringList{QString::fromLatin1(c.hook)});
    }
    // A switch that is on turns its mode off.
    calls.clear();
    // The switch was turned on by its click in the loop and keeps that state itself, as the
    // recording hook changes nothing in the panel. This second click therefore asks for off.
    panel.btnRedEyeAtivar->click();
    EXPECT_EQ(calls, QStringList{QStringLiteral("redEye 0")});
    // Without hooks (the editor's copy) nothing happens.
    TfrEfeitos bare;
    bare.btnPaste->click();
    bare.btnRedEyeAtivar->click();
}

TEST_F(PanelTest, RestoreReopensTheFileAndKeepsItsName)
{
    RecordHooks();
    QString current = QStringLiteral("/photos/a.jpg");
    // The hooks capture this test's local variables by reference, so they must not be called after
    // the test body ends.
    panel.Hooks.currentImage = [&] { return current; };
    panel.Hooks.setCurrentImage = [&](const QString& path) {
        current = path;
        calls << QStringLiteral("set '%1'").arg(path);
    };
    panel.Hooks.openImageFile = [&](const QString& path, bool locate) {
        calls << QStringLiteral("open %1 %2").arg(path, locate ? QStringLiteral("1") : QStringLiteral("0"));
        viewer.config = CLImageConfig();  // opening gives a fresh state
        current = path;
    };
    panel.btnPadrao->click();
    // The current name is emptied before the file is opened, and the folder is refreshed last.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("set ''"), QStringLiteral("open /photos/a.jpg 0"),
                                  QStringLiteral("refreshFolder")}));
    // The opening hook replaced the config, so the name is there only because the panel wrote it
    // back after the opening.
    EXPECT_EQ(viewer.config.FileName(), QStringLiteral("/photos/a.jpg"));

    // Cancel in the question about unsaved changes: nothing opens, and the
    // changed image keeps its file.
    panel.Hooks.openImageFile = [&](const QString&, bool) {};
    panel.btnPadrao->click();
    // The panel had emptied the name before trying to open. As the hook left it empty, the panel
    // has to put the old path back.
    EXPECT_EQ(current, QStringLiteral("/photos/a.jpg"));
    EXPECT_EQ(viewer.config.FileName(), QStringLiteral("/photos/a.jpg"));
}

TEST_F(PanelTest, ResizeAsksForTheSizeAndReportsBadInput)
{
    QString shownHeight, shownWidth;
    QString typedHeight = QStringLiteral("10"), typedWidth = QStringLiteral("12");
    bool ok = true;
    // Height comes before width in both directions. The strings arrive holding the current size
    // and leave holding the typed one; returning false means cancelled.
    panel.Hooks.resizeDialog = [&](QString& height, QString& width) {
        shownHeight = height;
        shownWidth = width;
        height = typedHeight;
        width = typedWidth;
        return ok;
    };
    panel.btnTamanho->click();
    EXPECT_EQ(shownHeight, QStringLiteral("20"));
    EXPECT_EQ(shownWidth, QStringLiteral("30"));
    // The typed size is a box into which the picture is fitted with its proportions kept. Width 12
    // gives a height of 12 * 20 / 30 = 8, which fits into 10, whereas height 10 would need a width
    // of 15.
    EXPECT_EQ(viewer.image.picture().width(), 12);
    EXPECT_EQ(viewer.image.picture().height(), 8);
    EXPECT_TRUE(dialogs.shown.isEmpty());

    ok = false;
    panel.btnTamanho->click();
    EXPECT_EQ(viewer.image.picture().width(), 12);

    // Installed before the faulty input, so that the expected message can be looked up by section
    // and key.
    display_test::InstallLanguage();
    ok = true;
    typedWidth = QStringLiteral("doze");
    panel.btnTamanho->click();
    EXPECT_EQ(viewer.image.picture().width(), 12);
    // Stops here when no dialog was shown, because the next lines read the first entry.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, GetText(QStringLiteral("6000"), QStringLiteral("202")));
    EXPECT_EQ(dialogs.shown[0].icon, platform::BoxIcon::Error);
}

TEST_F(PanelTest, ResizeWithoutAHookShowsTheResizeDialog)
{
    QString offered;
    // The click below does not return until the dialog closes. The timer is therefore set
    // beforehand and fires inside the dialog's own event loop, where it fills in the fields and
    // confirms.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<TfrmAlterarTamanho*>(w); dialog && dialog->isVisible()) {
                offered = dialog->edtAltura->text() + QLatin1Char('x') + dialog->edtLargura->text();
                dialog->edtAltura->setText(QStringLiteral("4"));
                // Far too wide on purpose: height 4 is the tighter limit, so the width becomes 30
                // * 4 / 20 = 6.
                dialog->edtLargura->setText(QStringLiteral("300"));
                dialog->btnOk->click();
            }
    });
    panel.btnTamanho->click();
    EXPECT_EQ(offered, QStringLiteral("20x30"));
    EXPECT_EQ(viewer.image.picture().height(), 4);
    EXPECT_EQ(viewer.image.picture().width(), 6);
}

TEST_F(PanelTest, RepairTabsShowTheModesAndChooseTheBrush)
{
    display_test::InstallLanguage();
    panel.ShowRedEyeMode(true);
    EXPECT_TRUE(panel.btnRedEyeAtivar->isChecked());
    EXPECT_EQ(panel.lbAtivarOlhos->text(), GetText(QStringLiteral("6000"), QStringLiteral("132")));
    // Pins real wording, since the comparison above would also hold if both texts were empty.
    EXPECT_TRUE(panel.lbAtivarOlhos->text().startsWith(QStringLiteral("Ativado")));
    panel.ShowRedEyeMode(false);
    EXPECT_FALSE(panel.btnRedEyeAtivar->isChecked());
    EXPECT_EQ(panel.lbAtivarOlhos->text(), GetText(QStringLiteral("6000"), QStringLiteral("133")));
    panel.ShowSpotMode(true);
    EXPECT_EQ(panel.lbAtivarManchas->text(), GetText(QStringLiteral("6000"), QStringLiteral("134")));

    EXPECT_EQ(panel.RedEyeSize(), 3);
    // Size numbers map to diameters through a table, not a formula: 1 gives 7, 2 gives 9, 3 gives
    // 15 and 4 gives 25. Size 0 gives 0.
    EXPECT_EQ(TfrEfeitos::BrushDiameter(panel.RedEyeSize()), 15);
    panel.rdb1->click();
    EXPECT_EQ(TfrEfeitos::BrushDiameter(panel.RedEyeSize()), 7);
    panel.rbMancha4->click();
    EXPECT_EQ(TfrEfeitos::BrushDiameter(panel.SpotSize()), 25);
    EXPECT_EQ(TfrEfeitos::BrushDiameter(2), 9);
    EXPECT_EQ(TfrEfeitos::BrushDiameter(0), 0);

    // The threshold runs against the slider: 100 - 90 = 10 at the start and 100 - 70 = 30 after
    // the move. A higher intensity thus means a lower threshold.
    EXPECT_EQ(panel.RedEyeThreshold(), 10);
    panel.trkRedEyeIntensidade->setValue(70);
    EXPECT_EQ(panel.RedEyeThreshold(), 30);
}

TEST_F(PanelTest, UndoPutsBackTheStrokeOnlyWhileAModeIsOn)
{
    const Bitmap24 before = viewer.image.picture().bitmap();
    // The undo copy has to be taken before the pixel is painted. PictureChanged follows the direct
    // edit so that the render buffer can catch up with the picture.
    neg.SaveUndo(viewer.image.picture());
    SetPixelAt(viewer.image.picture().bitmap(), 5, 5, {0, 255, 0});
    viewer.image.PictureChanged();
    const Bitmap24 stroked = viewer.image.picture().bitmap();

    panel.btnDesfazer->click();
    // With no repair mode on, the undo button leaves the stroke alone even though an undo copy
    // exists.
    EXPECT_EQ(viewer.image.picture().bitmap(), stroked);

    panel.ShowSpotMode(true);
    panel.btnDesfazer2->click();
    EXPECT_EQ(viewer.image.picture().bitmap(), before);
    // No options are set, so the rendered image must equal the picture again; a stale buffer would
    // still show the stroke.
    EXPECT_EQ(viewer.image.RenderBuffer(), before);
}

// Each tab asks for its usual height, or for more when its controls need
// more to show whole (the repair tabs with the fonts of this system).
TEST_F(PanelTest, TabsAskForTheirHeights)
{
    QSignalSpy heights(&panel, &TfrEfeitos::heightWanted);
    // Tab 0 is current at the start and choosing it again would emit nothing, so it comes last.
    // Each pass is then a real change of tab.
    for (int i : {1, 2, 3, 4, 0}) {
        SCOPED_TRACE(i);
        panel.pgcAjustes->setCurrentIndex(i);
        ASSERT_EQ(heights.size(), 1);
        // Taking the entry out empties the spy, so the next pass can again expect exactly one
        // signal.
        const int wanted = heights.takeFirst().at(0).toInt();
        const int needed =
            panel.pgcAjustes->tabBar()->sizeHint().height() + panel.pgcAjustes->widget(i)->minimumSizeHint().height();
        EXPECT_GE(wanted, TfrEfeitos::TabHeight(i));
        EXPECT_GE(wanted, needed);
        // The upper bound keeps a tab from asking for much more than it needs: at most its usual
        // height, or 8 pixels above what its controls require.
        EXPECT_LE(wanted, std::max(TfrEfeitos::TabHeight(i), needed + 8));
    }
    EXPECT_EQ(TfrEfeitos::TabHeight(1), 149);
    EXPECT_EQ(TfrEfeitos::TabHeight(3), 95);
    EXPECT_EQ(TfrEfeitos::TabHeight(0), 79);
}

TEST_F(PanelTest, ColourVariationOpensItsWindowOnTheCurrentPicture)
{
    viewer.changedCalls.clear();
    panel.btnVariation->click();
    TForm1* form = nullptr;
    // The panel creates the window itself and returns no pointer, so it is looked up among the
    // application's top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TForm1*>(w))
            form = f;
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(viewer.changedCalls, std::vector<bool>{true});
    // The window frees itself when closed by its buttons, which does not happen here. It has to go
    // before the fixture's operations object, which it works on.
    delete form;
}

TEST_F(PanelTest, LooksFinishedOnEveryTab)
{
    panel.show();
    // Visibility and positions are read below, so the panel has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    for (int i = 0; i < panel.pgcAjustes->count(); ++i) {
        panel.pgcAjustes->setCurrentIndex(i);
        panel.resize(980, TfrEfeitos::TabHeight(i));
        // Lets the new tab and size take effect before positions are measured; otherwise the old
        // layout would be checked.
        QApplication::processEvents();
        // Every control of the tab fits inside the panel's height.
        const QWidget* page = panel.pgcAjustes->widget(i);
        for (const QWidget* child : page->findChildren<QWidget*>()) {
            // Controls on screen with an object name are checked; unnamed helper widgets inside
            // them are passed over.
            if (!child->isVisible() || child->objectName().isEmpty())
                continue;
            // A child's position is relative to its direct parent, so it is converted to panel
            // coordinates before being compared with the panel's height.
            const QRect inPanel(child->mapTo(&panel, QPoint(0, 0)), child->size());
            EXPECT_LE(inPanel.bottom(), panel.height()) << child->objectName().toStdString();
        }
        display_test::SaveScreenshot(panel.grab().toImage(), QStringLiteral("panel-tab%1").arg(i));
    }
}
