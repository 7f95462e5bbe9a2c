/*
 * Exercises macros from saving to replay against a fake viewer, with real files under the test
 * home folder. Most tests open a picture, then either set the viewer's config and save it as text,
 * or write macro bytes and replay them, and read the result from config, image options and
 * rendered pixels. The file layout ties both directions together: indexes 0 to 16 hold one value
 * per line, and the description starts at index 17. Basket, naming and deletion tests add scripted
 * dialogs and progress windows, so their hooks and answers must be in place before the call that
 * uses them.
 */
#include "MacroTestSupport.h"

#include "batch/CLMacro.h"
#include "batch/MacroFile.h"
#include "batch/ProgressWindows.h"
#include "batch/TfrmNovaMacro.h"
#include "batch/TfrmProgress.h"
#include "core/AppError.h"
#include "core/TextCodec.h"
#include "platform/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <optional>

using namespace macro_test;
using testing_support::home;
using testing_support::readHomeFile;

namespace {

// The macro holds pointers to neg and viewer, so it is declared after them and destroyed before
// them; viewer in turn is built on neg.
class CLMacroTest : public ::testing::Test {
protected:
    CLMacroTest()
    {
        UsePortugueseTexts();
        // Saving does not create this folder: SaveLastAdjustments throws and SaveNewMacro shows an
        // error when it is missing.
        QDir().mkpath(home() + QStringLiteral("macros"));
        macro.SetNegImage(&neg);
        macro.SetHost(&viewer);
    }
    // A destructor body runs before the members are destroyed, so the progress windows go while
    // the dialogs, viewer and macro still exist.
    ~CLMacroTest() override { DestroyProgressWindows(); }

    // Opening a picture also starts from fresh adjustments, which tests use to separate one replay
    // from the next. The default 24 x 16 has a 3:2 ratio, on which the expected sizes of the
    // resize tests rest.
    QString OpenPicture(const QString& name = QStringLiteral("fotos/a.bmp"), int width = 24, int height = 16)
    {
        const QString path = WritePicture(name, width, height);
        viewer.OpenImageFile(path, false);
        return path;
    }
    // Goes through a file on disk, so reading and line splitting are tested too. The name is the
    // same for each call and the previous content is replaced.
    void Replay(const QByteArray& bytes) { macro.ApplyMacro(WriteMacro(QStringLiteral("m"), bytes)); }

    platform::ScriptedDialogs dialogs;
    CLNegImage neg;
    FakeViewer viewer{neg};
    CLMacro macro;
};

// Records each logged step with the adjustment state at that moment.
struct StepLog : NegImageRecorder {
    explicit StepLog(FakeViewer& v) : viewer(v) {}
    bool IsRecording() const override { return true; }
    // Copies grey and blue at the moment of the call. Reading them from the config after the
    // replay would give the final state for all steps and hide the order.
    void LogStep(const QString& d) override { steps << Step{d, viewer.config.GrayScale(), viewer.config.BlueFactor()}; }
    struct Step {
        QString text;
        bool grey;
        double blue;
    };
    FakeViewer& viewer;
    QList<Step> steps;
};

// Cyan and black are left unset on purpose of the layout check: they give the two 0 lines at
// indexes 11 and 13 of the saved file.
void SetFullState(CLImageConfig& c)
{
    c.SetBrightness(40);
    c.SetContrast(-25);
    c.SetSaturation(300);
    c.SetSharpen(2);
    c.SetSmooth(1);
    c.SetBlur(3);
    // Saved as -1, not 1.
    c.SetGrayScale(true);
    c.SetGreenFactor(1.25);
    c.SetMagentaFactor(1);
    c.SetYellowFactor(1.08);
    c.SetBlueFactor(1.5);
    // Four decimals, so a writer that rounds to two or three digits would not match the expected
    // text.
    c.SetRedFactor(1.0816);
    c.SetWhiteFactor(1.04);
    c.SetHeight(600);
    c.SetWidth(800);
}

} // namespace

// The number format follows the current locale, and the decimal separator is the one difference
// between the two byte strings. Lines end in CR LF, including the last.
TEST_F(CLMacroTest, LastAdjustmentsFileIsExactInEitherLocale)
{
    OpenPicture();
    SetFullState(viewer.config);
    const struct {
        QLocale locale;
        const char* bytes;
    } cases[] = {
        {PtBr(), "40\r\n-25\r\n300\r\n2\r\n1\r\n3\r\n-1\r\n1,25\r\n1\r\n1,08\r\n1,5\r\n0\r\n1,0816\r\n0\r\n1,04\r\n600\r\n800\r\n"
                 "Last adjustments executed\r\n"},
        {EnUs(), "40\r\n-25\r\n300\r\n2\r\n1\r\n3\r\n-1\r\n1.25\r\n1\r\n1.08\r\n1.5\r\n0\r\n1.0816\r\n0\r\n1.04\r\n600\r\n800\r\n"
                 "Last adjustments executed\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        LocaleScope scope(c.locale);
        // Overwrites the file of the previous pass; appended text would break the exact
        // comparison.
        macro.SaveLastAdjustments();
        EXPECT_EQ(readHomeFile(QStringLiteral("macros/lastAdjusts")), QByteArray(c.bytes));
    }
}

TEST_F(CLMacroTest, PortugueseFileReplaysTheSameUnderEnglishAndWritesBackByteExact)
{
    OpenPicture();
    CLImageConfig& c = viewer.config;
    c.SetBrightness(40);
    c.SetContrast(-25);
    c.SetSharpen(2);
    c.SetSmooth(1);
    c.SetBlur(3);
    // These three must be 1 rather than 0. Replay lifts a factor of 0 to 1, so an unset factor
    // would be saved as 0 the first time and as 1 after the replay, and the bytes would differ.
    for (auto set : {&CLImageConfig::SetBlackFactor, &CLImageConfig::SetCyanFactor, &CLImageConfig::SetMagentaFactor})
        (c.*set)(1);
    c.SetGreenFactor(1.25);
    c.SetYellowFactor(1.08);
    c.SetBlueFactor(1.5);
    c.SetRedFactor(1.0816);
    c.SetWhiteFactor(1.04);
    macro.SaveLastAdjustments();
    const QByteArray written = readHomeFile(QStringLiteral("macros/lastAdjusts"));

    // A second picture drops the adjustments set above. Without it the replay would add to them,
    // for example brightness 40 + 40 = 80.
    OpenPicture(QStringLiteral("fotos/b.bmp"));
    {
        // The English locale covers the replay alone. Both saves must run under the same locale,
        // or 1,25 would come back as 1.25.
        LocaleScope english(EnUs());
        macro.ApplyMacro(CLMacro::LastAdjustsPath());
    }
    EXPECT_DOUBLE_EQ(viewer.config.GreenFactor(), 1.25);
    EXPECT_DOUBLE_EQ(viewer.config.RedFactor(), 1.0816);
    macro.SaveLastAdjustments();
    EXPECT_EQ(readHomeFile(QStringLiteral("macros/lastAdjusts")), written);
}

TEST_F(CLMacroTest, FreshImageMacroIsAllZeroAndReplayChangesNothing)
{
    OpenPicture();
    macro.SaveLastAdjustments();
    const QStringList lines = SplitLines(QString::fromUtf8(readHomeFile(QStringLiteral("macros/lastAdjusts"))));
    // Seventeen values and one description line; the final line end does not add an empty entry.
    // The assertion also guards the indexing below.
    ASSERT_EQ(lines.size(), 18);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(lines[i], QStringLiteral("0")) << "line " << i;
    EXPECT_EQ(lines[17], QStringLiteral("Last adjustments executed"));

    // With height and width at 0 no resize takes place, so the rendered bitmaps can be compared as
    // a whole.
    const Bitmap24 before = viewer.image.RenderBuffer();
    macro.ApplyMacro(CLMacro::LastAdjustsPath());
    EXPECT_EQ(viewer.image.RenderBuffer(), before);
    EXPECT_TRUE(viewer.image.Options().IsNeutral());
    EXPECT_DOUBLE_EQ(viewer.config.WhiteFactor(), 1); // the zeros were read as 1
}

TEST_F(CLMacroTest, ReplayRunsInItsFixedOrderWithColourBetweenGreyAndSharpening)
{
    OpenPicture();
    StepLog log(viewer);
    neg.SetRecorder(&log);
    // The resize values sit at the end of the file, yet they are applied first. The colour factor
    // at index 10 takes effect without a log entry of its own, which is why the recorder samples
    // blue.
    Replay(MacroWith({{0, "10"}, {1, "5"}, {2, "300"}, {3, "1"}, {4, "2"}, {5, "3"}, {6, "-1"}, {10, "1,04"}, {15, "10"}, {16, "12"}}));
    // The log is a local object while neg belongs to the fixture, so the pointer is cleared before
    // the log goes away.
    neg.SetRecorder(nullptr);

    // The first entry names the requested size, width first. The picture keeps its ratio inside
    // that box: 24 x 16 scaled by the smaller of 12/24 and 10/16 becomes 12 x 8.
    const QStringList expected = {"Redimensinar: 12 x 10", "Brilho 10", "Contraste: 5", "Saturação: 300",
                                  "Preto e branco", "Desembaçar: 1", "Suavizar: 2", "Borrar: 3"};
    QStringList texts;
    for (const auto& s : log.steps)
        texts << s.text;
    EXPECT_EQ(texts, expected);
    ASSERT_EQ(log.steps.size(), 8);
    // Index 3 is the saturation step, the last one before black and white.
    EXPECT_FALSE(log.steps[3].grey);
    EXPECT_DOUBLE_EQ(log.steps[4].blue, 0); // colour not yet applied at grey
    EXPECT_DOUBLE_EQ(log.steps[5].blue, 1.04); // applied before sharpening
    EXPECT_EQ(viewer.image.picture().width(), 12);
    EXPECT_EQ(viewer.image.picture().height(), 8);
}

// Integer values are added to the current state and then limited. Brightness goes 150 + 150 = 300,
// cut to 200; sharpen 3 + 3 = 6, cut to 5; blur 6 + 6 = 12, cut to 10. Contrast and smooth stay
// under their limits and simply double.
TEST_F(CLMacroTest, ReplayingTwiceAddsTheIntegerAdjustmentsUpToTheirLimits)
{
    OpenPicture();
    const QByteArray bytes = MacroWith({{0, "150"}, {1, "30"}, {2, "100"}, {3, "3"}, {4, "2"}, {5, "6"}});
    struct Expect {
        int bright, contrast, saturation, sharpen, smooth, blur;
    };
    // Saturation starts from -1 (off), so a relative 100 gives 99.
    const Expect after[] = {{150, 30, 99, 3, 2, 6}, {200, 60, 199, 5, 4, 10}};
    // The picture is not reopened between passes, since that would reset the sums.
    for (const Expect& e : after) {
        Replay(bytes);
        const BitmapOptions& o = viewer.image.Options();
        EXPECT_EQ(o.Lightness, e.bright);
        EXPECT_EQ(o.Contrast, e.contrast);
        EXPECT_EQ(o.Saturation, e.saturation);
        EXPECT_EQ(o.Sharpen, e.sharpen);
        // The smooth line drives GaussianBlur and the blur line drives Sponge; the option names do
        // not match the macro's.
        EXPECT_EQ(o.GaussianBlur, e.smooth);
        EXPECT_EQ(o.Sponge, e.blur);
        // Config and slider must follow the image options, or the viewer would show values that
        // differ from the picture.
        EXPECT_EQ(viewer.config.Brightness(), e.bright);
        EXPECT_EQ(viewer.config.Blur(), e.blur);
        EXPECT_EQ(viewer.sliders[OptionSlider::Bright], e.bright);
    }
    EXPECT_TRUE(viewer.changed);
}

// A factor of 1,5 gives the colour half the weight, and a second replay blends the result of the
// first. Grey 100 becomes 50 + 127 = 177; then 177 is halved to 88, rounded down, and 88 + 127 =
// 215.
TEST_F(CLMacroTest, ReplayingTwiceBlendsTheColourTwice)
{
    const QString path = home() + QStringLiteral("grey.bmp");
    // A flat picture makes the expected pixel computable by hand, and BMP stores the value 100
    // without loss.
    TImageFunctions().SaveImageFile(imaging_test::Flat(4, 4, {100, 100, 100}), path, 90);
    viewer.OpenImageFile(path, false);
    const QByteArray bytes = MacroWith({{14, "1,5"}});
    for (int expected : {50 + 127, 88 + 127}) {
        Replay(bytes);
        EXPECT_EQ(imaging_test::PixelAt(viewer.image.RenderBuffer(), 1, 1), (imaging_test::Rgb{expected, expected, expected}));
    }
}

// Reading tries the text in the given locale, then once more with the first comma turned into a
// point. A group separator is refused, so 1.500 in Portuguese fails instead of becoming 1500, and
// 1,5,0 still has a comma left on the second try.
TEST(MacroFile, ColourFactorsFallBackToAPointOnlyForTheFirstComma)
{
    const struct {
        QLocale locale;
        const char* text;
        std::optional<double> green;
    } cases[] = {
        {PtBr(), "1,5", 1.5},
        {EnUs(), "1,5", 1.5},         // second pass: "1.5"
        {EnUs(), "1.5", 1.5},
        {EnUs(), "1,500", 1.5},       // never read as a thousands group
        {PtBr(), "1.5", std::nullopt}, // no comma to replace: both passes fail
        {PtBr(), "1.500", std::nullopt},
        {EnUs(), "1,5,0", std::nullopt},
        {PtBr(), "abc", std::nullopt},
        {PtBr(), "", std::nullopt},
        {PtBr(), "0", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.locale.name().toStdString());
        // The other factors hold a readable 0, so index 7 alone decides whether the whole set is
        // returned.
        QStringList lines(18, QStringLiteral("0"));
        lines[7] = QString::fromUtf8(c.text);
        const std::optional<ColourFactors> f = ReadColourFactors(lines, c.locale);
        // Stops on a mismatch, so an f with a value guarantees that c.green can be dereferenced
        // below.
        ASSERT_EQ(f.has_value(), c.green.has_value());
        if (f)
            EXPECT_DOUBLE_EQ(f->green, *c.green);
    }
}

// Two dots are refused as the complete name but accepted inside a longer one, because "..bom" is
// an ordinary file name. Both slash directions and control characters are refused, and so is an
// empty name.
TEST(MacroFile, SafeNamesStayInsideTheMacroFolder)
{
    for (const char* name : {"Clarear foto", "..bom", "a..b", "Foto...", " ", "lastAdjusts"})
        EXPECT_TRUE(IsSafeMacroName(QString::fromUtf8(name))) << name;
    for (const char* name : {"", ".", "..", "../x", "a/b", "/abs", "a\\b", "a\nb", "a\tb"})
        EXPECT_FALSE(IsSafeMacroName(QString::fromUtf8(name))) << name;
}

TEST_F(CLMacroTest, ReplayedFactorsAreLimitedToOneToTwoAndUnreadableOnesAreSkipped)
{
    OpenPicture();
    // Readable factors are clamped to the range 1 to 2: 3 becomes 2, 0,5 becomes 1, and the
    // untouched 0 of green also becomes 1.
    Replay(MacroWith({{9, "3"}, {11, "0,5"}, {0, "10"}}));
    EXPECT_DOUBLE_EQ(viewer.config.YellowFactor(), 2);
    EXPECT_DOUBLE_EQ(viewer.config.CyanFactor(), 1);
    EXPECT_DOUBLE_EQ(viewer.config.GreenFactor(), 1);

    OpenPicture(QStringLiteral("fotos/b.bmp"));
    const Bitmap24 before = viewer.image.RenderBuffer();
    // One unreadable factor drops the whole colour step without an error, so yellow keeps its
    // initial 0 instead of the 1 a readable 0 would give. This differs from the integer lines,
    // where bad text throws.
    Replay(MacroWith({{9, "x"}, {3, "1"}}));
    EXPECT_DOUBLE_EQ(viewer.config.YellowFactor(), 0); // colour skipped
    EXPECT_EQ(viewer.image.Options().Sharpen, 1);       // the rest ran
    EXPECT_NE(viewer.image.RenderBuffer(), before);
}

// The line is compared as text and not parsed, so a word such as "sim" turns the picture grey
// where an integer line would throw.
TEST_F(CLMacroTest, BlackAndWhiteRunsForAnyTextButZero)
{
    for (const char* text : {"-1", "1", "sim", "0"}) {
        SCOPED_TRACE(text);
        OpenPicture(QStringLiteral("fotos/%1.bmp").arg(QString::fromUtf8(text)));
        Replay(MacroWith({{6, text}}));
        const bool grey = std::string(text) != "0";
        EXPECT_EQ(viewer.config.GrayScale(), grey);
        const imaging_test::Rgb p = imaging_test::PixelAt(viewer.image.RenderBuffer(), 3, 2);
        // Checks both directions: equal channels when grey, and unequal ones for "0", which needs
        // a coloured source pixel at this position.
        EXPECT_EQ(p.r == p.g && p.g == p.b, grey);
    }
}

// A single 0 cancels the resize; the missing side is not derived from the other. When both are set
// they form a box: height 8 and width 100 give a scale of 8/16, hence 12 x 8.
TEST_F(CLMacroTest, ResizesOnlyWhenBothSizesAreNonZero)
{
    const struct {
        const char *height, *width;
        int w, h;
    } cases[] = {{"600", "0", 24, 16}, {"0", "800", 24, 16}, {"10", "12", 12, 8}, {"8", "100", 12, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.height) + " x " + c.width);
        OpenPicture(QStringLiteral("fotos/%1_%2.bmp").arg(QString::fromUtf8(c.height), QString::fromUtf8(c.width)));
        Replay(MacroWith({{15, c.height}, {16, c.width}}));
        EXPECT_EQ(viewer.image.picture().width(), c.w);
        EXPECT_EQ(viewer.image.picture().height(), c.h);
    }
}

// There is no rollback. Where the bad line stands in the replay order, not in the file, decides
// what remains: bad text at index 3 leaves brightness and contrast applied, while bad text at
// index 15 stops the resize, which comes first, so brightness stays 0.
TEST_F(CLMacroTest, MalformedFilesStopAtTheBadLineKeepingEarlierSteps)
{
    // Indexes 0 to 9 exist, so the size lines are absent and the replay throws before brightness
    // 20 is applied.
    QStringList tenLines(10, QStringLiteral("0"));
    tenLines[0] = QStringLiteral("20");
    const struct {
        const char* name;
        QByteArray bytes;
        bool throws;
        int brightness, contrast;
    } cases[] = {
        {"letters on line 3", MacroWith({{0, "20"}, {1, "5"}, {3, "abc"}}), true, 20, 5},
        {"letters on line 1", MacroWith({{0, "20"}, {1, "5x"}}), true, 20, 0},
        {"ten lines", MacroBytes(tenLines), true, 0, 0},
        {"letters on line 15", MacroWith({{0, "20"}, {15, "x"}}), true, 0, 0},
        {"seventeen lines, no description", MacroWith({{0, "20"}}).left(MacroWith({{0, "20"}}).size() - 7), false, 20, 0},
        {"00 still runs", MacroWith({{0, "00"}, {1, "7"}}), false, 0, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPicture(QStringLiteral("fotos/%1.bmp").arg(QString::fromUtf8(c.name)));
        bool threw = false;
        // The table mixes files that throw with files that do not, so the result is kept in a
        // flag. An exception of another type would still fail the test.
        try {
            Replay(c.bytes);
        } catch (const AppError&) {
            threw = true;
        }
        EXPECT_EQ(threw, c.throws);
        EXPECT_EQ(viewer.image.Options().Lightness, c.brightness);
        EXPECT_EQ(viewer.image.Options().Contrast, c.contrast);
    }
    OpenPicture(QStringLiteral("fotos/zero.bmp"));
    // A step is skipped for the exact text "0". "00" is a different text with the value 0, so it
    // runs and leaves brightness unchanged; the changed flag is what reveals it.
    Replay(MacroWith({{0, "00"}}));
    EXPECT_TRUE(viewer.changed); // the "00" brightness step ran
    // A file that does not exist and a folder given as the path both end in the same error type.
    EXPECT_THROW(macro.ApplyMacro(home() + QStringLiteral("macros/nao_existe")), AppError);
    EXPECT_THROW(macro.ApplyMacro(CLMacro::MacroFolder()), AppError);
}

TEST_F(CLMacroTest, BasketRunStoppedOnTheSecondFileFinishesItAndLeavesTheThird)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"valid macro", MacroWith({{0, "60"}})},
        {"macro failing on line 3", MacroWith({{0, "60"}, {3, "x"}})},
    };
    // Both macros must give the same outcome: the failing one has already applied brightness 60
    // when index 3 throws, and the run goes on to the next file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first five letters, "valid" and "macro", give each case its own folder, so pictures
        // changed by one pass are not reused by the other.
        const QString dir = QStringLiteral("cesta_%1/").arg(QString::fromUtf8(c.name).left(5));
        const QString a = WritePicture(dir + QStringLiteral("a.bmp"), 24, 16, 1);
        const QString b = WritePicture(dir + QStringLiteral("b.bmp"), 24, 16, 2);
        const QString third = WritePicture(dir + QStringLiteral("c.bmp"), 24, 16, 3);
        const QByteArray aBefore = FileBytes(a), thirdBefore = FileBytes(third);
        // The viewer and dialogs outlive a pass, so their records are emptied first. The file
        // opened by the caller is then the first entry, and the expected list {a, b} shows that
        // the run does not open it again.
        viewer.opened.clear();
        dialogs.shown.clear();
        viewer.basket = {a, b, third};
        viewer.basketVisible = true;
        viewer.current.clear();
        viewer.OpenImageFile(a, false); // the caller opens the first file
        viewer.onOpen = [&](const QString& path) {
            // The click is queued instead of made at once, so it arrives when the run next
            // processes events, after the second file has been opened.
            if (path == b) // pressed while the second file is processed
                QTimer::singleShot(0, [] { frmProgress().btnParar->click(); });
        };
        const QString path = WriteMacro(QStringLiteral("mais brilho"), c.bytes);

        macro.ApplyMacroToBasket(path);
        // The hook refers to b, a local of this pass, and must not stay installed beyond it.
        viewer.onOpen = nullptr;

        EXPECT_EQ(viewer.opened, (QStringList{a, b}));
        EXPECT_EQ(viewer.current, b);
        EXPECT_EQ(viewer.image.Options().Lightness, 60); // the second file was finished
        EXPECT_NE(FileBytes(a), aBefore);                 // saved on leaving it
        EXPECT_EQ(FileBytes(third), thirdBefore);
        EXPECT_EQ(dialogs.messages(), QStringList{Text6000("1135") + QLatin1Char(' ') + b + Text6000("1136")});
        // The stop flag is cleared at the end, otherwise the next basket run would start out
        // stopped.
        EXPECT_FALSE(macro.StopRun);
        EXPECT_FALSE(frmProgress().isVisible());
        // Counts files dealt with, including the one during which stop was pressed: 2 of 3.
        EXPECT_EQ(frmProgress().Position(), 2);
        EXPECT_EQ(frmProgress().Maximum(), 3);
    }
}

TEST_F(CLMacroTest, BasketRunWithoutStopProcessesEveryFileAndSkipsFailures)
{
    const QString a = WritePicture(QStringLiteral("a.bmp"), 24, 16, 1);
    const QString missing = home() + QStringLiteral("sumiu.bmp");
    const QString c = WritePicture(QStringLiteral("c.bmp"), 24, 16, 3);
    viewer.basket = {a, missing, c};
    viewer.OpenImageFile(a, false);
    // Installed after the first file is open. The exception stands for a file that cannot be
    // opened; the run must move on to the third.
    viewer.onOpen = [&](const QString& path) {
        if (path == missing)
            throw AppError(QStringLiteral("não abre"));
    };
    macro.ApplyMacroToBasket(WriteMacro(QStringLiteral("m"), MacroWith({{1, "40"}})));
    EXPECT_EQ(viewer.current, c);
    EXPECT_EQ(viewer.image.Options().Contrast, 40);
    // A skipped file is not reported, yet it counts in the progress, which reaches 3.
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(frmProgress().Position(), 3);
}

namespace {
// Answers the next "Nova macro" with a name and a description.
void AnswerNaming(const QString& name, const QString& description, bool save = true)
{
    // Has to be called before SaveNewMacro, which opens the dialog this waits for. The texts are
    // captured by value because the lambda runs after this helper has returned.
    WhenShown<TfrmNovaMacro>([=](TfrmNovaMacro& d) {
        d.edtNomeMacro->setText(name);
        d.mmoDescricao->setPlainText(description);
        (save ? d.btnSalvar : d.btnCancelar)->click();
    });
}
} // namespace

TEST_F(CLMacroTest, NewMacroIsWrittenUnderTheTypedNameAndAsksBeforeReplacing)
{
    OpenPicture();
    viewer.config.SetBrightness(40);
    int refills = 0;
    macro.MacrosChanged = [&] { ++refills; };

    AnswerNaming(QStringLiteral("Minha macro"), QStringLiteral("linha um\nlinha dois"));
    macro.SaveNewMacro();
    const QStringList lines = SplitLines(QString::fromUtf8(readHomeFile(QStringLiteral("macros/Minha macro"))));
    // Seventeen values plus two description lines; the description may span several lines and
    // takes up the end of the file.
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines[0], QStringLiteral("40"));
    EXPECT_EQ(lines[17], QStringLiteral("linha um"));
    EXPECT_EQ(lines[18], QStringLiteral("linha dois"));
    EXPECT_EQ(dialogs.messages(), QStringList{Text6000("1138")});
    EXPECT_EQ(refills, 1);

    const QByteArray first = readHomeFile(QStringLiteral("macros/Minha macro"));
    viewer.config.SetBrightness(80);
    // No must keep the old file and Yes must replace it. The counter ends at 2, one for the first
    // save and one for Yes, so a declined save does not announce a change.
    for (auto answer : {platform::Answer::No, platform::Answer::Yes}) {
        dialogs.shown.clear();
        dialogs.answers.push_back(answer);
        AnswerNaming(QStringLiteral("Minha macro"), QString());
        macro.SaveNewMacro();
        // The question comes first; with Yes another message may follow, so the rest of the list
        // is not compared.
        EXPECT_EQ(dialogs.messages().value(0), Text6000("1137"));
    }
    EXPECT_NE(readHomeFile(QStringLiteral("macros/Minha macro")), first);
    EXPECT_TRUE(readHomeFile(QStringLiteral("macros/Minha macro")).startsWith("80\r\n"));
    EXPECT_TRUE(readHomeFile(QStringLiteral("macros/Minha macro")).endsWith("0\r\n\r\n")); // empty description line
    EXPECT_EQ(refills, 2);

    dialogs.shown.clear();
    AnswerNaming(QStringLiteral("outra"), QStringLiteral("x"), false);
    macro.SaveNewMacro();
    EXPECT_FALSE(QFile::exists(CLMacro::MacroFolder() + QStringLiteral("outra")));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(CLMacroTest, NewMacroNamesThatWouldLeaveTheMacroFolderAreRefused)
{
    OpenPicture();
    // With this folder present, "sub/dentro" could be written, so its refusal has to come from the
    // name check and not from a missing folder.
    QDir().mkpath(home() + QStringLiteral("macros/sub"));
    for (const char* name : {"", "../fora", "sub/dentro", "..", ".", "a\\b"}) {
        SCOPED_TRACE(name);
        dialogs.shown.clear();
        AnswerNaming(QString::fromUtf8(name), QStringLiteral("d"));
        macro.SaveNewMacro();
        EXPECT_EQ(dialogs.messages(), QStringList{Text6000("1139")});
    }
    EXPECT_FALSE(QFile::exists(home() + QStringLiteral("fora")));
    EXPECT_FALSE(QFile::exists(home() + QStringLiteral("macros/sub/dentro")));
    EXPECT_EQ(QDir(home() + QStringLiteral("macros")).entryList(QDir::Files), QStringList());

    // A missing macro folder fails the same way.
    QDir(home() + QStringLiteral("macros")).removeRecursively();
    dialogs.shown.clear();
    AnswerNaming(QStringLiteral("boa"), QStringLiteral("d"));
    macro.SaveNewMacro();
    EXPECT_EQ(dialogs.messages(), QStringList{Text6000("1139")});
    // The same missing folder is an exception here, while SaveNewMacro turns it into a message.
    EXPECT_THROW(macro.SaveLastAdjustments(), AppError);
}

TEST_F(CLMacroTest, ListsEveryFileByItsBareNameAndDeletesInsideTheFolderOnly)
{
    WriteMacro(QStringLiteral("Clarear"), "x");
    WriteMacro(QStringLiteral("lastAdjusts"), "x");
    WriteMacro(QStringLiteral("grupo/Escurecer"), "x");
    WriteMacro(QStringLiteral(".oculto"), "x");
    // The listing covers subfolders, drops their path and leaves out hidden files. Its order is
    // not relied on, hence the sort.
    QStringList names = SplitLines(macro.ListMacros());
    names.sort();
    EXPECT_EQ(names, (QStringList{"Clarear", "Escurecer", "lastAdjusts"}));
    EXPECT_TRUE(macro.ListMacros().endsWith(QStringLiteral("\r\n")));

    const QString outside = testing_support::writeHomeFile(QStringLiteral("fora"), "x");
    // Caught by hand because the message text is checked as well as the type.
    try {
        macro.DeleteMacro(QStringLiteral("../fora"));
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.text(), Text6000("1133"));
    }
    EXPECT_TRUE(QFile::exists(outside));
    macro.DeleteMacro(QStringLiteral("Clarear"));
    macro.DeleteMacro(QStringLiteral("nao existe")); // the result is not checked
    names = SplitLines(macro.ListMacros());
    names.sort();
    EXPECT_EQ(names, (QStringList{"Escurecer", "lastAdjusts"}));

    QDir(home() + QStringLiteral("macros")).removeRecursively();
    EXPECT_EQ(macro.ListMacros(), QString());
}

TEST_F(CLMacroTest, ShippedMacrosReplayCleanly)
{
    const QDir shipped(testing_support::sourceDir() + QStringLiteral("/data/macros"));
    const QStringList names = shipped.entryList(QDir::Files);
    ASSERT_GE(names.size(), 4);
    EXPECT_FALSE(names.contains(QStringLiteral("lastAdjusts")));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QStringList lines = ReadMacroLines(shipped.filePath(name));
        ASSERT_EQ(lines.size(), 18);
        EXPECT_FALSE(lines[17].isEmpty());
        OpenPicture(QStringLiteral("fotos/%1.bmp").arg(name), 400, 300);
        const Bitmap24 before = viewer.image.RenderBuffer();
        for (const QLocale& locale : {PtBr(), EnUs()}) {
            LocaleScope scope(locale);
            // The call without a locale uses the current one. Its result must equal the Portuguese
            // reading, so a macro written with decimal commas gives the same colours under both
            // locales.
            const ColourFactors limited = LimitForDirectUse(*ReadColourFactors(lines));
            EXPECT_EQ(limited, LimitForDirectUse(*ReadColourFactors(lines, PtBr())));
        }
        EXPECT_NO_THROW(macro.ApplyMacro(shipped.filePath(name)));
        // A shipped macro that leaves the pixels as they were would be useless to the user, so
        // each has to make a difference.
        EXPECT_NE(viewer.image.RenderBuffer(), before);
    }
    OpenPicture(QStringLiteral("fotos/grande.bmp"), 1600, 1200);
    macro.ApplyMacro(shipped.filePath(QStringLiteral("Reduzir para e-mail")));
    EXPECT_EQ(viewer.image.picture().width(), 800);
    EXPECT_EQ(viewer.image.picture().height(), 600);
}

// Files a fuzzing run found: a factor that is not a number and a negative
// resize reached undefined behaviour (the sanitizer build stops on it).
TEST_F(CLMacroTest, HostileFilesRefuseTheirBadLines)
{
    const auto fixture = [](const char* name) {
        QFile file(testing_support::sourceDir() + QStringLiteral("/tests/fixtures/hostile/") + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    OpenPicture();
    Replay(fixture("macro-ub-nan-factor.txt")); // the colour step is skipped, as for any text
    EXPECT_DOUBLE_EQ(viewer.config.GreenFactor(), 0);
    // "nan" and "inf" can be converted to a double and would slip past a plain parse check, and
    // 1e400 lies beyond the double range of about 1.8e308. None of them may reach the colour
    // arithmetic.
    for (const char* text : {"nan", "inf", "-inf", "1e400"})
        EXPECT_FALSE(ReadColourFactors(SplitLines(QString::fromUtf8(MacroWith({{7, text}})))).has_value()) << text;

    const Bitmap24 before = viewer.image.RenderBuffer();
    EXPECT_THROW(Replay(fixture("macro-ub-resize-intmin.txt")), AppError);
    // A negative size is not zero, so the rule that skips a resize does not cover it; it has to be
    // refused before the picture is touched.
    EXPECT_THROW(Replay(MacroWith({{15, "-1"}, {16, "10"}})), AppError);
    EXPECT_EQ(viewer.image.RenderBuffer(), before);
    Replay(MacroWith({{15, "8"}, {16, "12"}}));
    EXPECT_EQ(viewer.image.RenderBuffer().width(), 12);
}
