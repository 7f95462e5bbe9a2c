// The photo-doctor assistant.
#include "batch/MacroTestSupport.h"

#include "batch/CLMacro.h"
#include "core/AppError.h"
#include "core/ImageControl.h"
#include "core/Tags.h"
#include "platform/ScriptedDialogs.h"
#include "viewer/ClarivoHost.h"
#include "viewer/ClarivoRecipes.h"
#include "viewer/TfrmClarivo.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace macro_test;
using testing_support::home;

namespace {

// The viewer with the commands the assistant runs, counted.
class FakeClarivoViewer : public FakeViewerT<ClarivoHost> {
public:
    using FakeViewerT::FakeViewerT;
    // Commands in the order they ran, one word each, so a test can check order, number and absence
    // in one comparison.
    QStringList calls;
    // Lets a test act inside the save, for instance throw from it; when empty, the save is only
    // recorded.
    std::function<void()> onSaveAs;
    void ShowPrior() override { calls << QStringLiteral("prior"); }
    void ShowNext() override { calls << QStringLiteral("next"); }
    void RotateLeft() override { calls << QStringLiteral("left"); }
    void RotateRight() override { calls << QStringLiteral("right"); }
    void RestoreOriginal() override { calls << QStringLiteral("restore"); }
    void SaveAs() override
    {
        calls << QStringLiteral("save");
        if (onSaveAs)
            onSaveAs();
    }
    int SaturationSlider() const override { return sliders.at(OptionSlider::Saturation); }
    void AdjustLayoutOn() override { calls << QStringLiteral("layout"); }
    // The height goes into the recorded text, so comparing the calls checks the value as well.
    void SetAdjustmentsHeight(int height) override { calls << QStringLiteral("height %1").arg(height); }
    void ShowViewer() override { calls << QStringLiteral("viewer"); }
};

// Joins the assistant to a real macro engine and negative image but a fake viewer. The window is
// not made here: each test calls Window() when its viewer state is ready.
class Clarivo : public ::testing::Test {
protected:
    Clarivo()
    {
        UsePortugueseTexts();
        macro.SetNegImage(&neg);
        macro.SetHost(&viewer);
        const QString path = home() + QStringLiteral("flat.bmp");
        // A BMP keeps the exact pixels, so the tests can compare blended bitmaps for equality
        // instead of allowing for compression loss.
        TImageFunctions().SaveImageFile(imaging_test::Flat(8, 6, {120, 100, 80}), path, 90);
        viewer.OpenImageFile(path, false);
    }
    // Deleting is harmless when a test made no window or has already deleted it, because the
    // QPointer is then null.
    ~Clarivo() override { delete window; }
    // Makes a new window on every call and overwrites the pointer, so a test that calls it in a
    // loop deletes the previous window first. The clock is fixed at 9:30 before the window is
    // shown, which makes the greeting the morning one at any hour.
    TfrmClarivo& Window()
    {
        window = new TfrmClarivo(neg, macro, viewer);
        window->Clock = [] { return QTime(9, 30); };
        window->show();
        return *window;
    }
    // Looks the button up by name in the current window, so Window() must have been called before.
    void Press(const char* button) { window->FaultButton(QString::fromLatin1(button))->click(); }

    platform::ScriptedDialogs dialogs;
    // Declared before the viewer, whose initialiser takes it, and destroyed after both the viewer
    // and the macro that refer to it.
    CLNegImage neg;
    FakeClarivoViewer viewer{neg};
    CLMacro macro;
    QPointer<TfrmClarivo> window;
};

} // namespace

TEST(ClarivoGreeting, ChangesAfterNoonAndAfterSixPm)
{
    // The full hour still belongs to the earlier greeting: 12:00 is morning and 12:01 afternoon,
    // 18:00 afternoon and 18:01 evening.
    const std::pair<QTime, const char*> cases[] = {
        {QTime(0, 0), "Bom dia,"},    {QTime(11, 59), "Bom dia,"},   {QTime(12, 0), "Bom dia,"},
        {QTime(12, 1), "Boa tarde,"}, {QTime(18, 0), "Boa tarde,"},  {QTime(18, 1), "Boa noite,"},
        {QTime(19, 0), "Boa noite,"}, {QTime(23, 59), "Boa noite,"},
    };
    for (const auto& [time, text] : cases)
        EXPECT_EQ(TfrmClarivo::Greeting(time), QString::fromUtf8(text)) << time.toString().toStdString();
}

TEST_F(Clarivo, OpensWithTheGreetingBothImagesAndTheReplayHidden)
{
    TfrmClarivo& w = Window();
    EXPECT_EQ(Tag(&w), 3500);
    EXPECT_EQ(Tag(w.btnFechar), 8);
    EXPECT_EQ(Tag(w.btnPrior), 61);
    EXPECT_EQ(Tag(w.btnNext), 62);
    EXPECT_EQ(Tag(w.btnPadrao), 77);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.lbBomdia->text(), QStringLiteral("Bom dia,"));
    EXPECT_EQ(w.pgcImagens->tabText(w.pgcImagens->currentIndex()), QStringLiteral("Depois"));
    EXPECT_EQ(w.imageAntes->Picture().size(), QSize(8, 6));
    EXPECT_EQ(w.image->Picture().size(), QSize(8, 6));
    // The replay panel waits until the user moves to another image.
    EXPECT_TRUE(w.pnReplicar->isHidden());
    // Ties the recipe table to the form: each entry must name an existing button, and that button
    // must carry the entry's caption.
    for (const ClarivoRecipe& r : ClarivoRecipes())
        EXPECT_EQ(w.FaultButton(QString::fromLatin1(r.button))->text(), QString::fromUtf8(r.caption));
}

TEST_F(Clarivo, DarkTwiceAddsUpBrightnessContrastAndSaturationAndBlendsTwiceTowardWhite)
{
    Window();
    const Bitmap24 before = viewer.image.picture().bitmap();
    Press("BitBtn2");
    Press("BitBtn2");
    // The slider values add up over the two presses: 25 + 25 = 50 for brightness and 16 + 16 = 32
    // for contrast.
    EXPECT_EQ(viewer.config.Brightness(), 50);
    EXPECT_EQ(viewer.config.Contrast(), 32);
    EXPECT_EQ(viewer.config.Saturation(), 220);
    // The white factor is recorded, not added up: it stays at 1.07 after two presses, although the
    // pixels have been blended by 7 % twice.
    EXPECT_DOUBLE_EQ(viewer.config.WhiteFactor(), 1.07);
    Bitmap24 expected = before;
    BlendTowardColour(expected, 0x00FFFFFF, 7);
    BlendTowardColour(expected, 0x00FFFFFF, 7);
    // Only the blends change the stored picture. Brightness, contrast and saturation show in the
    // render buffer alone, and that is what the window's second image displays.
    EXPECT_EQ(viewer.image.picture().bitmap(), expected);
    EXPECT_EQ(window->image->Picture(), viewer.image.RenderBuffer().toQImage());
    EXPECT_NE(window->imageAntes->Picture(), window->image->Picture());
}

TEST_F(Clarivo, RecipesRunTheirStepsFromAFreshImage)
{
    const struct {
        const char* button;
        int brightness, contrast, saturation, sharpen;
        double white;
    } cases[] = {
        {"BitBtn10", 30, 25, 245, 1, 1.05},
        {"BitBtn3", -20, -5, 265, 0, 0},
        {"BitBtn4", 5, 10, 295, 0, 0},
        {"BitBtn5", 0, 0, 240, 0, 0},
    };
    Window();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case needs a clean start: the file is opened again because a blend alters the
        // pixels, and the options are reset because further presses add to brightness, contrast
        // and saturation.
        viewer.current.clear();
        viewer.OpenImageFile(home() + QStringLiteral("flat.bmp"), false);
        neg.ResetOptions(viewer.image);
        Press(c.button);
        EXPECT_EQ(viewer.config.Brightness(), c.brightness);
        EXPECT_EQ(viewer.config.Contrast(), c.contrast);
        EXPECT_EQ(viewer.config.Saturation(), c.saturation);
        EXPECT_EQ(viewer.config.Sharpen(), c.sharpen);
        // A white of 0 belongs to the recipes that blend nothing: the reset leaves the factor at 0
        // and no blend writes it. A blend with no effect would be recorded as 1.
        EXPECT_DOUBLE_EQ(viewer.config.WhiteFactor(), c.white);
    }
}

TEST_F(Clarivo, ColourCastRecipesRecordTheirFactorAboveWhatWasBlended)
{
    using Getter = double (CLImageConfig::*)() const;
    // Pairs each button with the factor it must raise. The blend uses the colour opposite the
    // cast: the button for a yellowish picture, BitBtn7, raises blue, and the one for a bluish
    // picture, BitBtn9, raises yellow.
    const struct {
        const char* button;
        Getter factor;
        CastColour colour;
    } cases[] = {
        {"BitBtn6", &CLImageConfig::GreenFactor, CastColour::Green},
        {"BitBtn8", &CLImageConfig::MagentaFactor, CastColour::Magenta},
        {"BitBtn7", &CLImageConfig::BlueFactor, CastColour::Blue},
        {"BitBtn9", &CLImageConfig::YellowFactor, CastColour::Yellow},
        {"BitBtn1", &CLImageConfig::CyanFactor, CastColour::Cyan},
        {"BitBtn12", &CLImageConfig::RedFactor, CastColour::Red},
    };
    // Six colours and black; with white, which has its own check, these are the eight factors a
    // blend writes.
    const Getter all[] = {&CLImageConfig::GreenFactor, &CLImageConfig::MagentaFactor, &CLImageConfig::BlueFactor,
                          &CLImageConfig::YellowFactor, &CLImageConfig::CyanFactor, &CLImageConfig::RedFactor,
                          &CLImageConfig::BlackFactor};
    Window();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        viewer.current.clear();
        viewer.OpenImageFile(home() + QStringLiteral("flat.bmp"), false);
        // Taken from the freshly opened picture before the press, then blended separately to give
        // the expected pixels.
        Bitmap24 expected = viewer.image.picture().bitmap();
        ColourFactors blended;
        blended[c.colour] = 1.04;
        blended.white = 1.02;
        BlendColourFactors(expected, blended);
        Press(c.button);
        EXPECT_EQ(viewer.image.picture().bitmap(), expected); // blended at 4 % and 2 %
        // The recorded excess is twice the blended one: 1.04 is recorded as 1.08, and white 1.02
        // as 1.04. The other factors are written as 1.0, the neutral value.
        for (Getter g : all)
            EXPECT_DOUBLE_EQ((viewer.config.*g)(), g == c.factor ? 1.08 : 1.0);
        EXPECT_DOUBLE_EQ(viewer.config.WhiteFactor(), 1.04);
        // Contrast is 5 in each case although the options are not reset explicitly: opening the
        // file again starts them over, otherwise it would grow by 5 per case.
        EXPECT_EQ(viewer.config.Contrast(), 5);
    }
    // "Está amarelada" then "Está azulada": the second blend rewrites all eight.
    viewer.current.clear();
    viewer.OpenImageFile(home() + QStringLiteral("flat.bmp"), false);
    // Two presses on one image separate the two kinds of value: the second blend puts blue back to
    // 1 and leaves white at 1.04, while contrast adds up to 5 + 5 = 10.
    Press("BitBtn7");
    Press("BitBtn9");
    EXPECT_DOUBLE_EQ(viewer.config.YellowFactor(), 1.08);
    EXPECT_DOUBLE_EQ(viewer.config.WhiteFactor(), 1.04);
    EXPECT_DOUBLE_EQ(viewer.config.BlueFactor(), 1);
    EXPECT_EQ(viewer.config.Contrast(), 10);
}

TEST_F(Clarivo, ReplayOfThePreviousAdjustmentsAppearsOnlyAfterMovingToAnotherImage)
{
    TfrmClarivo& w = Window();
    // Rotating and restoring stay on the same image, so the replay panel must remain hidden after
    // all three.
    w.btnLeft->click();
    w.btnRight->click();
    w.btnPadrao->click();
    EXPECT_TRUE(w.pnReplicar->isHidden());
    w.btnNext->click();
    EXPECT_FALSE(w.pnReplicar->isHidden());
    // Hidden by hand so that the step back has to show the panel by itself.
    w.pnReplicar->hide();
    w.btnPrior->click();
    EXPECT_FALSE(w.pnReplicar->isHidden());
    EXPECT_EQ(viewer.calls, (QStringList{"left", "right", "restore", "next", "prior"}));

    // The lastAdjusts macro does not exist yet, so the click only gives a message. Once the file
    // is written, the same button applies it, and its value at index 0 becomes brightness 60.
    w.BitBtn13->click();
    EXPECT_EQ(dialogs.messages(), QStringList{Text6000("1132")});
    WriteMacro(QStringLiteral("lastAdjusts"), MacroWith({{0, "60"}}));
    w.BitBtn13->click();
    EXPECT_EQ(viewer.config.Brightness(), 60);
    EXPECT_EQ(w.image->Picture(), viewer.image.RenderBuffer().toQImage());
}

TEST_F(Clarivo, CloseAsksToSaveOnlyAChangedImageAndShowsTheViewer)
{
    const QString question = QStringLiteral("A imagem atual foi alterada. Deseja salvar as alterações");
    // The answer is set even for the unchanged image, where no question may appear. A save happens
    // only when the image has changed and the answer is Yes.
    const struct {
        bool changed;
        platform::Answer answer;
        bool saves;
    } cases[] = {{false, platform::Answer::Yes, false}, {true, platform::Answer::No, false}, {true, platform::Answer::Yes, true}};
    for (const auto& c : cases) {
        // Gives each case its own trace number: 0, 10 and 11.
        SCOPED_TRACE(c.changed * 10 + c.saves);
        dialogs.shown.clear();
        dialogs.answers = {c.answer};
        viewer.calls.clear();
        viewer.changed = c.changed;
        TfrmClarivo& w = Window();
        w.btnFechar->click();
        EXPECT_EQ(dialogs.messages(), c.changed ? QStringList{question} : QStringList{});
        // The order counts: the save comes before the viewer is shown again.
        EXPECT_EQ(viewer.calls, c.saves ? (QStringList{"save", "viewer"}) : QStringList{"viewer"});
        EXPECT_FALSE(w.isVisible());
        // Closing only hides the window, so it is deleted here before the next case makes another.
        delete window;
    }
    // A failing save shows its own message.
    viewer.onSaveAs = [] { throw AppError(QStringLiteral("disco cheio")); };
    dialogs.shown.clear();
    // The window catches the error thrown by the hook and shows its text as the only message; the
    // save button asks no question first.
    Window().btnSave->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("disco cheio")});
}

TEST_F(Clarivo, MoreOptionsSwitchTheViewerLayoutAndClose)
{
    // Each menu command with the viewer tab it must open and the height it must give the
    // adjustments area.
    const struct {
        const char* action;
        int tab, height;
    } cases[] = {{"mnuAvancado", tabComuns, 149}, {"mnuOlhosVermelhos", tabRedEyes, 95},
                 {"mnuManchas", tabSpots, 95},    {"mnuScripts", tabScripts, 149}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        viewer.calls.clear();
        viewer.tabs.clear();
        // Set back to 0 for each case so that the check below proves exactly one switch to the
        // image page per command.
        viewer.imagePageShown = 0;
        TfrmClarivo& w = Window();
        QList<QAction*> actions = w.popOpcoes->actions();
        EXPECT_EQ(actions.size(), 6);
        QAction* action = w.popOpcoes->findChild<QAction*>(QLatin1String(c.action));
        ASSERT_NE(action, nullptr);
        action->trigger();
        // The layout is switched on before its height is set, and the viewer is shown last.
        EXPECT_EQ(viewer.calls, (QStringList{"layout", QStringLiteral("height %1").arg(c.height), "viewer"}));
        EXPECT_EQ(viewer.tabs, QList<int>{c.tab});
        EXPECT_EQ(viewer.imagePageShown, 1);
        EXPECT_FALSE(w.isVisible());
        delete window;
    }
}
