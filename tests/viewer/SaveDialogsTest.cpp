// The save-as and resize dialogs.
#include "batch/MacroTestSupport.h"

#include "core/ConfigStore.h"
#include "core/FileHelpers.h"
#include "core/Tags.h"
#include "imaging/JpegMetadata.h"
#include "platform/ScriptedDialogs.h"
#include "support/PhonePhotos.h"
#include "viewer/DraggablePreview.h"
#include "viewer/SaveAsSettings.h"
#include "viewer/SaveQuality.h"
#include "viewer/TfrmAlterarTamanho.h"
#include "viewer/TfrmSalvarComo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace macro_test;
using testing_support::home;

TEST(SaveQuality, SizesAreWholeKilobytesWithTheLocaleSeparators)
{
    // The fraction of a kilobyte is dropped, not rounded: 5000 / 1024 is 4.88 and shows as 4, and
    // 1023 bytes show as 0. The two decimals are therefore zeros here, and the locale decides only
    // the separators.
    const struct {
        int64_t bytes;
        QLocale locale;
        const char* text;
    } cases[] = {
        {5000, PtBr(), "4,00 Kb"},           {5000, EnUs(), "4.00 Kb"},
        {1023, PtBr(), "0,00 Kb"},           {1024 * 1234 + 1000, PtBr(), "1.234,00 Kb"},
        {1024 * 1234 + 1000, EnUs(), "1,234.00 Kb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SizeText(c.bytes, c.locale), QString::fromUtf8(c.text)) << c.bytes;
}

TEST(SaveQuality, TypedQualitiesSelectTheirEntry)
{
    // Each pair of neighbours marks a border: 91 to 100 is entry 0, 71 to 90 entry 1, 51 to 70
    // entry 2, 31 to 50 entry 3 and 1 to 30 entry 4. Values outside 1 to 100 give -1.
    const std::pair<int, int> cases[] = {{100, 0}, {91, 0}, {90, 1}, {71, 1}, {70, 2}, {51, 2},
                                         {50, 3},  {31, 3}, {30, 4}, {1, 4},   {0, -1}, {101, -1}};
    for (const auto& [quality, entry] : cases)
        EXPECT_EQ(EntryForQuality(quality), entry) << quality;
    // The way back yields one quality per entry; entry 3 gives 50, the top of its range of 31 to
    // 50.
    EXPECT_EQ(QualityOfEntry(3), 50);
}

namespace {

class SaveDialog : public ::testing::Test {
protected:
    SaveDialog()
    {
        UsePortugueseTexts();
        original = WritePicture(QStringLiteral("fotos/a.jpg"), 40, 30);
        viewer.OpenImageFile(original, false);
        neg.SetBrightness(40, false);
        originalBytes = FileBytes(original);
        // Saves report through this hook whether the image still has unsaved changes, so a test
        // can set viewer.changed and see if a save clears it. The lambda holds the fixture's
        // address.
        TImageFunctions::Hooks().setImageChanged = [this](bool changed) { viewer.changed = changed; };
    }
    // The hooks outlive the fixture, so they are put back to empty ones; otherwise a later save
    // would call into a destroyed object.
    ~SaveDialog() override { TImageFunctions::Hooks() = ImageSaveHooks(); }

    // A null value leaves its key unwritten, while an empty string is stored as an empty value.
    // Keys from an earlier call stay unless overwritten or the configuration file is removed.
    static void Settings(const char* option, const char* quality, const char* preview, const char* prefix)
    {
        const std::pair<const char*, const char*> keys[] = {
            {"save_option", option}, {"save_quality", quality}, {"save_preview", preview}, {"save_prefix", prefix}};
        for (const auto& [key, value] : keys)
            if (value)
                WriteSysConfig(QString::fromLatin1(key), QString::fromUtf8(value));
    }
    // The JPEG the dialog should write: the rendered image at that quality.
    QByteArray Expected(int quality)
    {
        const QString path = home() + QStringLiteral("esperado.jpg");
        // Goes through the same writer as the dialog, so the bytes can be compared exactly. It
        // renders the viewer's current picture, so it has to be called before the picture is
        // altered again. The quiet notice leaves viewer.changed as it was, which the preview test
        // depends on.
        TImageFunctions().SaveImageFile(viewer.image.RenderBuffer(), path, quality, TImageFunctions::SaveNotice::Quiet);
        return FileBytes(path);
    }

    platform::ScriptedDialogs dialogs;
    // Members are built in declaration order, so neg has to stand before the viewer that is
    // constructed from it.
    CLNegImage neg;
    FakeViewer viewer{neg};
    QString original;
    QByteArray originalBytes;
};

} // namespace

TEST_F(SaveDialog, SettingsAreReadInOrderUntilTheFirstBadOne)
{
    // Reading goes option, quality, preview, prefix, and stops at the first unusable value; what
    // was read before it is kept. In "bad preview" option 1 and quality 75 (entry 1) survive, but
    // the preview stays off and the valid prefix is ignored. Without a usable quality the slider
    // rests at 100 and no entry is selected.
    const struct {
        const char* name;
        const char *option, *quality, *preview, *prefix;
        int expectOption;
        const char* expectQuality;
        int slider, entry;
        bool expectPreview;
        const char* expectPrefix;
    } cases[] = {
        {"empty", nullptr, nullptr, nullptr, nullptr, 0, "", 100, -1, false, ""},
        {"all good", "2", "60", "-1", "novo_", 2, "60", 60, 2, true, "novo_"},
        {"bad option", "x", "60", "-1", "novo_", 0, "", 100, -1, false, ""},
        {"bad quality", "1", "abc", "-1", "novo_", 1, "", 100, -1, false, ""},
        {"bad preview", "1", "75", "talvez", "novo_", 1, "75", 75, 1, false, ""},
        {"no prefix", "0", "30", "0", nullptr, 0, "30", 30, 4, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings skips null values, so the file has to go between cases: "no prefix" would
        // otherwise find the "novo_" stored by the case before it.
        QFile::remove(ConfigFilePath());
        UsePortugueseTexts();
        Settings(c.option, c.quality, c.preview, c.prefix);
        // The stored settings are read during construction, so they must be written before this
        // line.
        TfrmSalvarComo d(viewer, false);
        EXPECT_EQ(d.Option(), c.expectOption);
        EXPECT_EQ(d.edtQualidade->text(), QString::fromUtf8(c.expectQuality));
        EXPECT_EQ(d.trQualidade->value(), c.slider);
        EXPECT_EQ(d.cmbQualidade->currentIndex(), c.entry);
        EXPECT_EQ(d.ckbPreview->isChecked(), c.expectPreview);
        EXPECT_EQ(d.edtPrefixo->text(), QString::fromUtf8(c.expectPrefix));
        // A bad setting falls back silently; no message box appears.
        EXPECT_TRUE(dialogs.messages().isEmpty());
    }
}

TEST_F(SaveDialog, QualityListSliderAndTypedQualityFollowEachOther)
{
    TfrmSalvarComo d(viewer, false);
    EXPECT_EQ(Tag(&d), 400);
    d.cmbQualidade->setCurrentIndex(3);
    // Qt sends activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // itself.
    emit d.cmbQualidade->activated(3); // "Regular"
    EXPECT_EQ(d.edtQualidade->text(), QStringLiteral("50"));
    EXPECT_EQ(d.trQualidade->value(), 50);
    EXPECT_EQ(d.Quality(), 50);

    d.edtQualidade->setText(QStringLiteral("75"));
    EXPECT_EQ(d.cmbQualidade->currentText(), QStringLiteral("Muito boa"));
    // Neither value has an entry, so the list keeps the one 75 chose, while the slider stops at
    // its nearer end: 1 for 0 and 100 for 101.
    for (const auto& [typed, slider] : {std::pair{"0", 1}, std::pair{"101", 100}}) {
        d.edtQualidade->setText(QString::fromLatin1(typed));
        EXPECT_EQ(d.cmbQualidade->currentText(), QStringLiteral("Muito boa")) << typed; // nothing selected
        EXPECT_EQ(d.trQualidade->value(), slider);
    }
    d.trQualidade->setValue(42);
    // setValue does not send sliderReleased, and the release is what is tested here: 42 goes to
    // the text box and, lying in 31 to 50, selects "Regular".
    emit d.trQualidade->sliderReleased();
    EXPECT_EQ(d.edtQualidade->text(), QStringLiteral("42"));
    EXPECT_EQ(d.cmbQualidade->currentText(), QStringLiteral("Regular"));

    // Not a number: the error handler's box, the slider stays.
    d.edtQualidade->setText(QStringLiteral("abc"));
    EXPECT_EQ(d.trQualidade->value(), 42);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("edtQualidade ")));

    d.edtPrefixo->setText(QString());
    d.rdbOverwrite->setChecked(true);
    // Real key events are used because typing a prefix must switch the choice from overwriting (2)
    // back to the prefix option (0).
    QTest::keyClicks(d.edtPrefixo, QStringLiteral("x"));
    EXPECT_EQ(d.Option(), 0);
}

TEST_F(SaveDialog, PreviewShowsTheCompressedSizeAndLeavesNoTemporaryFile)
{
    // Set beforehand to show that encoding a preview does not count as saving: the flag must still
    // be true after the preview and after cancelling.
    viewer.changed = true;
    Settings("0", "50", "0", "novo_");
    TfrmSalvarComo d(viewer, false);
    EXPECT_EQ(d.lbTamanhoAtual->text(), SizeText(FileSizeOf(original)));
    EXPECT_EQ(d.StatusBar1->currentMessage(), original);
    // Moved off its origin first, so that the later check proves a new preview returns to 0, 0.
    d.imgPreview->move(-5, -5);
    d.ckbPreview->click();
    // The size shown is that of a real encoding at the chosen quality, not an estimate.
    EXPECT_EQ(d.lbTamanhoCompact->text(), SizeText(Expected(50).size()));
    EXPECT_EQ(d.imgPreview->pixmap().size(), QSize(40, 30));
    EXPECT_EQ(d.imgPreview->pos(), QPoint(0, 0));
    EXPECT_FALSE(QFile::exists(AppFolder() + QStringLiteral("imgTemp.jpg")));
    EXPECT_TRUE(viewer.changed);

    d.cmbQualidade->setCurrentIndex(0);
    emit d.cmbQualidade->activated(0);
    EXPECT_EQ(d.lbTamanhoCompact->text(), SizeText(Expected(100).size()));
    d.btnCancelar->click();
    EXPECT_TRUE(viewer.changed);
    EXPECT_EQ(FileBytes(original), originalBytes);

    // Switched on with no quality: 100 instead, no preview.
    QFile::remove(ConfigFilePath());
    TfrmSalvarComo empty(viewer, false);
    empty.ckbPreview->click();
    EXPECT_EQ(empty.edtQualidade->text(), QStringLiteral("100"));
    EXPECT_TRUE(empty.lbTamanhoCompact->text().isEmpty());
}

TEST_F(SaveDialog, PreviewIsDraggedOnlyWhileItsEdgesAreNotInsideTheBox)
{
    TfrmSalvarComo d(viewer, false);
    DraggablePreview* p = d.imgPreview;
    // The picture is made large enough to be dragged beyond the edges of its box.
    p->resize(600, 500);
    auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        // The local position is worked out afresh from the global one for every event, because the
        // widget itself moves under the pointer during the drag.
        QMouseEvent e(type, p->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(p, &e);
    };
    // Presses at a point 10, 10 inside the picture, moves half the distance and then all of it,
    // checking the position after each move, and releases. The list therefore needs exactly two
    // positions.
    auto drag = [&](QPoint by, std::initializer_list<QPoint> expectedWhileMoving) {
        const QPoint start = p->mapToGlobal(QPoint(10, 10));
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        auto expected = expectedWhileMoving.begin();
        for (int step = 1; step <= 2; ++step) {
            send(QEvent::MouseMove, start + by * step / 2, Qt::LeftButton);
            EXPECT_EQ(p->pos(), *expected++) << "step " << step;
        }
        send(QEvent::MouseButtonRelease, start + by, Qt::NoButton);
    };
    drag(QPoint(-60, -40), {QPoint(-30, -20), QPoint(-60, -40)});
    EXPECT_EQ(p->pos(), QPoint(-60, -40));
    // Past the box's left and top edges the picture stops following, and the
    // release puts it back at 0.
    drag(QPoint(160, 100), {QPoint(20, 10), QPoint(20, 10)});
    // From -60, -40 the first half step of 80, 50 leads to 20, 10. The second would lead to 100,
    // 60, but the edges are already inside the box, so the picture stays until the release.
    EXPECT_EQ(p->pos(), QPoint(0, 0));
}

TEST_F(SaveDialog, PrefixOptionWritesBesideTheOriginalAndAsksBeforeReplacing)
{
    Settings("0", "60", "0", "novo_");
    const QString target = home() + QStringLiteral("fotos/novo_a.jpg");
    viewer.changed = true;
    EXPECT_TRUE(TfrmSalvarComo::Execute(viewer, true)); // unattended: no window
    EXPECT_EQ(FileBytes(target), Expected(60));
    EXPECT_EQ(FileBytes(original), originalBytes);
    EXPECT_FALSE(viewer.changed);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Changes the rendered image again, so that a replaced target must differ from the first copy.
    neg.SetBrightness(40, false);
    const QByteArray first = FileBytes(target);
    // The target exists by now, so both runs ask text 171 once; the bytes compared afterwards are
    // those left by the Yes run.
    for (auto answer : {platform::Answer::No, platform::Answer::Yes}) {
        dialogs.answers = {answer};
        TfrmSalvarComo::Execute(viewer, true);
    }
    EXPECT_EQ(dialogs.messages(), (QStringList{Text6000("171"), Text6000("171")}));
    EXPECT_NE(FileBytes(target), first);
    EXPECT_EQ(FileBytes(target), Expected(60));
}

TEST_F(SaveDialog, EmptyConfigurationSaveReportsTheQualityError)
{
    TfrmSalvarComo d(viewer, false);
    EXPECT_TRUE(d.edtQualidade->text().isEmpty());
    d.btnSalvarClick(); // option 0, empty prefix: the file itself
    // The question about the existing file comes first and the empty quality is noticed only
    // afterwards, so both messages appear, in this order, and nothing is written.
    EXPECT_EQ(dialogs.messages(), (QStringList{Text6000("171"), Text6000("172")}));
    EXPECT_EQ(FileBytes(original), originalBytes);
}

TEST_F(SaveDialog, OverwriteAndOtherNameOptions)
{
    // Over the file.
    Settings("2", "80", "0", "");
    EXPECT_TRUE(TfrmSalvarComo::Execute(viewer, true));
    EXPECT_EQ(FileBytes(original), Expected(80));

    // Another name, typed without a type: a JPEG with ".jpg"; asked when it exists.
    Settings("1", "80", "0", "");
    for (int round = 0; round < 2; ++round) {
        dialogs.files.push_back(home() + QStringLiteral("outro"));
        // Has to be registered before Execute, which does not return until the dialog is closed.
        WhenShown<TfrmSalvarComo>([](TfrmSalvarComo& d) { d.btnSalvar->click(); });
        TfrmSalvarComo::Execute(viewer, true); // option 1 shows the dialog even for the basket
    }
    EXPECT_EQ(FileBytes(home() + QStringLiteral("outro.jpg")), Expected(80));
    // One message for three saves: overwriting by option 2 asks nothing, the first "outro" finds
    // no "outro.jpg", and only the second round meets an existing file.
    EXPECT_EQ(dialogs.messages(), QStringList{Text6000("173")});
    EXPECT_EQ(ReadSysConfig(QStringLiteral("save_option")), QStringLiteral("1"));
}

// A phone's HEIC is saved as the ".jpg" beside it (asked when that exists);
// a camera JPEG keeps its metadata, turned upright.
TEST_F(SaveDialog, APhonePhotoIsSavedAsTheJpegBesideItAndACameraPhotoKeepsItsMetadata)
{
    const QByteArray heic = phone_photos::HeifEncoded(phone_photos::MarkedUpright(16), heif_compression_HEVC);
    const QString phone = home() + QStringLiteral("fotos/telefone.heic");
    const QString beside = home() + QStringLiteral("fotos/telefone.jpg");
    QFile file(phone);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(heic) == heic.size());
    file.close();
    viewer.OpenImageFile(phone, false);
    ASSERT_EQ(phone_photos::MarkedCorner(viewer.image.RenderBuffer()), 0);
    // Overwriting and an empty prefix both name the photo's own file, and for a HEIC both must end
    // at the JPEG beside it, with the HEIC bytes unchanged.
    for (const char* option : {"2", "0"}) {
        SCOPED_TRACE(option);
        // Removed so that each option starts without a target and no question is asked.
        QFile::remove(beside);
        Settings(option, "80", "0", "");
        EXPECT_TRUE(TfrmSalvarComo::Execute(viewer, true));
        EXPECT_EQ(FileBytes(phone), heic);
        EXPECT_EQ(FileBytes(beside), Expected(80));
    }
    // Unlike overwriting a JPEG, option 2 asks here, since the target is a different file from the
    // one opened. Quality 60 against the stored 80 makes it visible that No kept the old file.
    dialogs.answers = {platform::Answer::No};
    Settings("2", "60", "0", "");
    TfrmSalvarComo::Execute(viewer, true);
    EXPECT_EQ(dialogs.messages(), QStringList{Text6000("171")});
    EXPECT_EQ(FileBytes(beside), Expected(80));

    const QString camera = home() + QStringLiteral("fotos/camera.jpg");
    QFile cameraFile(camera);
    ASSERT_TRUE(cameraFile.open(QIODevice::WriteOnly));
    cameraFile.write(phone_photos::OrientedPhoto(8, 16));
    cameraFile.close();
    viewer.OpenImageFile(camera, false);
    Settings("0", "80", "0", "novo_");
    EXPECT_TRUE(TfrmSalvarComo::Execute(viewer, true));
    const QByteArray saved = FileBytes(home() + QStringLiteral("fotos/novo_camera.jpg"));
    const JpegMetadata kept = ReadJpegMetadata(reinterpret_cast<const uint8_t*>(saved.constData()), std::size_t(saved.size()));
    ASSERT_NE(kept.exif(), nullptr);
    // Exif orientation 1 means the pixels are already upright. A tag left at its old value would
    // make readers turn the picture a second time, which the reopened copy below also checks.
    EXPECT_EQ(ExifOrientation(kept.exif()->payload), 1);
    Picture reopened;
    ASSERT_TRUE(TImageFunctions().LoadImageFile(reopened, home() + QStringLiteral("fotos/novo_camera.jpg")));
    EXPECT_EQ(phone_photos::MarkedCorner(reopened.bitmap()), 0);
}

TEST_F(SaveDialog, FailedSavesLeaveTheFileAndSaySo)
{
    // A type the image files cannot write (the shown file is a GIF).
    const QString gif = home() + QStringLiteral("fotos/anim.gif");
    // The content is still the JPEG's; only the name says GIF, so the refusal comes from the file
    // name's type.
    QFile::copy(original, gif);
    viewer.config.SetFileName(gif);
    Settings("2", "80", "0", "");
    EXPECT_FALSE(TfrmSalvarComo::Execute(viewer, true));
    EXPECT_EQ(dialogs.messages(), QStringList{Text6000("172")});
    EXPECT_EQ(FileBytes(gif), originalBytes);

    // A read-only file: the image files' own message, the file intact.
    viewer.config.SetFileName(original);
    viewer.changed = true;
    // Drops the messages of the previous failure, so that the next comparison sees only its own.
    dialogs.shown.clear();
    ASSERT_EQ(::chmod(QFile::encodeName(original).constData(), 0444), 0);
    EXPECT_FALSE(TfrmSalvarComo::Execute(viewer, true));
    EXPECT_EQ(dialogs.messages(), QStringList{TImageFunctions::SaveErrorText()});
    EXPECT_EQ(FileBytes(original), originalBytes);
    // A failed save must not clear the flag, or the unsaved edit would look as if it were stored.
    EXPECT_TRUE(viewer.changed);

    // A folder that vanished: the same message, nothing created.
    viewer.config.SetFileName(home() + QStringLiteral("sumiu/a.jpg"));
    dialogs.shown.clear();
    EXPECT_FALSE(TfrmSalvarComo::Execute(viewer, true));
    EXPECT_EQ(dialogs.messages(), QStringList{TImageFunctions::SaveErrorText()});
    EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("sumiu")));
}

TEST_F(SaveDialog, ClosingWritesTheFourSettingsBack)
{
    {
        TfrmSalvarComo d(viewer, false);
        d.rdbOverwrite->setChecked(true);
        d.edtQualidade->setText(QStringLiteral("65"));
        d.ckbPreview->setChecked(true);
        d.edtPrefixo->setText(QStringLiteral("copia_"));
        // Queued ahead of ShowModal, which blocks. Escape cancels the save, yet the settings are
        // still written back.
        WhenShown<TfrmSalvarComo>([](TfrmSalvarComo& w) { QTest::keyClick(&w, Qt::Key_Escape); });
        EXPECT_EQ(d.ShowModal(), mrCancel);
    }
    EXPECT_EQ(ReadSysConfig(QStringLiteral("save_option")), QStringLiteral("2"));
    EXPECT_EQ(ReadSysConfig(QStringLiteral("save_quality")), QStringLiteral("65"));
    // A ticked box is stored as -1, the same form the settings test reads as true.
    EXPECT_EQ(ReadSysConfig(QStringLiteral("save_preview")), QStringLiteral("-1"));
    EXPECT_EQ(ReadSysConfig(QStringLiteral("save_prefix")), QStringLiteral("copia_"));
    EXPECT_EQ(FileBytes(original), originalBytes);
}

TEST_F(SaveDialog, ResizeDialogProposesTheDisplayedSizeAndAppliesAtOnce)
{
    viewer.image.SetPicture(Picture(Bitmap24(3000, 2000)));
    // The displayed size differs from the picture's 3000 x 2000, so the fields show which of the
    // two the dialog proposes.
    viewer.display = QSize(900, 600);
    TfrmAlterarTamanho d(neg);
    EXPECT_EQ(Tag(&d), 1200);
    EXPECT_EQ(d.edtAltura->text(), QStringLiteral("0"));
    EXPECT_EQ(Tag(d.ckbUsarZoom), 7);
    // Ticking the box fills in the displayed size and locks the fields; unticking makes them
    // editable again.
    d.ckbUsarZoom->click();
    EXPECT_EQ(d.edtAltura->text(), QStringLiteral("600"));
    EXPECT_EQ(d.edtLargura->text(), QStringLiteral("900"));
    EXPECT_FALSE(d.gbTamanho->isEnabled());
    EXPECT_FALSE(d.edtAltura->isEnabled());
    d.ckbUsarZoom->click();
    EXPECT_TRUE(d.edtAltura->isEnabled());

    d.edtAltura->setText(QStringLiteral("200"));
    d.edtLargura->setText(QStringLiteral("200"));
    d.btnApply->click();
    // The typed 200 x 200 acts as a frame and the proportions are kept: 200 x 2000 / 3000 is
    // 133.3, giving 133.
    EXPECT_EQ(viewer.image.picture().width(), 200);
    EXPECT_EQ(viewer.image.picture().height(), 133);
    // A thousands separator is not accepted as a number when applying, so text 1201 is shown.
    d.edtLargura->setText(QStringLiteral("1.024"));
    d.btnApply->click();
    EXPECT_EQ(dialogs.messages(), QStringList{Text6000("1201")});
}

TEST_F(SaveDialog, ResizeEntryReturnsTheTypedFieldsOnOk)
{
    QString height = QStringLiteral("30"), width = QStringLiteral("40");
    QString shown;
    WhenShown<TfrmAlterarTamanho>([&](TfrmAlterarTamanho& d) {
        shown = d.edtAltura->text() + QLatin1Char('x') + d.edtLargura->text();
        d.edtLargura->setText(QStringLiteral("1.024"));
        d.btnOk->click();
    });
    EXPECT_TRUE(TfrmAlterarTamanho::Execute(neg, height, width));
    EXPECT_EQ(shown, QStringLiteral("30x40"));
    // On OK the text comes back exactly as typed, without being parsed: "1.024" is returned here
    // although applying it is refused.
    EXPECT_EQ(width, QStringLiteral("1.024"));

    WhenShown<TfrmAlterarTamanho>([](TfrmAlterarTamanho& d) { QTest::keyClick(d.edtAltura, Qt::Key_Escape); });
    // Escape makes Execute return false, which is how the caller tells cancelling from OK.
    EXPECT_FALSE(TfrmAlterarTamanho::Execute(neg, height, width));
}
