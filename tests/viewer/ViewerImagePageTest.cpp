// The viewer window's image page: opening, the changed mark and its question,
// zoom, crop, paste, next and previous, rotating a tile's file, drops.
#include "ViewerTestUtil.h"

#include "core/ConfigStore.h"
#include "core/ImageControl.h"
#include "imaging/TImageFunctions.h"
#include "viewer/CropOverlay.h"
#include "viewer/DisplayScaling.h"
#include "viewer/ImageBar.h"
#include "viewer/ImageDisplay.h"
#include "viewer/RenderedImage.h"
#include "viewer/TfrEfeitos.h"

#include <QAction>
#include <QClipboard>
#include <QFileSystemModel>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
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
    window->GoToFolder(photos);
    window->OpenImageFile(photos + QStringLiteral("c.bmp"), false);
    window->ShowImagePage();
    RenderedImage* image = window->imageDisplay->image;

    window->ZoomFit();
    EXPECT_TRUE(window->AutoZoom());
    window->ZoomIn();
    EXPECT_EQ(window->ZoomPercent(), 20);
    EXPECT_EQ(image->size(), QSize(80, 60));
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
    WritePicture(photos + QStringLiteral("grande.jpg"), 2400, 1600);
    OpenWindow();
    window->resize(900, 700);
    window->GoToFolder(photos);
    window->ShowImagePage();
    window->ZoomFit();
    QApplication::processEvents();
    window->OpenImageFile(photos + QStringLiteral("grande.jpg"), false);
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
