// The image page's display: zoom steps (buttons and wheel), the fitted and
// zoomed drawing, scroll bars, panning that follows the pointer, and the crop
// tool end to end.
#include "DisplayTestUtil.h"
#include "core/ConfigStore.h"
#include "imaging/AdjustableImage.h"
#include "imaging/CLNegImage.h"
#include "imaging/ImagingTestUtil.h"
#include "platform/ScriptedDialogs.h"
#include "viewer/CropOverlay.h"
#include "viewer/ImageDisplay.h"
#include "viewer/RenderedImage.h"
#include "viewer/TfrEfeitos.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>

using display_test::Coded;
using imaging_test::Flat;
using imaging_test::PixelAt;
using imaging_test::Rgb;
using imaging_test::SetPixelAt;

namespace {

// 600 × 400 in four quadrants: red, green / blue, white.
Bitmap24 Quadrants()
{
    // The four colours differ, so a picture drawn mirrored, turned or with swapped channels fails
    // at one of the points read.
    Bitmap24 b(600, 400);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x)
            SetPixelAt(b, x, y,
                       y < 200 ? (x < 300 ? Rgb{220, 0, 0} : Rgb{0, 180, 0})
                               : (x < 300 ? Rgb{0, 0, 200} : Rgb{255, 255, 255}));
    return b;
}

// Given as red, green, blue. A pixel of Coded therefore reads {7, y, x}, with x and y mod 256.
Rgb ColourAt(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return {c.red(), c.green(), c.blue()};
}

// Rounds halves to the even number in the default rounding mode: 2.5 gives 2 and 3.5 gives 4,
// where std::round would give 3 and 4. The expected sizes and crop edges are computed with it.
int Round(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

// The image is declared before the display, which keeps a pointer to it, and so is destroyed after
// it.
class ImageDisplayTest : public testing::Test {
protected:
    void SetUp() override
    {
        image.SetPicture(Picture(Coded(600, 400)));
        display.SetImage(&image);
        display.SetCropButton(&cropButton);
        cropButton.setCheckable(true);
        // Smaller than the 600 × 400 picture both ways, so that at 100 % there is something to
        // scroll and to pan.
        display.resize(420, 360);
        display.show();
        // The layout has its real sizes only once the window is on screen, and the next line
        // measures the view.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&display));
        // The view without scroll bars (what the fitted picture fills).
        panel = display.sbxImage->size();
        ASSERT_LT(panel.width(), 600);
        ASSERT_LT(panel.height(), 400);
    }

    // In a zoomed view this is the size of the scaled picture. In the fitted view the control
    // fills the whole panel, and PictureRect tells where the picture lies in it.
    QSize ImageSize() const { return display.image->size(); }

    platform::ScriptedDialogs dialogs;
    AdjustableImage image;
    ImageDisplay display;
    QToolButton cropButton;
    QSize panel;
};

} // namespace

TEST_F(ImageDisplayTest, ZoomStepsFromTheFitViewAndFrom100Percent)
{
    // Counts how often a zoom change asks for the repair modes to be left.
    QSignalSpy leave(&display, &ImageDisplay::leaveRepairModes);

    display.ZoomFit();
    EXPECT_TRUE(display.AutoZoom);
    // 0 marks the fitted view; it is not the scale shown.
    EXPECT_EQ(display.ZoomPercent, 0);
    EXPECT_EQ(display.image->geometry(), display.pnImage->rect());
    EXPECT_TRUE(display.bar->btnFit->isChecked());
    EXPECT_TRUE(display.bar->btnZoomPlus->isEnabled());
    EXPECT_TRUE(display.bar->btnZoomMinus->isEnabled());
    EXPECT_EQ(ReadSysConfig(QStringLiteral("auto_zoom")), QStringLiteral("-1"));
    EXPECT_EQ(leave.count(), 0);  // the fit view keeps the repair modes
    const int fitted = display.image->PictureRect().width();

    // From the fit view a step in goes to the next 20 % above its scale.
    display.ZoomIn();
    EXPECT_EQ(display.ZoomPercent % 20, 0);
    EXPECT_GT(ImageSize().width(), fitted);
    // At most one step wider: 20 % of 600 is 120 pixels.
    EXPECT_LE(ImageSize().width(), fitted + 600 * 20 / 100);
    // One percent of 600 × 400 is 6 × 4 pixels.
    EXPECT_EQ(ImageSize(), QSize(6 * display.ZoomPercent, 4 * display.ZoomPercent));
    EXPECT_FALSE(display.AutoZoom);
    // A step in turns smoothing off; the step out at the end of this test turns it on.
    EXPECT_FALSE(display.image->Smooth());
    // Checked after a step as well, so it stands for a view that is not fitted, whatever the
    // percent reached.
    EXPECT_TRUE(display.bar->btnZoom100->isChecked());
    EXPECT_EQ(ReadSysConfig(QStringLiteral("auto_zoom")), QStringLiteral("0"));

    display.ZoomActual();
    EXPECT_EQ(display.ZoomPercent, 100);
    EXPECT_EQ(display.image->geometry(), QRect(0, 0, 600, 400));

    // From 100 % down: 80, 60, 40 and 20 %. The fifth step stays at 20 %, the smallest zoom, so
    // its size repeats.
    const QSize expected[] = {{480, 320}, {360, 240}, {240, 160}, {120, 80}, {120, 80}};
    for (const QSize& size : expected) {
        display.ZoomOut();
        EXPECT_EQ(ImageSize(), size);
    }
    EXPECT_EQ(display.ZoomPercent, 20);
    // One step in, one change to 100 % and five steps out. The last step out counts although it
    // changed nothing; the fitted view did not count.
    EXPECT_EQ(leave.count(), 7);

    // A step out of the fit view goes to the next 20 % below, drawn smoothly.
    display.ZoomFit();
    display.ZoomOut();
    EXPECT_EQ(display.ZoomPercent % 20, 0);
    EXPECT_LT(ImageSize().width(), fitted);
    EXPECT_GE(ImageSize().width(), fitted - 600 * 20 / 100);
    EXPECT_TRUE(display.image->Smooth());
}

TEST_F(ImageDisplayTest, TheFitButtonsFollowTheirGroup)
{
    display.bar->btnFit->click();
    EXPECT_TRUE(display.AutoZoom);
    EXPECT_EQ(display.ZoomPercent, 0);
    display.bar->btnZoom100->click();
    EXPECT_FALSE(display.AutoZoom);
    EXPECT_FALSE(display.bar->btnFit->isChecked());
    EXPECT_EQ(display.ZoomPercent, 100);
    display.bar->btnZoomPlus->click();
    EXPECT_EQ(display.ZoomPercent, 120);
    display.bar->btnZoomMinus->click();
    EXPECT_EQ(display.ZoomPercent, 100);
}

TEST_F(ImageDisplayTest, FittedViewShowsTheWholePictureCentred)
{
    image.SetPicture(Picture(Quadrants()));
    display.ZoomFit();
    // In the fitted view the control covers the panel exactly, so the positions from PictureRect
    // can be used as they are in this shot of the panel.
    const QImage shot = display.pnImage->grab().toImage();
    display_test::SaveScreenshot(display.grab().toImage(), QStringLiteral("display-fit"));

    const double scale = CLNegImage::BrushDisplayScale(panel, QSize(600, 400));
    const QRect drawn = display.image->PictureRect();
    EXPECT_EQ(drawn.size(), QSize(Round(600 * scale), Round(400 * scale)));
    // Whole-number halves: when the space left over is odd, the spare pixel goes to the right or
    // the bottom. 5 pixels over put 2 on the left.
    EXPECT_EQ(drawn.topLeft(), QPoint((panel.width() - drawn.width()) / 2, (panel.height() - drawn.height()) / 2));
    // A quarter and three quarters of the way across fall in the middle of a quadrant, away from
    // the edges where scaling may mix the colours.
    const int x1 = drawn.left() + drawn.width() / 4, x3 = drawn.left() + drawn.width() * 3 / 4;
    const int y1 = drawn.top() + drawn.height() / 4, y3 = drawn.top() + drawn.height() * 3 / 4;
    EXPECT_EQ(ColourAt(shot, x1, y1), (Rgb{220, 0, 0}));
    EXPECT_EQ(ColourAt(shot, x3, y1), (Rgb{0, 180, 0}));
    EXPECT_EQ(ColourAt(shot, x1, y3), (Rgb{0, 0, 200}));
    EXPECT_EQ(ColourAt(shot, x3, y3), (Rgb{255, 255, 255}));
}

TEST_F(ImageDisplayTest, ZoomedViewsDrawTheRightPartOfThePicture)
{
    display.ZoomActual();
    // Moves the picture 60 left and 50 up, so the view's corner shows picture pixel (60, 50), and
    // view point (30, 20) shows (90, 70).
    display.PlaceImage(QPoint(-60, -50));
    QImage shot = display.sbxImage->viewport()->grab().toImage();
    EXPECT_EQ(ColourAt(shot, 0, 0), (Rgb{7, 50, 60}));
    EXPECT_EQ(ColourAt(shot, 30, 20), (Rgb{7, 70, 90}));

    display.ZoomIn();  // 120 %, not smoothed: the pixel under each centre
    ASSERT_EQ(ImageSize(), QSize(720, 480));
    display.image->move(0, 0);
    shot = display.image->grab().toImage();
    // The centre of control pixel 60 lies at 60.5 / 1.2 = 50.4, so picture pixel 50 is drawn. For
    // the last pixel, 719.5 / 1.2 = 599.6 and 479.5 / 1.2 = 399.6 give 599 and 399.
    EXPECT_EQ(ColourAt(shot, 60, 60), (Rgb{7, 50, 50}));
    EXPECT_EQ(ColourAt(shot, 719, 479), (Rgb{7, 399 % 256, 599 % 256}));
}

TEST_F(ImageDisplayTest, PanningFollowsThePointerAndStaysInTheView)
{
    display.ZoomActual();
    RenderedImage* control = display.image;
    QScrollBar* across = display.sbxImage->horizontalScrollBar();
    QScrollBar* down = display.sbxImage->verticalScrollBar();
    const QSize view = display.sbxImage->viewport()->size();

    // The drag below ends at (-60, -50). The view has to be small enough to allow that, or the
    // limits at the edges would change the expected numbers.
    ASSERT_LE(view.width() - 600, -60);
    ASSERT_LE(view.height() - 400, -50);
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_EQ(control->cursor().shape(), Qt::SizeAllCursor);
    QTest::mouseMove(control, QPoint(270, 175));
    // The image follows during the drag; the scroll bars show where it is.
    EXPECT_EQ(display.ImageOffset(), QPoint(-30, -25));
    // A scroll bar holds the offset with its sign turned round: -30 across is the value 30.
    EXPECT_EQ(QPoint(across->value(), down->value()), QPoint(30, 25));
    // The control moved with the pointer: the same control point is now
    // 30, 25 further on the screen.
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(270, 175));
    // The mouse position is relative to the control, which has already moved, so (270, 175) adds
    // another (-30, -25): -30 + (270 - 300) = -60.
    EXPECT_EQ(display.ImageOffset(), QPoint(-60, -50));
    EXPECT_NE(control->cursor().shape(), Qt::SizeAllCursor);

    // Too far: the right and bottom edges meet the view's.
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(500, 390));
    // Released without a move in between: the release itself carries the picture to its last
    // position. It asks for 500 to the left, and the limit stops it where the picture's right edge
    // meets the view's.
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(0, 0));
    EXPECT_EQ(display.ImageOffset(), QPoint(view.width() - 600, view.height() - 400));
    EXPECT_EQ(across->value(), across->maximum());
    EXPECT_EQ(down->value(), down->maximum());

    // Back past the corner: no gap at the left or top.
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(10, 10));
    // Asks for 490 right and 380 down, more than is left, so the offset stops at 0 both ways.
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(500, 390));
    EXPECT_EQ(display.ImageOffset(), QPoint(0, 0));

    // A right press opens the pop-up menu, which takes the release: no pan
    // begins, and the next drag ends with the normal pointer.
    QTest::mousePress(control, Qt::RightButton, {}, QPoint(100, 100));
    EXPECT_NE(control->cursor().shape(), Qt::SizeAllCursor);
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(300, 200));
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(290, 195));
    EXPECT_EQ(display.ImageOffset(), QPoint(-10, -5));
    EXPECT_NE(control->cursor().shape(), Qt::SizeAllCursor);

    // Moving a scroll bar scrolls the picture.
    across->setValue(25);
    // The link works both ways: a drag sets the bars, and a bar moves the picture.
    EXPECT_EQ(display.ImageOffset().x(), -25);
}

TEST_F(ImageDisplayTest, ScrollBarsOnlyWhileThePictureIsLargerThanTheView)
{
    QScrollBar* across = display.sbxImage->horizontalScrollBar();
    QScrollBar* down = display.sbxImage->verticalScrollBar();
    display.ZoomActual();
    // Scroll bars and layouts are brought up to date by events, which have to run before the
    // values are read.
    QApplication::processEvents();
    // The range is the part of the picture that does not fit. It is measured against the viewport,
    // which the visible bars have made smaller than the panel size stored in SetUp.
    EXPECT_EQ(across->maximum(), 600 - display.sbxImage->viewport()->width());
    EXPECT_EQ(down->maximum(), 400 - display.sbxImage->viewport()->height());
    EXPECT_TRUE(across->isVisible());

    // Four steps reach 20 %; the fifth changes nothing.
    for (int step = 0; step < 5; ++step)
        display.ZoomOut(); // down to 20 %: smaller than the view, centred
    QApplication::processEvents();
    EXPECT_EQ(across->maximum(), 0);
    EXPECT_EQ(down->maximum(), 0);
    // Read again, because the viewport grows when the bars go away.
    const QSize view = display.sbxImage->viewport()->size();
    EXPECT_EQ(display.ImageOffset(), QPoint((view.width() - 120) / 2, (view.height() - 80) / 2));

    display.ZoomFit();
    QApplication::processEvents();
    EXPECT_EQ(across->maximum(), 0);
    EXPECT_EQ(display.image->geometry(), display.pnImage->rect());
    EXPECT_EQ(display.pnImage->size(), display.sbxImage->viewport()->size());
}

TEST_F(ImageDisplayTest, TheWheelStepsTheZoomAroundThePointer)
{
    // Sends the event straight to a widget. The local and global positions must describe the same
    // point, and a delta of 120 is one notch of a usual wheel.
    const auto wheel = [&](QWidget* target, QPoint at, int delta) {
        QWheelEvent event(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    };
    display.ZoomActual();
    QWidget* view = display.sbxImage->viewport();
    wheel(view, QPoint(100, 80), 120);
    EXPECT_EQ(display.ZoomPercent, 120);
    // Picture point (100, 80) lies at (120, 96) in the control at 120 %, so the control has to
    // start at (-20, -16) to keep it under the pointer.
    EXPECT_EQ(ImageSize(), QSize(720, 480));
    // The picture point (100, 80) under the pointer is still under it.
    EXPECT_EQ(display.ImageOffset(), QPoint(100 - 120, 80 - 96));

    // Half notches add up; a notch down steps back.
    wheel(view, QPoint(100, 80), 60);
    EXPECT_EQ(display.ZoomPercent, 120);
    wheel(view, QPoint(100, 80), 60);
    EXPECT_EQ(display.ZoomPercent, 140);
    // Sent to the picture's control this time, with the point turned into its coordinates, so the
    // pointer is at the same place in the view. At 140 % the offset was (-40, -32); the step down
    // brings back (-20, -16).
    wheel(display.image, display.image->mapFrom(view, QPoint(100, 80)), -120);
    EXPECT_EQ(display.ZoomPercent, 120);
    EXPECT_EQ(display.ImageOffset(), QPoint(100 - 120, 80 - 96));

    // From the fitted view the first notch goes to the step above the fitted scale.
    display.ZoomFit();
    // ZoomPercent is 0 in the fitted view, so the scale really shown has to be asked for
    // separately.
    const double fitted = display.ShownPercent();
    wheel(view, QPoint(10, 10), 120);
    EXPECT_FALSE(display.AutoZoom);
    EXPECT_GT(display.ZoomPercent, fitted);
    EXPECT_EQ(display.ZoomPercent % 20, 0);
}

TEST_F(ImageDisplayTest, NoPanningWhenFittedOrInARepairMode)
{
    QSignalSpy pressed(&display, &ImageDisplay::imagePressed);
    display.ZoomFit();
    const QRect fitted = display.image->geometry();
    QTest::mousePress(display.image, Qt::LeftButton, {}, QPoint(200, 150));
    QTest::mouseRelease(display.image, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(display.image->geometry(), fitted);

    display.ZoomActual();
    display.SetRepairMode(true);
    // The same drag as above, now at 100 %, where it would pan if the repair mode did not hold it
    // back.
    QTest::mousePress(display.image, Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_NE(display.image->cursor().shape(), Qt::SizeAllCursor);
    QTest::mouseRelease(display.image, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(display.ImageOffset(), QPoint(0, 0));
    // The press in the fitted view is reported too, so the one made in the repair mode is the
    // second. Its arguments are the position in the control and the button.
    ASSERT_EQ(pressed.count(), 2);
    EXPECT_EQ(pressed.at(1).at(0).toPoint(), QPoint(200, 150));
    EXPECT_EQ(pressed.at(1).at(1).value<Qt::MouseButton>(), Qt::LeftButton);
}

TEST_F(ImageDisplayTest, CropOnTheFittedImage)
{
    QSignalSpy modified(&display, &ImageDisplay::imageModified);
    display.ZoomFit();
    // Hides the zoom buttons, so the scale cannot be changed with them while a selection is being
    // made. The overlay does not exist yet at this point.
    display.SetCropMode(true);
    EXPECT_TRUE(cropButton.isChecked());
    EXPECT_TRUE(display.bar->btnFit->isHidden());
    EXPECT_TRUE(display.bar->btnZoomMinus->isHidden());

    // The first move over the image builds the overlay at the picture's scale.
    QTest::mouseMove(display.image, QPoint(50, 50));
    // Hiding the control does not change its size, so the scale can still be worked out from it
    // after the overlay has taken its place.
    const double scale = CLNegImage::BrushDisplayScale(display.image->size(), QSize(600, 400));
    EXPECT_DOUBLE_EQ(display.DisplayScale, scale);
    ASSERT_TRUE(display.pnImageSel->isVisible());
    EXPECT_FALSE(display.image->isVisible());
    EXPECT_EQ(display.pnImageSel->size(), QSize(Round(600 * scale), Round(400 * scale)));
    // The overlay lies exactly over the drawn picture, so nothing seems to move when one replaces
    // the other.
    EXPECT_EQ(display.pnImageSel->pos(), display.image->PictureRect().topLeft());

    QWidget* sel = display.pnImageSel->imageSel;
    QTest::mousePress(sel, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(sel, QPoint(100, 80));
    EXPECT_TRUE(display.pnImageSel->Selector().Drawn);
    // The release ends the selection and asks whether to crop. No answer is queued here and the
    // crop goes ahead, so the scripted dialogs answer yes by themselves.
    QTest::mouseRelease(sel, Qt::LeftButton, {}, QPoint(100, 80));

    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].buttons, platform::BoxButtons::YesNo);
    // Inside the selection's border, mapped back to picture pixels.
    const int left = Round(21 / scale), right = Round(99 / scale);
    const int top = Round(21 / scale), bottom = Round(79 / scale);
    ASSERT_EQ(QSize(image.picture().width(), image.picture().height()), QSize(right - left, bottom - top));
    // The coded pixel tells its old position, so the first pixel shows where the crop began.
    EXPECT_EQ(PixelAt(image.RenderBuffer(), 0, 0), (Rgb{7, top, left}));
    EXPECT_FALSE(display.CropMode);
    EXPECT_FALSE(cropButton.isChecked());
    EXPECT_FALSE(display.bar->btnFit->isHidden());
    EXPECT_FALSE(display.pnImageSel->isVisible());
    EXPECT_TRUE(display.image->isVisible());
    EXPECT_EQ(modified.count(), 1);
    // The view stays fitted around the cropped picture.
    EXPECT_TRUE(display.AutoZoom);
    EXPECT_EQ(display.image->geometry(), display.pnImage->rect());
}

TEST_F(ImageDisplayTest, AnsweringNoToTheCropStillLeavesTheToolAndKeepsTheZoom)
{
    dialogs.answers.push_back(platform::Answer::No);
    QSignalSpy modified(&display, &ImageDisplay::imageModified);
    // The display starts at 100 %, so one step in gives 120 %.
    display.ZoomIn();  // 120 %: the overlay is drawn at 1.2
    display.SetCropMode(true);
    QTest::mouseMove(display.image, QPoint(10, 10));
    EXPECT_DOUBLE_EQ(display.DisplayScale, 1.2);
    QWidget* sel = display.pnImageSel->imageSel;
    QTest::mousePress(sel, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(sel, QPoint(60, 60));
    QTest::mouseRelease(sel, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_EQ(image.picture().bitmap(), Coded(600, 400));
    // The signal is sent after a no as well, when the picture is the same, so a receiver cannot
    // take it as proof of a change.
    EXPECT_EQ(modified.count(), 1);
    EXPECT_FALSE(display.CropMode);
    EXPECT_EQ(display.ZoomPercent, 120);
    EXPECT_EQ(ImageSize(), QSize(720, 480));
}

TEST_F(ImageDisplayTest, TheOverlayOfAPannedImageStartsAtThePanelsCorner)
{
    display.ZoomActual();
    // The offset set below must be within the limits for this view, or PlaceImage would stop short
    // of it.
    ASSERT_LE(panel.width() - 600, -50);
    ASSERT_LE(panel.height() - 400, -30);
    display.PlaceImage(QPoint(-50, -30));
    display.SetCropMode(true);
    QTest::mouseMove(display.image, QPoint(150, 100));
    EXPECT_EQ(display.pnImageSel->pos(), QPoint(0, 0));
    // The panel grows to the whole picture and the overlay starts at its corner. The offset of
    // (-50, -30) passes from the control's position to the scroll bars, as 50 and 30.
    EXPECT_EQ(display.pnImage->size(), QSize(600, 400));
    // The part that was in view stays in view.
    EXPECT_EQ(display.sbxImage->horizontalScrollBar()->value(), 50);
    EXPECT_EQ(display.sbxImage->verticalScrollBar()->value(), 30);
}

TEST_F(ImageDisplayTest, TheControlFollowsTheRenderedPicture)
{
    display.ZoomActual();
    image.SetPicture(Picture(Flat(50, 30, {1, 2, 3})));
    EXPECT_EQ(ImageSize(), QSize(50, 30));
    display.ZoomIn();
    image.SetPicture(Picture(Flat(100, 50, {1, 2, 3})));
    // The zoom outlives a change of picture: 100 × 50 at the 120 % already set gives 120 × 60.
    EXPECT_EQ(ImageSize(), QSize(120, 60));
}

TEST_F(ImageDisplayTest, OpeningSteps)
{
    display.ShowLoadingCover(true);
    EXPECT_TRUE(display.pnCobretudo->isVisible());
    // The cover must hide the whole view, or parts of the picture being replaced would show beside
    // it.
    EXPECT_TRUE(display.pnCobretudo->geometry().contains(QRect(QPoint(0, 0), display.sbxImage->viewport()->size())));
    display.ShowLoadingCover(false);
    EXPECT_FALSE(display.pnCobretudo->isVisible());

    display.ZoomFit();
    display.ZoomIn();
    // Leaves the control zoomed and moved, so that the reset below has a size, a position and a
    // percent to undo.
    display.image->move(-30, -30);
    display.ResetImageControl();
    EXPECT_EQ(display.image->geometry(), QRect(0, 0, 600, 400));
    // Shown at its own size: a step in from here gives 120 %, whatever the
    // route that loads the picture.
    EXPECT_EQ(display.ZoomPercent, 100);
    // ShowOpenedImage goes by this flag: when it is set, the opened picture is fitted and
    // ZoomPercent becomes 0 again.
    display.AutoZoom = true;
    display.ShowOpenedImage();
    EXPECT_EQ(display.ZoomPercent, 0);
    EXPECT_EQ(display.image->geometry(), display.pnImage->rect());
    const int fitted = display.image->PictureRect().width();
    display.ZoomIn();
    EXPECT_GT(ImageSize().width(), fitted);
}

TEST(ImagePageLook, PanelAboveAFittedPhoto)
{
    // A generated landscape: sky, sun, hills.
    Bitmap24 photo(1800, 1200);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            // The two waves add at most 160 either way, so the ridge stays between rows 600 and
            // 920. The sun, 110 around row 300, ends at row 410 and is never covered.
            const double hill = 760 + 120 * std::sin(x / 260.0) + 40 * std::sin(x / 53.0);
            const double sun = std::hypot(x - 1300.0, y - 300.0);
            // The channels stay within 0 to 255 down to the last row: at y = 1199 this gives 189,
            // 235 and 176.
            Rgb c{90 + y / 12, 150 + y / 14, 235 - y / 20};
            if (sun < 110)
                c = {255, 236, 150};
            if (y > hill)
                c = {60 + (x % 97) / 6, 125 + (y - int(hill)) / 8, 55};
            SetPixelAt(photo, x, y, c);
        }
    // Declared before the page, so the display on it, which points to this image, is destroyed
    // first.
    AdjustableImage image(Picture(std::move(photo)));

    QSplitter page(Qt::Vertical);
    // The splitter is the parent of the panel and the display and deletes them, so they are not
    // deleted here.
    auto* panel = new TfrEfeitos(&page);
    auto* display = new ImageDisplay(&page);
    page.addWidget(panel);
    page.addWidget(display);
    display->SetImage(&image);
    display->SetCropButton(panel->btnModoCorte);
    page.resize(1000, 720);
    // The panel gets the height for tab 1, the tab selected on the next line, and the display gets
    // the rest of the 720.
    page.setSizes({TfrEfeitos::TabHeight(1), 720 - TfrEfeitos::TabHeight(1)});
    panel->pgcAjustes->setCurrentIndex(1);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    display->ZoomFit();
    QApplication::processEvents();

    // The whole photo shows below the panel, centred in the image area.
    const QRect drawn = display->image->PictureRect();
    EXPECT_TRUE(display->pnImage->rect().contains(drawn));
    // The height is the limit: 1000 pixels of width would allow a 3:2 photo 667 high, more than
    // the area below the panel has.
    EXPECT_EQ(drawn.height(), display->pnImage->height());
    display_test::SaveScreenshot(page.grab().toImage(), QStringLiteral("image-page"));
}
