// The viewer window's image page: opening, the changed mark and its question,
// zoom, crop, paste, next and previous, rotating a tile's file, drops.
#include "ViewerTestUtil.h"

#include "core/ConfigStore.h"
#include "core/ImageControl.h"
#include "imaging/PictureReadAhead.h"
#include "imaging/TImageFunctions.h"
#include "support/PhonePhotos.h"
#include "viewer/CropOverlay.h"
#include "viewer/DisplayScaling.h"
#include "viewer/ImageBar.h"
#include "viewer/ImageDisplay.h"
#include "viewer/ReducedDecode.h"
#include "viewer/RenderedImage.h"
#include "viewer/TfrEfeitos.h"
#include "viewer/ZoomRules.h"
#include "imaging/Rotate.h"

#include <QAction>
#include <QThread>
#include <QClipboard>
#include <QFileSystemModel>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

using namespace viewer_test;

namespace {

class ViewerImagePage : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        InstallSettings();
        WritePicture(photos + QStringLiteral("a.jpg"), 40, 30);
        WritePicture(photos + QStringLiteral("b.jpg"), 40, 30);
        WritePicture(photos + QStringLiteral("c.bmp"), 400, 300);
        WritePicture(photos + QStringLiteral("d.png"), 20, 10);
        QDir().mkpath(photos + QStringLiteral("b_pasta"));
    }

    const AdjustableImage& Shown() const { return window->ViewerImage(); }
    // Blue channel of the rendered pixel.
    int RenderedBlue(int x, int y) const { return Shown().RenderBuffer().row(y)[3 * x]; }
    // A mouse event delivered straight to a control (no window system in between).
    static void Mouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    // A 2400 x 1600 JPEG opened in the fitted view of a 900 x 700 window.
    void OpenLargeJpegFitted()
    {
        WritePicture(photos + QStringLiteral("grande.jpg"), 2400, 1600);
        OpenWindow();
        window->resize(900, 700);
        window->GoToFolder(photos);
        window->ShowImagePage();
        window->ZoomFit();
        QApplication::processEvents();
        window->OpenImageFile(photos + QStringLiteral("grande.jpg"), false);
    }
    // The moment after an open the window waits before decoding ahead.
    void LookAtPhoto()
    {
        while (window->PictureWorkWaiting()) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
    }
    QString CurrentRowName() const
    {
        QTreeWidgetItem* row = window->gridFiles->currentItem();
        return row ? row->text(0) : QString();
    }
};

} // namespace

TEST_F(ViewerImagePage, UnsavedChangesAreAskedAboutAndCancelKeepsTheImage)
{
    OpenWindow();
    window->GoToFolder(photos);
    const QString a = photos + QStringLiteral("a.jpg");
    const QString b = photos + QStringLiteral("b.jpg");
    window->OpenImageFile(a, true);
    EXPECT_EQ(window->CurrentImage, a);
    EXPECT_EQ(CurrentRowName(), QStringLiteral("a.jpg"));
    EXPECT_EQ(Shown().picture().width(), 40);
    EXPECT_TRUE(window->stbPanel0->text().isEmpty());
    EXPECT_TRUE(window->Action(QStringLiteral("mnuSalvar"))->isEnabled());
    const int before = RenderedBlue(20, 15);

    // "+" beside "Brilho": brighter, and the changed mark.
    window->ShowImagePage();
    QTest::mouseClick(window->frameEfeitos->btnBrightPlus, Qt::LeftButton);
    EXPECT_EQ(Shown().Options().Lightness, 20);
    EXPECT_GT(RenderedBlue(20, 15), before);
    EXPECT_TRUE(window->ImageChanged);
    EXPECT_EQ(window->stbPanel0->text(), QStringLiteral("Alterada"));
    const int brightened = RenderedBlue(20, 15);

    // Opening the same file asks nothing and changes nothing.
    const int shownBefore = int(dialogs.shown.size());
    window->OpenImageFile(a, false);
    EXPECT_EQ(dialogs.shown.size(), shownBefore);
    EXPECT_EQ(RenderedBlue(20, 15), brightened);

    // Another file: Yes / No / Cancel; Cancel keeps the changed image.
    dialogs.answers.push_back(platform::Answer::Cancel);
    window->OpenImageFile(b, false);
    ASSERT_GT(dialogs.shown.size(), shownBefore);
    EXPECT_EQ(dialogs.shown.last().text, QStringLiteral("A imagem atual foi alterada. Deseja salvar as alterações?"));
    EXPECT_EQ(dialogs.shown.last().buttons, platform::BoxButtons::YesNoCancel);
    EXPECT_EQ(window->CurrentImage, a);
    EXPECT_EQ(RenderedBlue(20, 15), brightened);
    EXPECT_TRUE(window->ImageChanged);

    // No: the change is dropped and the other file opens with neutral options.
    dialogs.answers.push_back(platform::Answer::No);
    window->OpenImageFile(b, false);
    EXPECT_EQ(window->CurrentImage, b);
    EXPECT_FALSE(window->ImageChanged);
    EXPECT_TRUE(window->stbPanel0->text().isEmpty());
    EXPECT_EQ(Shown().Options().Lightness, 0);
    EXPECT_EQ(window->ImageConfig().FileName(), b);
}

TEST_F(ViewerImagePage, ZoomStepsOfTwentyPercent)
{
    OpenWindow();
    window->resize(900, 700);
    window->GoToFolder(photos);
    window->OpenImageFile(photos + QStringLiteral("c.bmp"), false);
    window->ShowImagePage();
    RenderedImage* image = window->imageDisplay->image;
    ImageBar* bar = window->imageDisplay->bar;

    // From the fitted view the steps start at its own scale: "+" never
    // shrinks the picture, "-" never enlarges it, and both are offered.
    const QSize picture(400, 300);
    for (bool in : {true, false}) {
        SCOPED_TRACE(in ? "in" : "out");
        window->ZoomFit();
        EXPECT_TRUE(window->AutoZoom());
        EXPECT_TRUE(bar->btnZoomPlus->isEnabled());
        EXPECT_TRUE(bar->btnZoomMinus->isEnabled());
        const int fitted = image->PictureRect().width();
        const double scale = 100.0 * fitted / picture.width();
        QTest::mouseClick(in ? bar->btnZoomPlus : bar->btnZoomMinus, Qt::LeftButton);
        const int expected = in ? (int(scale / 20) + 1) * 20 : std::max(20, int(std::ceil(scale / 20) - 1) * 20);
        EXPECT_EQ(window->ZoomPercent(), expected);
        EXPECT_EQ(image->size(), ZoomedSize(picture, expected));
        if (in)
            EXPECT_GT(image->width(), fitted);
        else
            EXPECT_LT(image->width(), fitted);
    }
    EXPECT_EQ(ReadSysConfig(QStringLiteral("auto_zoom")), QStringLiteral("0"));

    window->ZoomActual();
    EXPECT_EQ(window->ZoomPercent(), 100);
    EXPECT_EQ(image->size(), QSize(400, 300));
    for (int expected : {80, 60, 40, 20, 20}) {
        SCOPED_TRACE(expected);
        QTest::mouseClick(window->imageDisplay->bar->btnZoomMinus, Qt::LeftButton);
        EXPECT_EQ(window->ZoomPercent(), expected);
        EXPECT_EQ(image->width(), 400 * expected / 100);
    }
}

// A large JPEG shown fitted is drawn from its reduced copy, which looks like
// the full picture scaled down; the first adjustment draws from the full
// render again.
TEST_F(ViewerImagePage, FittedViewOfALargeJpegComesFromItsReducedCopy)
{
    OpenLargeJpegFitted();
    RenderedImage* image = window->imageDisplay->image;
    const Bitmap24& reduced = image->ReducedSource();
    ASSERT_FALSE(reduced.isNull());
    const QRect shown = image->PictureRect();
    EXPECT_GE(reduced.width(), shown.width());
    EXPECT_LT(reduced.width(), 2400);

    const auto grabbed = [&] { return image->grab(shown).toImage().convertToFormat(QImage::Format_RGB888); };
    const auto fullScaled = [&] {
        return ScaleForDisplay(Shown().RenderBuffer(), shown.width(), shown.height()).toQImage().convertToFormat(
            QImage::Format_RGB888);
    };
    const QImage fromReduced = grabbed();
    const QImage expected = fullScaled();
    ASSERT_EQ(fromReduced.size(), expected.size());
    int worst = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = fromReduced.pixel(x, y), b = expected.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 4);

    QTest::mouseClick(window->frameEfeitos->btnBrightPlus, Qt::LeftButton);
    EXPECT_TRUE(image->ReducedSource().isNull());
    EXPECT_EQ(grabbed(), fullScaled());
}

// The fitted view is on screen before the full picture exists; the full
// picture then comes from the one decode on the worker (or, when something
// needs the pixels first, that decode is waited for), and it is the picture a
// plain load gives, so adjusting, zooming and saving see the same pixels.
TEST_F(ViewerImagePage, ALargeJpegIsShownFirstAndItsFullPictureFollowsFromOneDecode)
{
    OpenLargeJpegFitted();
    const QString path = photos + QStringLiteral("grande.jpg");
    Picture loaded;
    ASSERT_TRUE(TImageFunctions::DecodeImageFile(loaded, path));
    EXPECT_TRUE(Shown().PicturePending());
    EXPECT_EQ(Shown().PictureSize(), QSize(2400, 1600));
    EXPECT_EQ(window->FullPictureDecodes().DecodesStarted(), 0);
    LookAtPhoto();
    EXPECT_EQ(window->FullPictureDecodes().DecodesStarted(), 1);
    for (int i = 0; i < 500 && Shown().PicturePending(); ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_FALSE(Shown().PicturePending());
    EXPECT_EQ(Shown().RenderBuffer(), loaded.bitmap());
    EXPECT_FALSE(window->imageDisplay->image->ReducedSource().isNull());

    // Adjusting while the worker decodes (it is waited for), or before it
    // started (the picture is decoded there and then, and the worker never
    // starts): the same pixels as adjusting the loaded picture, one decode.
    for (const bool looked : {true, false}) {
        SCOPED_TRACE(looked ? "looked" : "at once");
        window->SetImageChanged(false);
        window->OpenImageFile(photos + QStringLiteral("a.jpg"), false);
        window->OpenImageFile(path, false);
        const int decodes = window->FullPictureDecodes().DecodesStarted();
        // (Once looked at, the worker may even have ended and its picture
        // been taken before the click.)
        if (looked)
            LookAtPhoto();
        else
            ASSERT_TRUE(Shown().PicturePending());
        QTest::mouseClick(window->frameEfeitos->btnBrightPlus, Qt::LeftButton);
        EXPECT_FALSE(Shown().PicturePending());
        AdjustableImage reference(loaded);
        reference.SetOptions(Shown().Options());
        EXPECT_FALSE(Shown().Options().IsNeutral());
        EXPECT_EQ(Shown().RenderBuffer(), reference.RenderBuffer());
        LookAtPhoto();
        EXPECT_EQ(window->FullPictureDecodes().DecodesStarted(), decodes + (looked ? 1 : 0));
    }

    // Zooming past the reduced copy draws the full picture's own pixels.
    window->SetImageChanged(false);
    window->OpenImageFile(photos + QStringLiteral("a.jpg"), false);
    window->OpenImageFile(path, false);
    ASSERT_TRUE(Shown().PicturePending());
    window->ZoomActual();
    QApplication::processEvents();
    const QImage grabbed = window->imageDisplay->image->grab(QRect(0, 0, 50, 40)).toImage().convertToFormat(
        QImage::Format_RGB888);
    EXPECT_EQ(grabbed, loaded.bitmap().toQImage().copy(0, 0, 50, 40).convertToFormat(QImage::Format_RGB888));
}

// While a photo is looked at, the copy of the one the next step opens is
// prepared, in the direction the user walks; a step takes it instead of
// decoding the file again.
TEST_F(ViewerImagePage, WalkingThroughAFolderPreparesTheNextPhotoInTheWalkingDirection)
{
    const QString folder = photos + QStringLiteral("passeio/");
    QDir().mkpath(folder);
    for (const char* name : {"p1.jpg", "p2.jpg", "p3.jpg"})
        WritePicture(folder + QString::fromLatin1(name), 2400, 1600);
    OpenWindow();
    window->resize(900, 700);
    window->GoToFolder(folder);
    window->ShowImagePage();
    window->ZoomFit();
    QApplication::processEvents();
    window->OpenImageFile(folder + QStringLiteral("p1.jpg"), true);
    LookAtPhoto();
    const NeighbourPreview& prepared = window->PreparedNeighbour();
    EXPECT_EQ(prepared.PreparedPath(), folder + QStringLiteral("p2.jpg"));

    struct Step {
        const char* action;
        const char* shown;
        const char* prepared; // "" at the end of the folder
    };
    const Step steps[] = {
        {"mnuProxima", "p2.jpg", "p3.jpg"},
        {"mnuProxima", "p3.jpg", ""},
        {"mnuAnterior", "p2.jpg", "p1.jpg"},
    };
    int decodes = prepared.DecodesStarted();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shown);
        const bool wasPrepared = prepared.PreparedPath() == folder + QString::fromLatin1(step.shown);
        window->Action(QString::fromLatin1(step.action))->trigger();
        EXPECT_EQ(window->CurrentImage, folder + QString::fromLatin1(step.shown));
        EXPECT_TRUE(Shown().PicturePending());
        EXPECT_FALSE(window->imageDisplay->image->ReducedSource().isNull());
        // The fitted copy is there before the first paint: a step only draws.
        EXPECT_NE(window->imageDisplay->image->CopyCovering(window->imageDisplay->image->PictureRect().size()), nullptr);
        LookAtPhoto();
        const QString expected = *step.prepared ? folder + QString::fromLatin1(step.prepared) : QString();
        EXPECT_EQ(prepared.PreparedPath(), expected);
        if (wasPrepared) {
            EXPECT_EQ(prepared.DecodesStarted(), decodes + (expected.isEmpty() ? 0 : 1));
        }
        // The copy scaled ahead is what the view itself would draw.
        RenderedImage* image = window->imageDisplay->image;
        const QRect rect = image->PictureRect();
        EXPECT_EQ(image->grab(rect).toImage().convertToFormat(QImage::Format_RGB888),
                  ScaleForDisplay(image->ReducedSource(), rect.width(), rect.height())
                      .toQImage()
                      .convertToFormat(QImage::Format_RGB888));
        decodes = prepared.DecodesStarted();
    }
}

// A step through tiles asks for the photo twice (the row, then the tile):
// the second time it stays on screen and in its place, never hidden (an
// empty page would flash). The preview pane shows the photo too.
TEST_F(ViewerImagePage, ThePhotoAskedForAgainStaysOnScreen)
{
    OpenLargeJpegFitted();
    QApplication::processEvents();
    RenderedImage* image = window->imageDisplay->image;
    const QRect placed = image->geometry();
    struct HideCounter : QObject {
        int hides = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            hides += event->type() == QEvent::Hide;
            return false;
        }
    } counter;
    image->installEventFilter(&counter);
    window->OpenImageFile(photos + QStringLiteral("grande.jpg"), false);
    image->removeEventFilter(&counter);
    EXPECT_EQ(counter.hides, 0);
    EXPECT_TRUE(image->isVisible());
    EXPECT_EQ(image->geometry(), placed);
    EXPECT_EQ(window->imgPreview->Picture().size(), QSize(2400, 1600).scaled(640, 640, Qt::KeepAspectRatio));
}

// The fitted view follows the window after the window was activated (which
// keeps a zoomed picture in the panel): the page shrinks, the picture with it.
TEST_F(ViewerImagePage, TheFittedViewFollowsTheWindowAfterActivation)
{
    OpenLargeJpegFitted();
    QApplication::processEvents();
    window->KeepImageInPanel();
    QScrollArea* view = window->imageDisplay->sbxImage;
    const QSize before = view->viewport()->size();
    window->resize(700, 520);
    QApplication::processEvents();
    const QSize after = view->viewport()->size();
    ASSERT_LT(after.width(), before.width());
    RenderedImage* image = window->imageDisplay->image;
    const QRect shown = image->PictureRect().translated(image->mapTo(view->viewport(), QPoint(0, 0)));
    EXPECT_TRUE(QRect(QPoint(0, 0), after).contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width();
    EXPECT_TRUE(shown.width() == after.width() || shown.height() == after.height());
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
}

// Turning the picture, or answering "Não" to a crop, keeps the view: fitted
// stays fitted with the whole picture in it. At 100 % the page shows the
// picture's own pixels, and a picture smaller than the page sits in its middle.
TEST_F(ViewerImagePage, TurningOrCroppingKeepsTheZoom)
{
    OpenLargeJpegFitted();
    RenderedImage* image = window->imageDisplay->image;
    QWidget* page = window->imageDisplay->pnImage;
    auto wholePictureFitted = [&] {
        const QRect shown = image->PictureRect().translated(image->pos());
        return window->AutoZoom() && page->rect().contains(shown)
               && (shown.width() == page->width() || shown.height() == page->height());
    };
    QTest::mouseClick(window->frameEfeitos->btnRotateRight, Qt::LeftButton);
    EXPECT_EQ(Shown().picture().width(), 1600);
    EXPECT_TRUE(wholePictureFitted());
    EXPECT_TRUE(window->imageDisplay->bar->btnFit->isChecked());

    QTest::mouseClick(window->frameEfeitos->btnModoCorte, Qt::LeftButton);
    Mouse(image, QEvent::MouseMove, image->PictureRect().center());
    CropOverlay* overlay = window->imageDisplay->pnImageSel;
    ASSERT_TRUE(overlay->isVisible());
    dialogs.answers.push_back(platform::Answer::No);
    Mouse(overlay->imageSel, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    Mouse(overlay->imageSel, QEvent::MouseMove, QPoint(60, 60), Qt::LeftButton);
    Mouse(overlay->imageSel, QEvent::MouseButtonRelease, QPoint(60, 60), Qt::LeftButton);
    EXPECT_FALSE(window->CropMode());
    EXPECT_TRUE(window->ImageChanged);
    EXPECT_TRUE(wholePictureFitted());

    // 100 %: the rendered pixels themselves, also right after a turn.
    window->ZoomActual();
    QTest::mouseClick(window->frameEfeitos->btnRotateLeft, Qt::LeftButton);
    EXPECT_EQ(window->ZoomPercent(), 100);
    const QRect corner(0, 0, 300, 200);
    EXPECT_EQ(image->grab(corner).toImage().convertToFormat(QImage::Format_RGB888),
              Shown().RenderBuffer().toQImage().copy(corner).convertToFormat(QImage::Format_RGB888));

    // A small picture at 100 % is centred on the page.
    dialogs.answers.push_back(platform::Answer::No);  // leaving the turned picture
    window->OpenImageFile(photos + QStringLiteral("a.jpg"), false);
    window->ZoomActual();
    EXPECT_EQ(image->geometry(), QRect(QPoint((page->width() - 40) / 2, (page->height() - 30) / 2), QSize(40, 30)));
}

TEST_F(ViewerImagePage, CropRectangleIsClippedAtThePictureEdge)
{
    OpenWindow();
    window->GoToFolder(photos);
    window->OpenImageFile(photos + QStringLiteral("c.bmp"), false);
    window->ShowImagePage();
    window->ZoomActual();
    QTest::mouseClick(window->frameEfeitos->btnModoCorte, Qt::LeftButton);
    EXPECT_TRUE(window->CropMode());
    // The first move over the image builds the overlay at 100 %.
    Mouse(window->imageDisplay->image, QEvent::MouseMove, QPoint(5, 5));
    CropOverlay* overlay = window->imageDisplay->pnImageSel;
    ASSERT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->size(), QSize(400, 300));

    dialogs.answers.push_back(platform::Answer::Yes);
    Mouse(overlay->imageSel, QEvent::MouseButtonPress, QPoint(100, 20), Qt::LeftButton);
    Mouse(overlay->imageSel, QEvent::MouseMove, QPoint(450, 60), Qt::LeftButton);
    Mouse(overlay->imageSel, QEvent::MouseButtonRelease, QPoint(450, 60), Qt::LeftButton);
    // (100, 20)-(450, 60) less its border line, (101, 21)-(449, 59), clipped at x = 400.
    EXPECT_EQ(Shown().picture().width(), 400 - 101);
    EXPECT_EQ(Shown().picture().height(), 59 - 21);
    EXPECT_FALSE(window->CropMode());
    EXPECT_TRUE(window->ImageChanged);
    EXPECT_EQ(window->ZoomPercent(), 100);
}

TEST_F(ViewerImagePage, PasteTakesABitmapAndKeepsThePictureForText)
{
    OpenWindow();
    window->GoToFolder(photos);
    window->OpenImageFile(photos + QStringLiteral("a.jpg"), false);
    const QString clipboardName = AppFolder() + QStringLiteral("temp/clipboard.jpg");

    QImage pasted(7, 5, QImage::Format_RGB32);
    pasted.fill(QColor(10, 200, 30));
    QApplication::clipboard()->setImage(pasted);
    QTest::mouseClick(window->frameEfeitos->btnPaste, Qt::LeftButton);
    EXPECT_EQ(Shown().picture().width(), 7);
    EXPECT_EQ(Shown().picture().bitsPerPixel(), 24);
    EXPECT_EQ(Shown().RenderBuffer().row(2)[3 * 3 + 1], 200);
    EXPECT_EQ(window->ImageConfig().FileName(), clipboardName);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Pictrova - ") + clipboardName);
    EXPECT_TRUE(window->CurrentImage.isEmpty());

    QApplication::clipboard()->setText(QStringLiteral("só texto"));
    window->PasteFromClipboard();
    EXPECT_EQ(Shown().picture().width(), 7);
    EXPECT_EQ(window->ImageConfig().FileName(), clipboardName);
    EXPECT_FALSE(QFileInfo::exists(clipboardName));
}

TEST_F(ViewerImagePage, NextAndPreviousStopAtTheEndsAndPassFolders)
{
    OpenWindow();
    window->GoToFolder(photos);
    // Name order: a.jpg, b.jpg, b_pasta, c.bmp, d.png.
    window->OpenImageFile(photos + QStringLiteral("a.jpg"), true);
    const QStringList forward = {QStringLiteral("b.jpg"), QStringLiteral("c.bmp"), QStringLiteral("d.png"), QStringLiteral("d.png")};
    for (const QString& expected : forward) {
        SCOPED_TRACE(expected.toStdString());
        QTest::mouseClick(window->imageDisplay->bar->btnNext, Qt::LeftButton);
        EXPECT_EQ(window->CurrentImage, photos + expected);
        EXPECT_EQ(CurrentRowName(), expected);
    }
    const QStringList back = {QStringLiteral("c.bmp"), QStringLiteral("b.jpg"), QStringLiteral("a.jpg"), QStringLiteral("a.jpg")};
    for (const QString& expected : back) {
        SCOPED_TRACE(expected.toStdString());
        window->Action(QStringLiteral("mnuAnterior"))->trigger();
        EXPECT_EQ(window->CurrentImage, photos + expected);
    }
    EXPECT_TRUE(window->imageDisplay->bar->btnNext->isEnabled());
}

TEST_F(ViewerImagePage, RotatingATilesFileSavesItUnlessTheImageWasChanged)
{
    OpenWindow();
    window->GoToFolder(photos);
    const QString a = photos + QStringLiteral("a.jpg");
    window->OpenImageFile(a, true);
    QTest::mouseClick(window->btnTileRotateRight, Qt::LeftButton);
    Picture onDisk;
    ASSERT_TRUE(TImageFunctions().LoadImageFile(onDisk, a));
    EXPECT_EQ(onDisk.width(), 30);
    EXPECT_EQ(onDisk.height(), 40);
    EXPECT_FALSE(window->ImageChanged);
    EXPECT_EQ(window->imgPreview->Picture().size(), QSize(30, 40));

    // A changed image is rotated on screen only, and the image page shows.
    window->ShowFilesPage();
    QTest::mouseClick(window->frameEfeitos->btnBrightPlus, Qt::LeftButton);
    window->RotateTileFile(90);
    ASSERT_TRUE(TImageFunctions().LoadImageFile(onDisk, a));
    EXPECT_EQ(onDisk.width(), 30);
    EXPECT_EQ(Shown().picture().width(), 40);
    EXPECT_EQ(window->pgcImage->currentWidget(), window->tbsImagem);
    EXPECT_TRUE(window->ImageChanged);
}

// After the adjusted image was saved as a copy, turning the tile's file turns
// the file's own pixels: the adjustments shown stay out of it.
TEST_F(ViewerImagePage, RotatingATilesFileTurnsOnlyTheFilesOwnPixels)
{
    OpenWindow();
    window->GoToFolder(photos);
    const QString c = photos + QStringLiteral("c.bmp");
    Picture original;
    ASSERT_TRUE(TImageFunctions().LoadImageFile(original, c));
    window->OpenImageFile(c, true);
    QTest::mouseClick(window->frameEfeitos->btnBrightPlus, Qt::LeftButton);
    // As "Salvar" with a prefix does: a copy beside it, and nothing unsaved.
    ASSERT_TRUE(TImageFunctions().SaveImageFile(Shown().RenderBuffer(), photos + QStringLiteral("novo_c.bmp"), 100));
    ASSERT_FALSE(window->ImageChanged);

    window->ShowFilesPage();
    QTest::mouseClick(window->btnTileRotateRight, Qt::LeftButton);
    Picture onDisk;
    ASSERT_TRUE(TImageFunctions().LoadImageFile(onDisk, c));
    EXPECT_EQ(onDisk.to24Bit(), Rotate90(270, original.to24Bit()));
    // The page still shows the adjusted picture, turned.
    EXPECT_EQ(Shown().picture().width(), 300);
    EXPECT_EQ(Shown().Options().Lightness, 20);
    EXPECT_FALSE(window->ImageChanged);
}

TEST_F(ViewerImagePage, ATileWhoseFormatIsNotWrittenBackKeepsItsTurnMarkedChanged)
{
    WritePicture(photos + QStringLiteral("e.gif"), 1, 1);
    OpenWindow();
    window->GoToFolder(photos);
    auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    struct Case {
        const char* name;
        QSize turned;
    };
    for (const Case& c : {Case{"e.gif", QSize(1, 1)}, Case{"d.png", QSize(10, 20)}}) {
        SCOPED_TRACE(c.name);
        const QString path = photos + QLatin1String(c.name);
        const QByteArray before = bytes(path);
        if (window->ImageChanged)
            dialogs.answers.push_back(platform::Answer::No);  // leaving the turned image before
        window->OpenImageFile(path, false);
        window->ShowFilesPage();
        window->RotateTileFile(270);
        EXPECT_EQ(bytes(path), before);
        EXPECT_EQ(QSize(Shown().picture().width(), Shown().picture().height()), c.turned);
        EXPECT_TRUE(window->ImageChanged);
        EXPECT_EQ(window->stbPanel0->text(), QStringLiteral("Alterada"));
        EXPECT_EQ(window->pgcImage->currentWidget(), window->tbsImagem);
    }
}

TEST_F(ViewerImagePage, TheEditorGetsNoFileWhenThereIsNoPictureToWrite)
{
    QStringList handed;
    configureWindow = [&](TfrmPhotoView& w) { w.Hooks.handToEditor = [&](const QString& file) { handed << file; }; };
    const QString tmp = AppFolder() + QStringLiteral("tmp_pic.bmp");
    WritePicture(tmp, 8, 8);  // left by an earlier hand-over
    OpenWindow();
    window->GoToFolder(photos);
    window->gridFiles->clearSelection();

    // Nothing shown yet: nothing is written or handed over, and no error.
    window->SendToEditor();
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // The file cannot be written: the save reports it, the editor gets nothing.
    window->OpenImageFile(photos + QStringLiteral("a.jpg"), false);
    window->gridFiles->clearSelection();
    ASSERT_TRUE(QFile::remove(tmp));
    ASSERT_TRUE(QDir().mkpath(tmp));
    window->SendToEditor();
    EXPECT_TRUE(handed.isEmpty());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].icon, platform::BoxIcon::Error);
}

// A ".jpg" that holds no readable picture: a message, an empty page, and
// nothing to save; a good file afterwards opens as usual.
TEST_F(ViewerImagePage, AFileThatCannotBeReadSaysSoAndOffersNoSave)
{
    int saves = 0;
    configureWindow = [&](TfrmPhotoView& w) { w.Hooks.saveAsDialog = [&] { ++saves; return true; }; };
    const QByteArray good = testing_support::readHomeFile(QStringLiteral("fotos/a.jpg"));
    const Bitmap24 marked = phone_photos::MarkedUpright(16);
    const QByteArray heic = phone_photos::HeifEncoded(marked, heif_compression_HEVC);
    const QByteArray avif = phone_photos::HeifEncoded(marked, heif_compression_AV1);
    const QByteArray webp = phone_photos::QtEncoded(marked, "webp");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"vazia.jpg", QByteArray()},
        {"cortada.jpg", good.left(good.size() / 2)},
        {"danificada.jpg", QByteArray("\xFF\xD8\xFF\xE0 nada disso")},
        {"texto.jpg", QByteArray("isto não é uma foto\n")},
        {"cortada.heic", heic.left(heic.size() / 2)},
        {"cortada.avif", avif.left(avif.size() / 2)},
        {"cortada.webp", webp.left(webp.size() / 2)},
        {"texto.tif", QByteArray("II*\0 isto não é uma foto\n")},
    };
    for (const auto& c : cases)
        WriteBytes(photos + QLatin1String(c.name), c.bytes);
    OpenWindow();
    window->GoToFolder(photos);
    const QString a = photos + QStringLiteral("a.jpg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->OpenImageFile(a, false);
        dialogs.shown.clear();
        window->OpenImageFile(photos + QLatin1String(c.name), false);
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].icon, platform::BoxIcon::Error);
        EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Não foi possível abrir a imagem \"") + QLatin1String(c.name)
                                             + QStringLiteral("\". O arquivo está danificado, incompleto ou não é uma imagem."));
        EXPECT_TRUE(Shown().picture().isNull());
        EXPECT_TRUE(window->CurrentImage.isEmpty());
        EXPECT_FALSE(window->ImageChanged);
        // F2, the menu and the bar offer no save.
        EXPECT_FALSE(window->Action(QStringLiteral("mnuSalvar"))->isEnabled());
        EXPECT_FALSE(window->imageDisplay->bar->btnSalvar->isEnabled());
        window->Action(QStringLiteral("mnuSalvar"))->trigger();
        EXPECT_FALSE(window->SaveAs());
        EXPECT_EQ(saves, 0);
        EXPECT_EQ(dialogs.shown.size(), 1);
    }
    window->OpenImageFile(a, false);
    EXPECT_EQ(Shown().picture().width(), 40);
    EXPECT_TRUE(window->Action(QStringLiteral("mnuSalvar"))->isEnabled());
    EXPECT_TRUE(window->SaveAs());
    EXPECT_EQ(saves, 1);

    // Given at start-up, the file opens during the first show: the message
    // comes once the window is up, not over the start-up picture.
    window.reset();
    dialogs.shown.clear();
    window = std::make_unique<TfrmPhotoView>(nullptr, QStringList{QStringLiteral("pictrova"), photos + QStringLiteral("vazia.jpg")});
    window->show();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(ViewerImagePage, PhoneAndWebPhotosOpenForAdjustingAndSaving)
{
    const Bitmap24 marked = phone_photos::MarkedUpright(16);
    WriteBytes(photos + QStringLiteral("telefone.heic"), phone_photos::HeifEncoded(marked, heif_compression_HEVC));
    WriteBytes(photos + QStringLiteral("web.webp"), phone_photos::QtEncoded(marked, "webp"));
    OpenWindow();
    window->GoToFolder(photos);
    for (const char* name : {"telefone.heic", "web.webp"}) {
        SCOPED_TRACE(name);
        window->OpenImageFile(photos + QLatin1String(name), false);
        EXPECT_EQ(phone_photos::MarkedCorner(Shown().picture().bitmap()), 0);
        EXPECT_TRUE(window->Action(QStringLiteral("mnuSalvar"))->isEnabled());
        EXPECT_TRUE(window->imageDisplay->bar->btnSalvar->isEnabled());
    }
}

TEST_F(ViewerImagePage, OtherFormatsOpenThroughTheThumbnailReaders)
{
    OpenWindow();
    window->GoToFolder(photos);
    const QString png = photos + QStringLiteral("d.png");
    window->OpenImageFile(png, false);
    EXPECT_EQ(Shown().picture().width(), 20);
    EXPECT_EQ(Shown().picture().height(), 10);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Pictrova - ") + png);
    EXPECT_EQ(window->stbPanel1->text(), png);
    EXPECT_FALSE(window->ShowEffects);
    EXPECT_EQ(ReadSysConfig(QStringLiteral("show_effects")), QStringLiteral("0"));
}

TEST_F(ViewerImagePage, DroppingRowsOnAFolderCopiesWithoutOverwriting)
{
    const QString target = testing_support::home() + QStringLiteral("destino/");
    WriteBytes(target + QStringLiteral("a.jpg"), "velho");
    WriteBytes(target + QStringLiteral("a_1.jpg"), "velho 1");
    OpenWindow();
    window->GoToFolder(photos);
    window->OpenImageFile(photos + QStringLiteral("a.jpg"), true);

    auto* model = qobject_cast<QFileSystemModel*>(window->shelltreeview1->model());
    const QModelIndex index = model->index(QDir::cleanPath(target));
    window->shelltreeview1->scrollTo(index);
    QApplication::processEvents();
    const QPoint at = window->shelltreeview1->visualRect(index).center();
    ASSERT_FALSE(at.isNull());

    // As the list drags its selected row.
    QMimeData data;
    data.setData(QStringLiteral("application/x-pictrova-selection"), (photos + QStringLiteral("a.jpg")).toUtf8());
    data.setUrls({QUrl::fromLocalFile(photos + QStringLiteral("a.jpg"))});
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->shelltreeview1->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->shelltreeview1->viewport(), &drop);

    EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Deseja copiar os arquivos selecionados para a pasta \"destino\"?"));
    EXPECT_EQ(dialogs.messages().value(1), QStringLiteral("Os arquivos foram copiados para a pasta ") + target);
    EXPECT_EQ(QFile(target + QStringLiteral("a_2.jpg")).size(), QFile(photos + QStringLiteral("a.jpg")).size());
    EXPECT_EQ(testing_support::readHomeFile(QStringLiteral("destino/a.jpg")), QByteArray("velho"));
    // The list still shows the folder the files came from.
    EXPECT_EQ(window->CurrentFolder, photos);
    EXPECT_FALSE(window->DropInProgress);
}

TEST_F(ViewerImagePage, AFileFromAnotherProgramIsShown)
{
    OpenWindow();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(photos + QStringLiteral("c.bmp")), QUrl::fromLocalFile(photos + QStringLiteral("a.jpg"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    EXPECT_EQ(window->CurrentImage, photos + QStringLiteral("c.bmp"));
}

TEST_F(ViewerImagePage, StartedWithAFileTheImagePageStays)
{
    const QString b = photos + QStringLiteral("b.jpg");
    OpenWindow({QStringLiteral("pictrova"), QStringLiteral("  ") + b + QStringLiteral(" ")});
    EXPECT_EQ(window->CurrentImage, b);
    EXPECT_EQ(window->CurrentFolder, photos);
    EXPECT_EQ(window->pgcImage->currentWidget(), window->tbsImagem);
    window->PointTreeAt(photos + QStringLiteral("b_pasta"));
    EXPECT_EQ(window->CurrentFolder, photos + QStringLiteral("b_pasta/"));
    EXPECT_EQ(window->pgcImage->currentWidget(), window->tbsImagem);

    // Without a file the folder page comes back with each folder.
    window.reset();
    OpenWindow();
    window->GoToFolder(photos);
    window->ShowImagePage();
    window->PointTreeAt(photos + QStringLiteral("b_pasta"));
    EXPECT_EQ(window->pgcImage->currentWidget(), window->tbsArquivos);
}
