// The image page: opening an image (OpenImageFile), the changed mark, saving,
// next and previous, rotating a tile's file, paste, the hand-over to the
// editor and the two layouts.
#include "core/AppError.h"
#include "core/CLFacade.h"
#include "core/FileHelpers.h"
#include "core/FreedMemory.h"
#include "core/ConfigStore.h"
#include "core/Conversions.h"
#include "core/ImageControl.h"
#include "core/Messages.h"
#include "core/Tags.h"
#include "core/TdtmPrincipal.h"
#include "imaging/CLNegImage.h"
#include "imaging/PictureReadAhead.h"
#include "imaging/Rotate.h"
#include "imaging/TImageFunctions.h"
#include "platform/Dialogs.h"
#include "viewer/FileListWidget.h"
#include "viewer/FileListing.h"
#include "viewer/ImageDisplay.h"
#include "viewer/CropOverlay.h"
#include "viewer/DisplayScaling.h"
#include "viewer/ReducedDecode.h"
#include "viewer/RenderedImage.h"
#include "viewer/ScannerAcquisition.h"
#include "viewer/TfrEfeitos.h"
#include "thumbnails/ThumbnailGrid.h"
#include "viewer/TfrmPhotoView.h"
#include "viewer/PastedPicture.h"
#include "viewer/ViewerPictureRead.h"
#include "viewer/ViewerTexts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The picture the preview pane shows: a reduced copy (at most 640 px a
// side), so the pane repaints quickly whatever the size of the photo. It is
// averaged down from the smallest copy the image control keeps that is large
// enough; else a large picture is first sampled at twice that size.
QImage previewCopy(const AdjustableImage& image, const RenderedImage& control)
{
    QSize size = image.PictureSize();
    if (size.isEmpty())
        return QImage();
    if (size.width() <= 640 && size.height() <= 640)
        return image.RenderBuffer().toQImage();
    size.scale(640, 640, Qt::KeepAspectRatio);
    size = size.expandedTo(QSize(1, 1));
    if (const Bitmap24* copy = control.CopyCovering(size))
        return ScaleForDisplay(*copy, size.width(), size.height()).toQImage();
    const Bitmap24& bitmap = image.RenderBuffer();
    const QSize sampled = size * 2;
    if (sampled.width() >= bitmap.width() || sampled.height() >= bitmap.height())
        return ScaleForDisplay(bitmap, size.width(), size.height()).toQImage();
    const Bitmap24 part = SampleScaledPart(bitmap, sampled.width(), sampled.height(),
                                           PixelRect{0, 0, sampled.width(), sampled.height()});
    return ScaleForDisplay(part, size.width(), size.height()).toQImage();
}

} // namespace

CLNegImage* TfrmPhotoView::NegImage() const
{
    TdtmPrincipal* dm = dtmPrincipal();
    return dm ? dm->Facade().Find<CLNegImage>() : nullptr;
}

void TfrmPhotoView::BuildImagePage()
{
    tbsImagem = Named(new QWidget(pgcImage), "tbsImagem");
    pgcImage->addTab(tbsImagem, QStringLiteral("Visualização da imagem"));
    auto* layout = new QVBoxLayout(tbsImagem);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The adjustments panel on top, a splitter, then the bar and the image.
    splEfeitos = Named(new QSplitter(Qt::Vertical, tbsImagem), "splEfeitos");
    splEfeitos->setChildrenCollapsible(false);
    layout->addWidget(splEfeitos);
    // The panel scrolls sideways rather than widen the window.
    sbxEfeitos = Named(new QScrollArea(splEfeitos), "sbxEfeitos");
    sbxEfeitos->setWidgetResizable(true);
    sbxEfeitos->setFrameShape(QFrame::NoFrame);
    sbxEfeitos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frameEfeitos = new TfrEfeitos;
    frameEfeitos->setObjectName(QStringLiteral("frameEfeitos"));
    sbxEfeitos->setWidget(frameEfeitos);
    imageDisplay = new ImageDisplay(splEfeitos);
    splEfeitos->addWidget(sbxEfeitos);
    splEfeitos->addWidget(imageDisplay);
    splEfeitos->setStretchFactor(0, 0);
    splEfeitos->setStretchFactor(1, 1);
    m_effectsHeight = frameEfeitos->WantedHeight(0);
    splEfeitos->setSizes({m_effectsHeight, 600});

    imageDisplay->SetImage(&m_image);
    imageDisplay->SetCropButton(frameEfeitos->btnModoCorte);
    ConnectImagePage();
}

void TfrmPhotoView::ConnectImagePage()
{
    // A save anywhere clears the changed mark and reloads the current tile.
    TImageFunctions::Hooks().setImageChanged = [this](bool changed) { SetImageChanged(changed); };
    TImageFunctions::Hooks().reloadCurrentThumbnail = [this] { ReloadCurrentTile(); };

    // The display.
    connect(imageDisplay, &ImageDisplay::leaveRepairModes, this, [this] {
        SetRedEyeMode(false);
        SetSpotMode(false);
    });
    connect(imageDisplay, &ImageDisplay::imageModified, this, [this] { SetImageChanged(true); });
    connect(imageDisplay, &ImageDisplay::imagePressed, this, &TfrmPhotoView::RepairPress);
    // The full decode and the next photo's copy start once the user has
    // looked at a photo for a moment: walking on sooner costs no decode of
    // a picture nobody looks at.
    m_pictureWork = new QTimer(this);
    m_pictureWork->setSingleShot(true);
    m_pictureWork->setInterval(kLookMs);
    connect(m_pictureWork, &QTimer::timeout, this, &TfrmPhotoView::StartPictureWork);
    // A copy prepared for another window size may no longer cover the view.
    connect(imageDisplay, &ImageDisplay::panelResized, this, [this] {
        if (!m_neighbour->PreparedPath().isEmpty())
            PrepareNeighbour();
    });
    connect(imageDisplay, &ImageDisplay::imageMoved, this, &TfrmPhotoView::RepairMove);
    ImageBar* bar = imageDisplay->bar;
    connect(bar->btnExibirArquivos, &QToolButton::clicked, this, &TfrmPhotoView::ShowFilesPage);
    connect(bar->btnSalvar, &QToolButton::clicked, this, &TfrmPhotoView::SaveAs);
    connect(bar->btnPrior, &QToolButton::clicked, this, &TfrmPhotoView::ShowPrior);
    connect(bar->btnNext, &QToolButton::clicked, this, &TfrmPhotoView::ShowNext);
    connect(bar->btnTelaCheia, &QToolButton::clicked, this, [this] {
        if (Hooks.slideShow)
            Hooks.slideShow(TreeFolder(), CurrentImage);
    });
    bar->btnSalvar->setEnabled(false);
    for (QWidget* area : {static_cast<QWidget*>(imageDisplay->image), imageDisplay->pnImage}) {
        area->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(area, &QWidget::customContextMenuRequested, this,
                [this, area](const QPoint& pos) { popImagem->popup(area->mapToGlobal(pos)); });
    }

    // Zoom and crop commands of the menus.
    auto on = [this](const char* name, auto slot) {
        if (QAction* action = Action(QLatin1String(name)))
            connect(action, &QAction::triggered, this, slot);
    };
    on("mnuAjustarTela", &TfrmPhotoView::ZoomFit);
    on("mnuZoomAutomatico", &TfrmPhotoView::ZoomFit);
    on("mnuMaisZoom", &TfrmPhotoView::ZoomIn);
    on("mnuMaisZoomPop", &TfrmPhotoView::ZoomIn);
    on("mnuMenosZoom", &TfrmPhotoView::ZoomOut);
    on("mnuMenosZoomPop", &TfrmPhotoView::ZoomOut);
    on("mnuTamanhoOriginal", &TfrmPhotoView::ZoomActual);
    on("mnuCorte", [this] { SetCropMode(!CropMode()); });
    on("mnuGirarDireita", [this] { frameEfeitos->RotateImage(270); });
    on("mnuGirarDireitaPop", [this] { frameEfeitos->RotateImage(270); });
    on("mnuGirarEsquerda", [this] { frameEfeitos->RotateImage(90); });
    on("mnuGirarEsquerdaPop", [this] { frameEfeitos->RotateImage(90); });

    // The panel.
    connect(frameEfeitos, &TfrEfeitos::heightWanted, this, [this](int height) {
        m_effectsHeight = height;
        FitEffectsHeight();
    });
    sbxEfeitos->horizontalScrollBar()->installEventFilter(this);
    // btnLastAdjusts and the "Scripts" tab belong to the macro commands,
    // which connect them by name.
    EfeitosHooks& h = frameEfeitos->Hooks;
    h.leaveRepairModes = [this] {
        SetRedEyeMode(false);
        SetSpotMode(false);
    };
    h.leaveCropMode = [this] {
        if (CropMode())
            SetCropMode(false);
    };
    h.toggleCropMode = [this] { SetCropMode(!CropMode()); };
    h.paste = [this] { PasteFromClipboard(); };
    h.currentImage = [this] { return CurrentImage; };
    h.setCurrentImage = [this](const QString& path) { CurrentImage = path; };
    h.openImageFile = [this](const QString& path, bool locate) { OpenImageFile(path, locate); };
    h.refreshFolder = [this] { FillFileList(TreeFolder()); };
    h.setRedEyeMode = [this](bool on) { SetRedEyeMode(on); };
    h.setSpotMode = [this](bool on) { SetSpotMode(on); };
    h.sendEmail = [this] {
        if (Hooks.sendEmail)
            Hooks.sendEmail(SelectedPaths());
    };
    h.openClarivo = [this] {
        if (Hooks.openClarivo)
            Hooks.openClarivo();
    };
    h.openInEditor = [this] {
        SendToEditor();
        if (Hooks.editorCanvasSize)
            Hooks.editorCanvasSize(m_image.picture().width(), m_image.picture().height());
    };
    h.resizeDialog = [this](QString& height, QString& width) {
        return Hooks.resizeDialog ? Hooks.resizeDialog(height, width) : false;
    };
    h.refreshScriptButtons = [this] {
        if (Hooks.refreshScriptButtons)
            Hooks.refreshScriptButtons();
    };
}

void TfrmPhotoView::FitEffectsHeight()
{
    // The tab's height, plus the sideways scroll bar when the window is too
    // narrow for the panel.
    const QScrollBar* bar = sbxEfeitos->horizontalScrollBar();
    const int total = m_effectsHeight + (bar->isVisible() ? bar->sizeHint().height() : 0);
    splEfeitos->setSizes({total, std::max(100, splEfeitos->height() - total)});
}

void TfrmPhotoView::RefreshImage()
{
    imageDisplay->ImageResized();
}

void TfrmPhotoView::ShowLoadingCover(bool on)
{
    imageDisplay->ShowLoadingCover(on);
}

void TfrmPhotoView::InitAdjustmentsPanel()
{
    frameEfeitos->SetNegImage(NegImage());
    frameEfeitos->pgcAjustes->setCurrentIndex(0);
}

void TfrmPhotoView::BindImageToAdjustments()
{
    if (CLNegImage* neg = NegImage()) {
        neg->SetViewer(this);
        neg->SetScanner(m_scanner.get());
        neg->SetEditorMode(false);
        if (frameEfeitos->NegImage() != neg)
            frameEfeitos->SetNegImage(neg);
    }
}

void TfrmPhotoView::FreeCropSelector()
{
    imageDisplay->pnImageSel->Selector().Reset();
}

bool TfrmPhotoView::AutoZoom() const
{
    return imageDisplay->AutoZoom;
}

bool TfrmPhotoView::CropMode() const
{
    return imageDisplay->CropMode;
}

int TfrmPhotoView::ZoomPercent() const
{
    return imageDisplay->ZoomPercent;
}

void TfrmPhotoView::SetZoomPercent(int percent)
{
    imageDisplay->SetZoomPercent(percent);
}

void TfrmPhotoView::SetAutoZoom(bool on)
{
    imageDisplay->SetAutoZoom(on);
}

void TfrmPhotoView::ZoomFit()
{
    imageDisplay->ZoomFit();
}

void TfrmPhotoView::ZoomActual()
{
    imageDisplay->ZoomActual();
}

void TfrmPhotoView::ZoomIn()
{
    imageDisplay->ZoomIn();
}

void TfrmPhotoView::ZoomOut()
{
    imageDisplay->ZoomOut();
}

void TfrmPhotoView::KeepImageInPanel()
{
    imageDisplay->KeepImageInPanel();
}

void TfrmPhotoView::SetCropMode(bool on)
{
    imageDisplay->SetCropMode(on);
}

void TfrmPhotoView::SetImageChanged(bool changed)
{
    ImageChanged = changed;
    stbPanel0->setText(changed ? ViewerText(106) : QString());
}

QString TfrmPhotoView::ImageFileName() const
{
    return CurrentImage.isEmpty() && m_config ? m_config->FileName() : CurrentImage;
}

CLImageConfig& TfrmPhotoView::ImageConfig()
{
    if (!m_config)
        m_config = std::make_unique<CLImageConfig>();
    return *m_config;
}

void TfrmPhotoView::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
}

QSize TfrmPhotoView::DisplaySize() const
{
    return imageDisplay->ClientSize();
}

void TfrmPhotoView::ImageResized()
{
    imageDisplay->ImageResized();
}

void TfrmPhotoView::ShowImagePage()
{
    pgcImage->setCurrentWidget(tbsImagem);
}

void TfrmPhotoView::ShowFilesPage()
{
    pgcImage->setCurrentWidget(tbsArquivos);
}

void TfrmPhotoView::ShowPictureInPreview()
{
    if (pnPreview->isHidden())
        return;
    imgPreview->SetPicture(previewCopy(m_image, *imageDisplay->image));
}

void TfrmPhotoView::LoadOtherPicture(const QString& path)
{
    // The extension decides the route: names holding "jpg" or "bmp" and those
    // holding "jpeg", and the camera and web formats, go through the
    // program's own readers; every other file (PNG, ICO, WMF, ...) through
    // the readers the thumbnails use.
    const QString ext = FileExtension(path).toLower();
    Picture picture;
    if (ext.contains(QLatin1String("jpg")) || ext.contains(QLatin1String("bmp")) || ext.contains(QLatin1String("jpeg"))
        || IsCameraOrWebFormat(ext.toUpper()))
        TImageFunctions().LoadImageFile(picture, path);
    if (picture.isNull())
        ReadOtherPicture(path, picture);
    m_image.SetPicture(std::move(picture));
}

bool TfrmPhotoView::AskToLeaveChangedImage()
{
    if (Hooks.writeLastAdjusts)
        Hooks.writeLastAdjusts();
    const platform::Answer answer = platform::dialogs().messageBox(
        this, ViewerText(10), ViewerText(104), platform::BoxIcon::Question, platform::BoxButtons::YesNoCancel);
    // The changes are left only once they are saved: a cancelled or failed
    // save keeps the image, as Cancel does.
    if (answer == platform::Answer::Yes)
        return SaveAs();
    if (answer == platform::Answer::No) {
        SetImageChanged(false);
        return true;
    }
    return false;
}

void TfrmPhotoView::OpenImageFile(QString path, bool locate)
{
    // 1. The picture already shown stays shown when it is asked for again
    // (a tile step opens it twice): hidden, the page would flash empty and
    // be laid out and drawn again for nothing.
    if (path != CurrentImage)
        imageDisplay->SetImageShown(false);
    ImageConfig();
    QApplication::processEvents();
    SetSpotMode(false);
    SetRedEyeMode(false);

    bool load = path != CurrentImage;
    bool coverShown = false;
    bool unreadable = false;
    if (load) {
        // 3. (The panel is reset with the options in step 5, once the image
        // is really left, so that a cancelled question keeps both in step.)
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ShowLoadingCover(true);
        coverShown = true;
        QApplication::processEvents();
        // 4. Leaving a changed image (or any image while the basket runs).
        try {
            if (BasketVisible()) {
                if (Hooks.unattendedSave)
                    Hooks.unattendedSave();
            } else if (ImageChanged) {
                load = AskToLeaveChangedImage();
            }
        } catch (...) {
        }
    }
    if (load) {
        // 5. The full decode of the photo left is not wanted any more.
        m_fullPicture->Start(QString());
        m_config = std::make_unique<CLImageConfig>();
        if (CLNegImage* neg = NegImage())
            neg->ResetOptions(m_image);
        else
            m_image.SetOptions(BitmapOptions{});
        // The picture left goes before the next one is decoded: a large photo
        // is never held twice.
        m_image.SetPicture(Picture());
        SetCropMode(false);
        imageDisplay->ResetImageControl();
        BindImageToAdjustments();
        const QString upper = FileExtension(path).toUpper();
        CLNegImage* neg = NegImage();
        // ".jpeg" files are JPEG files too, and the camera and web formats
        // open like a JPEG: adjusted, and saved as the ".jpg" beside them.
        const bool ownType = upper == QLatin1String(".JPEG") || IsCameraOrWebFormat(upper)
                             || (!upper.isEmpty() && QLatin1String(".BMP.JPG.GIF").contains(upper));
        if (ownType && neg) {
            // 6.
            ImageConfig().SetFileName(path);
            if (!OpenFittedFirst(path))
                neg->OpenImage(path);
            ImageViewed(ParentFolder(path));
            Action(QStringLiteral("mnuSalvar"))->setEnabled(true);
            imageDisplay->bar->btnSalvar->setEnabled(true);
            SetImageToolsVisible(true);
            m_hintHandler = true;
        } else {
            // 7.
            LoadOtherPicture(path);
            m_config = std::make_unique<CLImageConfig>();
            ImageConfig().SetFileName(path);
            SetCaption(ViewerText(5, path, QString()));
            stbPanel1->setText(path);
            SetShowEffects(false);
        }
        // 8, 9.
        ShowPictureInPreview();
        CurrentImage = path;
        SetImageChanged(false);
        if (m_image.PictureSize().isEmpty()) {
            unreadable = true;
            ShowUnreadablePage();
        }
    }
    // 10.
    QApplication::processEvents();
    if (coverShown)
        QApplication::restoreOverrideCursor();
    imageDisplay->ShowOpenedImage();
    // 11.
    if (locate) {
        try {
            PointTreeAt(ParentFolder(path));
            SelectRowByName(QFileInfo(path).fileName());
            gridFiles->setFocus();
        } catch (...) {
        }
    }
    // 12.
    ShowLoadingCover(false);
    pgcPrincipal->setCurrentWidget(tbsPastas);
    imageDisplay->SetImageShown(true);
    // The pictures left behind go back to the system once the user lingers.
    if (load) {
        ReturnFreedMemorySoon();
        m_pictureWork->start();
    }
    if (unreadable) {
        // A file given at start-up opens during the first show: its message
        // waits for the end of that show rather than stand over the splash.
        const QString text = UnreadablePictureText(QFileInfo(path).fileName());
        if (m_firstShowDone)
            ShowError(text);
        else
            m_startupMessage = text;
    }
}

void TfrmPhotoView::ShowUnreadablePage()
{
    // A damaged, truncated, empty or non-image file: an empty page that
    // offers neither saving nor adjusting (the adjustment state names no
    // file), and no file the page stands for, so choosing it again retries.
    m_config = std::make_unique<CLImageConfig>();
    CurrentImage.clear();
    Action(QStringLiteral("mnuSalvar"))->setEnabled(false);
    imageDisplay->bar->btnSalvar->setEnabled(false);
    SetImageToolsVisible(false);
    SetCaption(QStringLiteral("Pictrova"));
}

void TfrmPhotoView::AcquireFromScanner()
{
    BindImageToAdjustments();
    if (CLNegImage* neg = NegImage())
        neg->AcquireFromScanner();
    else
        m_scanner->StartAcquisition();
}

void TfrmPhotoView::ShowScannedFile(const QString& file)
{
    // Every scan is a new picture, even under the name shown now.
    if (CurrentImage == file)
        CurrentImage.clear();
    OpenImageFile(file, true);
    pgcImage->setCurrentIndex(1);
}

bool TfrmPhotoView::SaveAs()
{
    // No picture (nothing opened, or a file that could not be read): nothing to save.
    if (m_image.RenderBuffer().isNull())
        return false;
    if (Hooks.writeLastAdjusts)
        Hooks.writeLastAdjusts();
    try {
        return Hooks.saveAsDialog && Hooks.saveAsDialog();
    } catch (...) {
        ShowError(ViewerText(107));
    }
    return false;
}

int TfrmPhotoView::ShownListRow() const
{
    // From the row of the shown image: the list may have been filled again
    // since it was opened, which leaves no current row (or the first one).
    int i = ListRowOf(CurrentImage);
    if (i < 0)
        i = gridFiles->indexOfTopLevelItem(CurrentRow());
    return std::max(i, 0);
}

int TfrmPhotoView::ListImageRowAfter(int from, int step) const
{
    // Folder rows hold no picture: they are passed over.
    int next = from + step;
    while (next >= 0 && next < gridFiles->topLevelItemCount() && RowIsFolder(gridFiles->topLevelItem(next)))
        next += step;
    return next >= 0 && next < gridFiles->topLevelItemCount() ? next : -1;
}

QString TfrmPhotoView::NeighbourImage(int step) const
{
    if (!FileListShown()) {
        const int index = scroll->ImageIndexAfter(step);
        return index < 0 ? QString() : scroll->TilePath(index);
    }
    const int next = ListImageRowAfter(ShownListRow(), step);
    return next < 0 ? QString() : RowPath(gridFiles->topLevelItem(next));
}

void TfrmPhotoView::StepToRow(int step)
{
    m_walkStep = step;
    if (!FileListShown()) {
        scroll->StepImage(step);
        return;
    }
    const int i = ShownListRow();
    const int next = ListImageRowAfter(i, step);
    if (next < 0)
        return;
    OpenPictureRow(gridFiles->topLevelItem(i), gridFiles->topLevelItem(next));
}

void TfrmPhotoView::OpenPictureRow(QTreeWidgetItem* leaving, QTreeWidgetItem* row)
{
    if (leaving)
        leaving->setSelected(false);
    gridFiles->setCurrentItem(row);
    row->setSelected(true);
    OpenImageFile(RowPath(row), false);
}

void TfrmPhotoView::ShowEndImage(bool last)
{
    // From the last photo the user walks back, from the first forward.
    m_walkStep = last ? -1 : 1;
    if (!FileListShown()) {
        const int count = int(scroll->Tiles.size());
        for (int k = 0; k < count; ++k) {
            const int index = last ? count - 1 - k : k;
            if (!QFileInfo(scroll->TilePath(index)).isDir()) {
                if (scroll->TilePath(index) != CurrentImage)
                    scroll->SelectTile(index);
                return;
            }
        }
        return;
    }
    const int count = gridFiles->topLevelItemCount();
    for (int k = 0; k < count; ++k) {
        QTreeWidgetItem* row = gridFiles->topLevelItem(last ? count - 1 - k : k);
        if (RowIsFolder(row))
            continue;
        OpenPictureRow(gridFiles->currentItem(), row);
        return;
    }
}

void TfrmPhotoView::ShowNext()
{
    auto* button = qobject_cast<QWidget*>(sender());
    if (button)
        button->setEnabled(false);
    QApplication::processEvents();
    try {
        StepToRow(1);
    } catch (...) {
    }
    if (button)
        button->setEnabled(true);
}

void TfrmPhotoView::ShowPrior()
{
    auto* button = qobject_cast<QWidget*>(sender());
    if (button)
        button->setEnabled(false);
    QApplication::processEvents();
    try {
        StepToRow(-1);
    } catch (...) {
    }
    if (button)
        button->setEnabled(true);
}

void TfrmPhotoView::RotateTileFile(int angle)
{
    if (CurrentImage.isEmpty())
        return;
    const bool wasChanged = ImageChanged;
    frameEfeitos->RotateImage(angle);
    // Only JPEG and BMP files are written back; the turn of any other file
    // (GIF, PNG, ...) stays on screen, marked changed, for the user to save
    // under a name of their choice, as does a turn whose save failed.
    const QString ext = UpperExtension(CurrentImage);
    const bool writable = ext == QLatin1String(".JPG") || ext == QLatin1String(".JPEG") || ext == QLatin1String(".BMP");
    if (wasChanged || !writable || !RotateFile(CurrentImage, angle)) {
        SetImageChanged(true);
        ShowImagePage();
        return;
    }
    // The save cleared the mark: the shown image turned with its file.
    ReloadCurrentTile();
    ShowPictureInPreview();
}

bool TfrmPhotoView::RotateFile(const QString& path, int angle)
{
    // The file's own pixels, read again: what the page shows may carry
    // adjustments (saved under another name, or not at all) that must not
    // reach the file.
    TImageFunctions files;
    Picture own;
    if (!files.LoadImageFile(own, path) || own.isNull())
        return false;
    try {
        return files.SaveImageFile(Rotate90(angle, own.to24Bit()), path, 100, TImageFunctions::SaveNotice::Viewer, path);
    } catch (const AppError&) {
        return false;
    }
}

void TfrmPhotoView::PasteFromClipboard()
{
    try {
        if (CLNegImage* neg = NegImage())
            neg->ResetOptions(m_image);
    } catch (...) {
    }
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data && data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull())
            m_image.SetPicture(Picture(Bitmap24::fromQImage(image.convertToFormat(QImage::Format_RGB32))));
    }
    m_image.picture().convertTo24Bit();
    m_image.PictureChanged();
    const QString name = PastedPictureName();
    m_config = std::make_unique<CLImageConfig>();
    ImageConfig().SetFileName(name);
    SetCaption(ViewerText(5, name, QString()));
    // A later save asks for a name.
    CurrentImage.clear();
    imageDisplay->ImageResized();
}

bool TfrmPhotoView::SendToEditor()
{
    // Without an editor to take them, no file is opened (which could drop the
    // shown image's changes) and no hand-over file is written.
    if (!Hooks.handToEditor)
        return false;
    const QString tmp = AppFolder() + QStringLiteral("tmp_pic.bmp");
    bool handed = false;
    auto handOver = [&] {
        // No picture, or one that could not be written (the save says so):
        // the editor gets nothing rather than an older file of that name.
        if (m_image.RenderBuffer().isNull()
            || !TImageFunctions().SaveImageFile(m_image.RenderBuffer(), tmp, 100, TImageFunctions::SaveNotice::Quiet))
            return;
        // The editor reads the file while it takes it; the picture is then
        // its own and the (large) file goes.
        Hooks.handToEditor(tmp);
        QFile::remove(tmp);
        handed = true;
        QApplication::processEvents();
    };
    const QStringList files = SelectedPaths();
    if (files.isEmpty()) {
        handOver();
        return handed;
    }
    for (const QString& file : files) {
        try {
            if (QFileInfo(file).isDir())
                continue;
            OpenImageFile(file, false);
            handOver();
        } catch (...) {
        }
    }
    return handed;
}

void TfrmPhotoView::AdjustLayoutOn()
{
    SkipTileDblClick = true;
    ShowImagePage();
    AdjustLayout = true;
    pgcPrincipal->hide();
    pnTop->hide();
    pnLeft->layout()->addWidget(scroll);
    scroll->show();
    m_rememberedLeftWidth = pnLeft->width();
    bool miniatures = false;
    try {
        miniatures = StrToBoolText(ReadSysConfig(QStringLiteral("show_miniatures")));
    } catch (...) {
    }
    if (!miniatures)
        SetViewMode(1);
    ShowAdjustmentsPage(1);
    SetLeftPaneWidth(140);
    ScrollToCurrentTile();
    if (dtmPrincipal())
        dtmPrincipal()->ShowUsageTip(7);
}

void TfrmPhotoView::StandardLayout()
{
    AdjustLayout = false;
    pnFiles->layout()->addWidget(scroll);
    scroll->setVisible(!FileListShown());
    scroll->LayoutThumbnails();
    pgcPrincipal->show();
    pnTop->show();
    if (m_rememberedLeftWidth > 0)
        SetLeftPaneWidth(m_rememberedLeftWidth);
}

void TfrmPhotoView::SetImageToolsVisible(bool visible)
{
    frameEfeitos->btnRotateLeft->setVisible(visible);
    frameEfeitos->btnRotateRight->setVisible(visible);
    frameEfeitos->btnModoCorte->setVisible(visible);
    btnTileRotateLeft->setVisible(visible);
    btnTileRotateRight->setVisible(visible);
    if (!CropMode())
        imageDisplay->bar->SetZoomButtonsVisible(visible);
}

void TfrmPhotoView::ShowAdjustmentsPage(int index)
{
    frameEfeitos->pgcAjustes->setCurrentIndex(index);
}
