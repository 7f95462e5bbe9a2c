// The slide show, driven through the real viewer window offscreen.
#include "ViewerTestUtil.h"

#include "core/ConfigStore.h"
#include "core/ImageControl.h"
#include "imaging/ColourValue.h"
#include "imaging/PictureReadAhead.h"
#include "support/PhonePhotos.h"
#include "viewer/SlideShowConnection.h"
#include "viewer/TfrSlideShow.h"
#include "viewer/TfrmSlideShow.h"

#include <QAction>
#include <QCheckBox>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

using namespace viewer_test;

namespace {

class SlideShowTest : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        // Stored here, before a test calls OpenWindow, so that the window gets its slide show
        // connected when it is opened. A test that replaces this function has to connect the slide
        // show itself.
        configureWindow = [](TfrmPhotoView& w) { ConnectSlideShow(w); };
        // Each picture has its own width, so the one shown tells which it is.
        WritePicture(photos + QStringLiteral("a.jpg"), 40, 30);
        WritePicture(photos + QStringLiteral("b.jpg"), 41, 30);
        WritePicture(photos + QStringLiteral("c.bmp"), 42, 30);
        WritePicture(photos + QStringLiteral("d.jpg"), 43, 30);
        // A folder beside the pictures, which stepping must not take for a file: "next" on d.jpg
        // is expected to stay on d.jpg.
        QDir().mkpath(photos + QStringLiteral("sub"));
    }
    void TearDown() override
    {
        // A show left open by a test is deleted before the base class takes down the viewer it
        // works on. If it has already closed, the QPointer is null and nothing is deleted twice.
        if (show)
            delete show.data();
        ViewerFixture::TearDown();
    }

    // Gives the changes with the defaults added for the keys they lack. Passing a width of 5000
    // keeps that width and adds the other five entries. The map compares keys with their case, so
    // a change must spell its key in capitals as below, or the default is added beside it.
    static QMap<QString, QString> Settings(QMap<QString, QString> changes = {})
    {
        const QMap<QString, QString> defaults{{QStringLiteral("SLIDE_LAST_TIME_SLIDE"), QStringLiteral("5")},
                                              {QStringLiteral("SLIDE_LAST_SCREEN_STATE"), QStringLiteral("normal")},
                                              {QStringLiteral("SLIDE_LAST_ZOOM"), QStringLiteral("normal")},
                                              {QStringLiteral("SLIDE_LAST_COLOR"), QStringLiteral("0")},
                                              {QStringLiteral("SLIDE_LAST_WIDTH"), QStringLiteral("500")},
                                              {QStringLiteral("SLIDE_LAST_HEIGHT"), QStringLiteral("400")}};
        for (auto it = defaults.begin(); it != defaults.end(); ++it)
            if (!changes.contains(it.key()))
                changes.insert(it.key(), it.value());
        return changes;
    }

    // The viewer on `file` of the photo folder, then its F5 command.
    TfrmSlideShow* OpenSlideShow(const QString& file = QStringLiteral("a.jpg"))
    {
        // The viewer is opened once per test. A later call reuses it, so a test can close the show
        // and open it again on the settings that the first one stored.
        if (!window) {
            OpenWindow();
            SelectFolder(photos);
            QApplication::processEvents();
        }
        const auto rows = window->gridFiles->findItems(file, Qt::MatchExactly);
        // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a
        // value. For a missing file value(0) gives a null item instead of reading past the end of
        // the list.
        EXPECT_EQ(rows.size(), 1);
        window->gridFiles->setCurrentItem(rows.value(0));
        window->OpenImageFile(photos + file, false);
        window->Action(QStringLiteral("mnuTelaCheia"))->trigger();
        QApplication::processEvents();
        // The show is a top-level window of its own, so it is looked for among those. Hidden ones
        // are passed over, which leaves out a closed show that still waits to be deleted. If none
        // is found the result is null, and the callers check it before use.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TfrmSlideShow*>(w); found && !found->isHidden())
                show = found;
        return show.data();
    }
    void CloseWithF5()
    {
        QTest::keyClick(show.data(), Qt::Key_F5);
        // The closed window is deleted through a deferred-delete event, which an ordinary
        // processEvents call at this level would leave in the queue. Sending it here makes `show`
        // null as soon as this method returns.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The width of the picture shown (40 for a.jpg ... 43 for d.jpg).
    int ShownWidth() const { return show->frSlideShow->imgPreview->Picture().width(); }
    QString Shown() const { return show->status->currentMessage(); }
    static QString Setting(const char* key) { return ReadSysConfig(QLatin1String(key)); }

    // Turns null by itself when the window is deleted, so isNull() is the tests' sign that the
    // show has really closed.
    QPointer<TfrmSlideShow> show;
};

TEST_F(SlideShowTest, OpensOnTheViewersImageWithTheViewerHiddenAndF5ClosesFromAnyState)
{
    InstallSettings(Settings());
    enum class State { Windowed, FullScreen, TimedShow };
    // The settings are installed once, before the loop, so a run starts from what the one before
    // it stored. Closing in full screen stores that state, and the timed run therefore opens in
    // full screen.
    for (State state : {State::Windowed, State::FullScreen, State::TimedShow}) {
        SCOPED_TRACE(static_cast<int>(state));
        TfrmSlideShow* s = OpenSlideShow();
        ASSERT_TRUE(s);
        // Taken while the viewer is hidden behind the show, and compared after F5, so that a
        // viewer that comes back moved or resized is noticed.
        const QRect viewerGeometry = window->geometry();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(s->windowTitle(), QStringLiteral("Slide Show"));
        EXPECT_EQ(Shown(), photos + QStringLiteral("a.jpg"));
        EXPECT_EQ(ShownWidth(), 40);
        // `photos` ends in a slash and StartFolder does not, hence the chopped character.
        EXPECT_EQ(s->StartFolder, photos.chopped(1));
        if (state == State::FullScreen)
            s->btnFullScreen->click();
        if (state == State::TimedShow) {
            // The answer is queued before the click, because the click asks for the interval and
            // needs it before it returns.
            dialogs.inputs.push_back(QStringLiteral("3"));
            s->btnSlide->click();
            ASSERT_TRUE(s->tmSlide->isActive());
        }
        CloseWithF5();
        EXPECT_TRUE(show.isNull());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->geometry(), viewerGeometry);
    }
}

TEST_F(SlideShowTest, KeysAndButtonsStepThroughTheViewersFolder)
{
    InstallSettings(Settings());
    TfrmSlideShow* s = OpenSlideShow();
    ASSERT_TRUE(s);
    // The rows form one walk through the folder, starting at a.jpg with width 40. A row's width
    // depends on the rows before it, so a row added in the middle changes those that follow.
    struct Press {
        std::function<void()> press;
        int width; // the picture shown afterwards
    };
    const Press presses[] = {
        {[&] { QTest::keyClick(s, Qt::Key_Down); }, 41},
        {[&] { QTest::keyClick(s, Qt::Key_PageDown); }, 42},
        {[&] { s->btnNext->click(); }, 43},
        {[&] { s->btnNext->click(); }, 43}, // the last file: nothing further
        {[&] { QTest::keyClick(s, Qt::Key_Up); }, 42},
        {[&] { QTest::keyClick(s, Qt::Key_PageUp); }, 41},
        {[&] { s->mnuAnterior->trigger(); }, 40},
        {[&] { s->mnuProxima->trigger(); }, 41},
    };
    for (const Press& p : presses) {
        p.press();
        EXPECT_EQ(ShownWidth(), p.width);
        // The viewer steps along with the show: its own image must have the same width and its
        // current path must be the one in the show's status bar.
        EXPECT_EQ(window->ViewerImage().picture().width(), p.width);
        EXPECT_EQ(Shown(), window->CurrentImage);
    }
}

// Photos stored turned, with each EXIF orientation: the image page and the
// show have the marked corner top left.
TEST_F(SlideShowTest, EveryOrientationIsShownUprightOnTheImagePageAndInTheShow)
{
    InstallSettings(Settings());
    // Written before the viewer opens the folder, so that they are in its file list. The names
    // sort after d.jpg and in order of orientation, so one "next" leads from one to the following.
    for (int orientation = 1; orientation <= 8; ++orientation)
        WriteBytes(photos + QStringLiteral("o%1.jpg").arg(orientation), phone_photos::OrientedPhoto(orientation, 16));
    TfrmSlideShow* s = OpenSlideShow(QStringLiteral("o1.jpg"));
    ASSERT_TRUE(s);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        EXPECT_EQ(Shown(), photos + QStringLiteral("o%1.jpg").arg(orientation));
        // Corner 0 is the top left. The viewer's bitmap and the image on the show's control are
        // tested apart, as either could be turned without the other.
        EXPECT_EQ(phone_photos::MarkedCorner(window->ViewerImage().picture().bitmap()), 0);
        EXPECT_EQ(phone_photos::MarkedCorner(Bitmap24::fromQImage(show->frSlideShow->imgPreview->Picture())), 0);
        // On the eighth photo there is no next file, and the click leaves the show where it is.
        s->btnNext->click();
    }
}

TEST_F(SlideShowTest, TimedShowStopsByItselfOnTheLastFile)
{
    InstallSettings(Settings());
    TfrmSlideShow* s = OpenSlideShow(QStringLiteral("b.jpg"));
    ASSERT_TRUE(s);
    dialogs.inputs.push_back(QStringLiteral("3"));
    s->btnSlide->click();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("input"));
    EXPECT_EQ(dialogs.shown[0].caption, QStringLiteral("Slides com temporizador"));
    // The answer is in seconds and the timer counts in milliseconds, so 3 becomes 3000.
    EXPECT_EQ(s->tmSlide->interval(), 3000);
    EXPECT_TRUE(s->btnSlide->isChecked());
    EXPECT_TRUE(s->mnuSlides->isChecked());
    EXPECT_EQ(Setting("slide_last_time_slide"), QStringLiteral("3"));
    // The view mode is stored as "slide" while the timer runs and goes back to "normal" when the
    // show ends by itself.
    EXPECT_EQ(Setting("slide_last_view_mode"), QStringLiteral("slide"));

    // The tick is called directly, so the test does not wait three seconds for it. It goes from
    // b.jpg, width 41, to c.bmp, width 42, which is not the last file, and the timer goes on.
    s->TimerTick();
    EXPECT_EQ(ShownWidth(), 42);
    EXPECT_TRUE(s->tmSlide->isActive());
    // This tick shows d.jpg and stops the timer at once. The show does not need a further tick to
    // find that there is no next file.
    s->TimerTick();
    EXPECT_EQ(ShownWidth(), 43);
    EXPECT_FALSE(s->tmSlide->isActive());
    EXPECT_TRUE(s->btnStop->isChecked());
    EXPECT_FALSE(s->mnuSlides->isChecked());
    EXPECT_EQ(Setting("slide_last_view_mode"), QStringLiteral("normal"));
}

TEST_F(SlideShowTest, IntervalsThatAreNotPositiveNumbersAreRefused)
{
    InstallSettings(Settings());
    TfrmSlideShow* s = OpenSlideShow();
    ASSERT_TRUE(s);
    // An answer without a value means that the input box was cancelled, which must bring up no
    // message. "2.5" is refused with the text for things that are not whole numbers, while 0 and
    // -2 have a text of their own.
    struct Case {
        std::optional<QString> answer;
        QString error; // empty: no message
    };
    const QString notPositive = QStringLiteral("O intervalo deve ser maior que zero.");
    const QString notNumber = QStringLiteral("O intervalo deve ser um número inteiro de segundos.");
    const Case cases[] = {{QStringLiteral("0"), notPositive},
                          {QStringLiteral("-2"), notPositive},
                          {QStringLiteral("abc"), notNumber},
                          {QStringLiteral("2.5"), notNumber},
                          {std::nullopt, QString()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or(QStringLiteral("<cancel>")).toStdString());
        // Cleared for each case, so that messages() holds what this answer brought up and not the
        // errors of earlier ones.
        dialogs.shown.clear();
        dialogs.inputs.push_back(c.answer);
        s->btnSlide->click();
        EXPECT_EQ(dialogs.messages(), c.error.isEmpty() ? QStringList() : QStringList{c.error});
        EXPECT_FALSE(s->tmSlide->isActive());
        // The click on the timed button must not leave it pressed after a refusal: the stop button
        // is checked again, and the stored interval remains 5.
        EXPECT_TRUE(s->btnStop->isChecked());
        EXPECT_FALSE(s->btnSlide->isChecked());
        EXPECT_EQ(Setting("slide_last_time_slide"), QStringLiteral("5"));
    }
}

TEST_F(SlideShowTest, TimedShowIsRefusedWhileTheImageCarriesAdjustments)
{
    InstallSettings(Settings());
    TfrmSlideShow* s = OpenSlideShow();
    ASSERT_TRUE(s);
    // Set directly on the facade's image service, which gives the picture an adjustment without
    // going through the viewer's buttons.
    dataModule->Facade().Get<CLNegImage>().SetBrightness(20, false);
    // Saving does not take the adjustments away.
    window->SetImageChanged(false);
    // With the changed flag cleared just above, a refusal here must come from the adjustment
    // itself. No interval is queued, as the click is expected to end in the message.
    s->btnSlide->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Não é possível exibir slides com temporizador enquanto a imagem "
                                                             "atual tiver ajustes. Abra outra imagem e tente novamente.")});
    EXPECT_FALSE(s->tmSlide->isActive());
    EXPECT_TRUE(s->btnStop->isChecked());
    // The manual keys still work, and the next image carries none.
    QTest::keyClick(s, Qt::Key_Down);
    EXPECT_EQ(ShownWidth(), 41);
    dialogs.inputs.push_back(QStringLiteral("4"));
    s->btnSlide->click();
    EXPECT_TRUE(s->tmSlide->isActive());
}

TEST_F(SlideShowTest, EscLeavesFullScreenOnlyAndTheWindowReturnsToItsSize)
{
    InstallSettings(Settings());
    TfrmSlideShow* s = OpenSlideShow();
    ASSERT_TRUE(s);
    const QSize windowed = s->size();
    // In a window Esc does nothing: the show stays open, at the same size and in the same state.
    QTest::keyClick(s, Qt::Key_Escape);
    EXPECT_FALSE(show.isNull());
    EXPECT_EQ(s->size(), windowed);
    EXPECT_EQ(s->ScreenState, QStringLiteral("normal"));

    s->btnFullScreen->click();
    // The change of window state is given time to arrive before the visible parts are looked at.
    // Full screen hides the button panel and the status bar, and leaving it must bring both back.
    QApplication::processEvents();
    EXPECT_TRUE(s->isFullScreen());
    EXPECT_FALSE(s->pnBotoes->isVisible());
    EXPECT_FALSE(s->status->isVisible());
    EXPECT_TRUE(s->mnuTelaCheia->isChecked());
    EXPECT_EQ(Setting("slide_last_screen_state"), QStringLiteral("full"));

    QTest::keyClick(s, Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_FALSE(show.isNull());
    EXPECT_FALSE(s->isFullScreen());
    // Compared with the size from before full screen, so leaving it must give back the window's
    // own size and not keep the screen's.
    EXPECT_EQ(s->size(), windowed);
    EXPECT_TRUE(s->pnBotoes->isVisible());
    EXPECT_TRUE(s->status->isVisible());
    EXPECT_FALSE(s->mnuTelaCheia->isChecked());
    EXPECT_EQ(Setting("slide_last_screen_state"), QStringLiteral("normal"));

    // The tick item switches to the opposite state each time.
    s->mnuTelaCheia->trigger();
    // Besides the button and Esc, the menu item is a third way to change the state. The two
    // triggers go to "full" and back, and have to agree with what the others left behind.
    EXPECT_EQ(s->ScreenState, QStringLiteral("full"));
    s->mnuTelaCheia->trigger();
    EXPECT_EQ(s->ScreenState, QStringLiteral("normal"));
}

TEST_F(SlideShowTest, TheSevenSettingsSurviveARestart)
{
    InstallSettings(Settings());
    TfrmSlideShow* s = OpenSlideShow();
    ASSERT_TRUE(s);
    // The size comes from the installed width and height. The changes that follow use values
    // unlike those installed, so a default cannot pass for a restored value.
    EXPECT_EQ(s->size(), QSize(500, 400));
    dialogs.colours.push_back(QColor(10, 20, 30));
    s->btnColor->click();
    QTest::mouseClick(s->ckbAutoZoom, Qt::LeftButton);
    dialogs.inputs.push_back(QStringLiteral("7"));
    s->btnSlide->click();
    // Resized last, just before closing, with a width and height that must be found in the
    // settings after F5.
    s->resize(520, 410);
    CloseWithF5();
    // The colour is stored as the decimal text of the number that MakeColour builds from its three
    // parts.
    EXPECT_EQ(Setting("slide_last_color"), QString::number(MakeColour(10, 20, 30)));
    EXPECT_EQ(Setting("slide_last_zoom"), QStringLiteral("auto"));
    EXPECT_EQ(Setting("slide_last_time_slide"), QStringLiteral("7"));
    EXPECT_EQ(Setting("slide_last_view_mode"), QStringLiteral("slide"));
    EXPECT_EQ(Setting("slide_last_width"), QStringLiteral("520"));
    EXPECT_EQ(Setting("slide_last_height"), QStringLiteral("410"));

    s = OpenSlideShow();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->BackColor, MakeColour(10, 20, 30));
    EXPECT_EQ(s->frSlideShow->pnImage->palette().color(QPalette::Window), QColor(10, 20, 30));
    EXPECT_EQ(s->ZoomMode, QStringLiteral("auto"));
    EXPECT_TRUE(s->ckbAutoZoom->isChecked());
    EXPECT_EQ(s->SlideSeconds, 7);
    EXPECT_EQ(s->size(), QSize(520, 410));
    // The view mode was stored as "slide" and the 7 seconds are restored, yet opening the show
    // again must not start the timer.
    EXPECT_FALSE(s->tmSlide->isActive());

    // Closed in full screen: the screen's size is stored, and the window
    // comes back on the whole screen.
    s->btnFullScreen->click();
    QApplication::processEvents();
    // Read while the window fills the screen, since the actual size depends on the screen the test
    // runs on.
    const QSize screen = s->size();
    CloseWithF5();
    EXPECT_EQ(Setting("slide_last_width"), QString::number(screen.width()));
    EXPECT_EQ(Setting("slide_last_screen_state"), QStringLiteral("full"));
    s = OpenSlideShow();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isFullScreen());
    // Esc has to work as well when the show was opened in full screen from the settings and not
    // put there by the button.
    QTest::keyClick(s, Qt::Key_Escape);
    EXPECT_FALSE(s->isFullScreen());
}

TEST_F(SlideShowTest, AStoredWidthAsWideAsTheScreenOpensMaximised)
{
    // The width of 5000 takes the place of the default 500, and the other settings, the height of
    // 400 among them, remain.
    InstallSettings(Settings({{QStringLiteral("SLIDE_LAST_WIDTH"), QStringLiteral("5000")}}));
    TfrmSlideShow* s = OpenSlideShow();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isMaximized());
}

TEST_F(SlideShowTest, AMissingNumberStopsTheRestoringThere)
{
    // The last argument names a key to leave out of the installed settings. It is needed because
    // Settings() would otherwise put the default colour back. The zoom is read before the colour
    // and the size after it, so a height of 410 is stored but not applied.
    InstallSettings(Settings({{QStringLiteral("SLIDE_LAST_ZOOM"), QStringLiteral("auto")},
                              {QStringLiteral("SLIDE_LAST_HEIGHT"), QStringLiteral("410")}}),
                    {QStringLiteral("SLIDE_LAST_COLOR")});
    TfrmSlideShow* s = OpenSlideShow();
    ASSERT_TRUE(s);
    // Restored before the colour; the size keeps the design values.
    EXPECT_EQ(s->ZoomMode, QStringLiteral("auto"));
    EXPECT_EQ(s->size(), QSize(600, 445));
    // Opening with a setting missing must leave the stored height alone and not write the design
    // height of 445 over it.
    EXPECT_EQ(Setting("slide_last_height"), QStringLiteral("410"));
}

TEST_F(SlideShowTest, ZoomModesFillTheAreaOrCentreThePicture)
{
    InstallSettings(Settings());
    TfrmSlideShow* s = OpenSlideShow();
    ASSERT_TRUE(s);
    ImageControl* image = s->frSlideShow->imgPreview;
    QWidget* area = s->frSlideShow->pnImage;
    // Both halves are rounded down by themselves, which can differ by a pixel from halving the
    // difference: an area of 100 and a picture of 41 give 50 - 20 = 30, whereas (100 - 41) / 2 is
    // 29. The expected value has to use the same form as the program.
    auto centred = [&] {
        return QPoint(area->width() / 2 - image->width() / 2, area->height() / 2 - image->height() / 2);
    };
    // In normal mode the control is as large as the picture and is moved to the middle of the
    // area; resizing the window must centre it again.
    EXPECT_EQ(image->size(), QSize(40, 30));
    EXPECT_EQ(image->pos(), centred());
    s->resize(450, 380);
    QApplication::processEvents();
    EXPECT_EQ(image->pos(), centred());

    QTest::mouseClick(s->ckbAutoZoom, Qt::LeftButton);
    EXPECT_EQ(Setting("slide_last_zoom"), QStringLiteral("auto"));
    EXPECT_TRUE(s->mnuZoomAutomatico->isChecked());
    // In automatic mode the control covers the whole area, and the picture is fitted inside it.
    EXPECT_EQ(image->geometry(), area->rect());
    // The picture is enlarged proportionally to the area.
    const QSize fitted = QSize(40, 30).scaled(area->size(), Qt::KeepAspectRatio);
    // Fitting keeps the 4 to 3 shape, so the tighter side decides: an area of 400 × 270 would give
    // 360 × 270.
    EXPECT_EQ(image->PictureRect().size(), fitted);
    s->resize(480, 300);
    QApplication::processEvents();
    EXPECT_EQ(image->geometry(), area->rect());
    // After the resize the image held by the control must have the fitted size for the new area,
    // so it has been scaled afresh and not kept from the old one.
    EXPECT_EQ(image->Picture().size(), QSize(40, 30).scaled(area->size(), Qt::KeepAspectRatio));

    s->mnuZoomAutomatico->trigger();
    EXPECT_EQ(s->ZoomMode, QStringLiteral("normal"));
    EXPECT_FALSE(s->ckbAutoZoom->isChecked());
    // Back in normal mode the picture has its first size again, so the scaling for the automatic
    // mode must not have replaced the original.
    EXPECT_EQ(image->size(), QSize(40, 30));
    EXPECT_EQ(image->pos(), centred());
}

TEST_F(SlideShowTest, PreviousOnTheFirstFileLeavesFullScreenAndDisablesPrevious)
{
    InstallSettings(Settings({{QStringLiteral("SLIDE_LAST_SCREEN_STATE"), QStringLiteral("full")}}));
    TfrmSlideShow* s = OpenSlideShow();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isFullScreen());
    // a.jpg is the first file, so there is nowhere to go. The handler then leaves full screen,
    // which makes the button panel visible again, and disables "previous" in both the panel and
    // the menu.
    s->btnPriorClick();
    EXPECT_FALSE(s->isFullScreen());
    EXPECT_FALSE(s->btnPrior->isEnabled());
    EXPECT_FALSE(s->mnuAnterior->isEnabled());
    EXPECT_TRUE(s->btnNext->isEnabled());
    s->btnNextClick();
    // Moving on to b.jpg gives "previous" a file again, so it has to be enabled once more.
    EXPECT_TRUE(s->btnPrior->isEnabled());
    EXPECT_TRUE(s->btnNext->isEnabled());
    EXPECT_EQ(ShownWidth(), 41);
}

TEST_F(SlideShowTest, TheNextPictureIsDecodedAheadInTheDirectionOfTravel)
{
    InstallSettings(Settings());
    TfrmSlideShow* s = OpenSlideShow(QStringLiteral("b.jpg"));
    ASSERT_TRUE(s);
    PictureReadAhead& readAhead = s->ReadAhead();
    // Opening on b.jpg is enough to start decoding the next file, before a key has been pressed.
    EXPECT_TRUE(readAhead.Has(photos + QStringLiteral("c.bmp")));
    // The decode is finished before the key is pressed, so the load that follows finds the picture
    // ready.
    readAhead.WaitForDecodes();
    QTest::keyClick(s, Qt::Key_Down);
    // Taken by the viewer's load; the one after is on its way.
    EXPECT_EQ(ShownWidth(), 42);
    EXPECT_FALSE(readAhead.Has(photos + QStringLiteral("c.bmp")));
    EXPECT_TRUE(readAhead.Has(photos + QStringLiteral("d.jpg")));
    QTest::keyClick(s, Qt::Key_Up);
    // A decode let go counts until it ends: waited for, so that a busy
    // machine (d.jpg still decoding) does not decide the outcome.
    readAhead.WaitForDecodes();
    EXPECT_TRUE(readAhead.Has(photos + QStringLiteral("a.jpg")));
    EXPECT_FALSE(readAhead.Has(photos + QStringLiteral("d.jpg")));
    // The three are c.bmp on opening, d.jpg after Down and a.jpg after Up. A higher count would
    // mean that a picture was decoded ahead twice, or that one was started in the wrong direction.
    EXPECT_EQ(readAhead.DecodesStarted(), 3);
}

TEST_F(SlideShowTest, ClarivoOpensAndTheSlideShowCloses)
{
    InstallSettings(Settings());
    int opened = 0;
    // This replaces the function stored by SetUp, so it has to connect the slide show again;
    // without that the F5 command would open nothing.
    configureWindow = [&](TfrmPhotoView& w) {
        ConnectSlideShow(w);
        w.Hooks.openClarivo = [&] { ++opened; };
    };
    TfrmSlideShow* s = OpenSlideShow();
    ASSERT_TRUE(s);
    s->btnClarivo->click();
    // The button closes the show as F5 does, so the deferred delete has to be carried out here as
    // well before `show` can be null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(show.isNull());
    EXPECT_TRUE(window->isVisible());
}

} // namespace
