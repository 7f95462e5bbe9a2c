#include "viewer/ImageDisplay.h"

#include "core/CLLang.h"
#include "core/ConfigStore.h"
#include "core/Messages.h"
#include "core/Tags.h"
#include "imaging/AdjustableImage.h"
#include "imaging/CLNegImage.h"
#include "viewer/CropOverlay.h"
#include "viewer/DisplayScaling.h"
#include "viewer/RenderedImage.h"
#include "viewer/ZoomRules.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

ImageDisplay::ImageDisplay(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnImageArea"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    bar = new ImageBar(this);
    layout->addWidget(bar);

    sbxImage = Named(new QScrollArea(this), "sbxImage");
    sbxImage->setWidgetResizable(true);
    sbxImage->setFrameShape(QFrame::NoFrame);
    pnImage = Named(new QWidget, "pnImage");
    pnImage->setAutoFillBackground(true);
    pnImage->setBackgroundRole(QPalette::Window);
    sbxImage->setWidget(pnImage);
    layout->addWidget(sbxImage, 1);

    image = Named(new RenderedImage(pnImage), "image");
    pnImageSel = new CropOverlay(pnImage);
    pnCobretudo = Named(new QWidget(pnImage), "pnCobretudo");
    pnCobretudo->setAutoFillBackground(true);
    pnCobretudo->hide();

    image->installEventFilter(this);
    pnImage->installEventFilter(this);
    sbxImage->viewport()->installEventFilter(this);
    connect(pnImageSel, &CropOverlay::released, this, &ImageDisplay::FinishCrop);

    connect(bar->btnFit, &QToolButton::clicked, this, [this](bool checked) {
        if (checked)
            ZoomFit();
        else
            SetAutoZoom(false);
    });
    connect(bar->btnZoomPlus, &QToolButton::clicked, this, &ImageDisplay::ZoomIn);
    connect(bar->btnZoom100, &QToolButton::clicked, this, &ImageDisplay::ZoomActual);
    connect(bar->btnZoomMinus, &QToolButton::clicked, this, &ImageDisplay::ZoomOut);
}

void ImageDisplay::SetImage(AdjustableImage* shown)
{
    m_image = shown;
    image->SetImage(shown);
    if (shown) {
        // The display may go before the image does: the handler checks.
        shown->SetRenderedHandler([display = QPointer<ImageDisplay>(this)] {
            if (display)
                display->ImageRendered();
        });
    }
}

void ImageDisplay::ImageRendered()
{
    image->Rendered();
    if (image->GetDrawing() == RenderedImage::Drawing::Stretched)
        image->resize(ZoomedSize(image->PictureSize(), ZoomPercent));
    // A picture whose size changed (turned, cropped, resized) stays in view,
    // centred while smaller than the panel. The crop overlay keeps its place.
    if (image->GetDrawing() != RenderedImage::Drawing::Fitted && !CropMode)
        KeepImageInPanel();
}

void ImageDisplay::ImageResized()
{
    ImageRendered();
    if (image->GetDrawing() == RenderedImage::Drawing::Fitted)
        FitImageToPanel();
    else
        KeepImageInPanel();
}

QSize ImageDisplay::ClientSize() const
{
    return image->size();
}

// ---- Zoom ----------------------------------------------------------------

void ImageDisplay::FitImageToPanel()
{
    // Fitted, the panel is the view (no scroll bars) and the image fills it.
    if (!sbxImage->widgetResizable()) {
        SetPanelFills(true);
        pnImage->resize(sbxImage->viewport()->size());
    }
    image->setGeometry(pnImage->rect());
}

void ImageDisplay::SetPanelFills(bool fills)
{
    // Setting it at all asks the whole page to be laid out and drawn again.
    if (sbxImage->widgetResizable() != fills)
        sbxImage->setWidgetResizable(fills);
}

void ImageDisplay::SetCropButtonDown(bool down)
{
    if (!m_cropButton)
        return;
    const QSignalBlocker blocker(m_cropButton);
    m_cropButton->setChecked(down);
}

void ImageDisplay::SetAutoZoom(bool flag)
{
    AutoZoom = flag;
    const bool overlayShown = pnImageSel->isVisible();
    image->hide();
    if (flag) {
        image->SetDrawing(RenderedImage::Drawing::Fitted);
        FitImageToPanel();
    } else {
        image->SetDrawing(RenderedImage::Drawing::Actual);
        image->SetSmooth(false);
        PlaceImage(QPoint(0, 0));
    }
    if (!overlayShown)
        image->show();
    (flag ? bar->btnFit : bar->btnZoom100)->setChecked(true);
    image->SetSmooth(true);
    try {
        WriteSysConfig(QStringLiteral("auto_zoom"), flag ? QStringLiteral("-1") : QStringLiteral("0"));
    } catch (...) {
        // The zoom works without the setting; it is written again next time.
    }
}

void ImageDisplay::ZoomFit()
{
    // A zoom change ends the crop tool: the overlay shows the old scale.
    if (CropMode)
        SetCropMode(false);
    // The steps work from the fitted view too (from its own scale).
    bar->btnFit->setChecked(true);
    SetAutoZoom(true);
    SetPanelFills(true);
    FitImageToPanel();
    SetCropButtonDown(false);
    ZoomPercent = 0;
}

void ImageDisplay::ZoomActual()
{
    emit leaveRepairModes();
    if (CropMode)
        SetCropMode(false);
    image->SetDrawing(RenderedImage::Drawing::Actual);
    ZoomPercent = 100;
    SetAutoZoom(false);
    SetCropButtonDown(false);
    PlaceImage(QPoint(0, 0));
}

void ImageDisplay::StepZoom(int percent, bool smooth, std::optional<QPoint> anchor)
{
    // The picture point under the anchor (a viewport point) stays under it.
    const QPoint offset = ImageOffset();
    const QSize before = image->size();
    if (CropMode)
        SetCropMode(false);
    SetCropButtonDown(false);
    emit leaveRepairModes();
    image->hide();
    image->SetDrawing(RenderedImage::Drawing::Stretched);
    image->SetSmooth(smooth);
    ZoomPercent = percent;
    image->resize(ZoomedSize(image->PictureSize(), ZoomPercent));
    // A step out after panning could leave the smaller image outside the panel.
    if (anchor && !before.isEmpty()) {
        const double sx = double(image->width()) / before.width();
        const double sy = double(image->height()) / before.height();
        const QPoint from = *anchor - offset;
        PlaceImage(*anchor - QPoint(int(std::lround(from.x() * sx)), int(std::lround(from.y() * sy))));
    } else {
        PlaceImage(offset);
    }
    image->update();
    image->show();
}

double ImageDisplay::ShownPercent() const
{
    switch (image->GetDrawing()) {
    case RenderedImage::Drawing::Actual:
        return 100;
    case RenderedImage::Drawing::Stretched:
        return ZoomPercent;
    case RenderedImage::Drawing::Fitted:
        break;
    }
    return 100.0 * CLNegImage::BrushDisplayScale(image->size(), image->PictureSize());
}

void ImageDisplay::ZoomIn()
{
    ZoomInAt(std::nullopt);
}

void ImageDisplay::ZoomOut()
{
    ZoomOutAt(std::nullopt);
}

void ImageDisplay::ZoomInAt(std::optional<QPoint> anchor)
{
    // From the scale shown, fitted or stepped: a step in never shrinks the
    // picture (from the fitted view it goes to the next 20 % above it).
    const double shown = ShownPercent();
    LeaveFitForStep(shown, anchor.has_value());
    StepZoom(ZoomStepIn(shown), false, anchor);
}

void ImageDisplay::ZoomOutAt(std::optional<QPoint> anchor)
{
    // A fitted view already smaller than the smallest step stays as it is.
    const double shown = ShownPercent();
    const int next = ZoomStepOut(shown);
    if (AutoZoom && next >= shown)
        return;
    const bool fromFit = LeaveFitForStep(shown, anchor.has_value());
    StepZoom(next, fromFit, anchor);
}

bool ImageDisplay::LeaveFitForStep(double shown, bool anchored)
{
    if (!AutoZoom)
        return false;
    const QPoint fittedAt = ImageOffset() + image->PictureRect().topLeft();
    SetAutoZoom(false);
    // With an anchor, the stretched control first takes the fitted picture's
    // place and scale, so a step around a point starts from what the user saw.
    if (anchored) {
        image->SetDrawing(RenderedImage::Drawing::Stretched);
        image->resize(ZoomedSize(image->PictureSize(), shown));
        image->move(fittedAt - pnImage->pos());
    }
    return true;
}

QPoint ImageDisplay::ImageOffset() const
{
    return pnImage->pos() + image->pos();
}

void ImageDisplay::PlaceImage(QPoint offset)
{
    const QSize viewport = sbxImage->viewport()->size();
    const QPoint kept = ::KeepImageInPanel(QRect(offset, image->size()), viewport);
    // The panel is as large as the image where the image is larger, and the
    // scroll bars show where in it the view is.
    m_placing = true;
    SetPanelFills(false);
    pnImage->resize(std::max(viewport.width(), image->width()), std::max(viewport.height(), image->height()));
    m_placing = false;
    image->move(std::max(0, kept.x()), std::max(0, kept.y()));
    sbxImage->horizontalScrollBar()->setValue(-std::min(0, kept.x()));
    sbxImage->verticalScrollBar()->setValue(-std::min(0, kept.y()));
}

bool ImageDisplay::PictureFits() const
{
    if (image->GetDrawing() == RenderedImage::Drawing::Fitted)
        return true;
    const QSize viewport = sbxImage->viewport()->size();
    return image->width() <= viewport.width() && image->height() <= viewport.height();
}

void ImageDisplay::ScrollBy(QPoint delta)
{
    if (image->GetDrawing() != RenderedImage::Drawing::Fitted && !CropMode)
        PlaceImage(ImageOffset() - delta);
}

void ImageDisplay::KeepImageInPanel()
{
    // Fitted, the image fills the panel and the panel the view: there is
    // nothing to move, and placing it would leave the panel no longer
    // following the view's size.
    if (image->GetDrawing() == RenderedImage::Drawing::Fitted && !CropMode) {
        FitImageToPanel();
        return;
    }
    PlaceImage(ImageOffset());
}

// ---- Crop ----------------------------------------------------------------

void ImageDisplay::SetCropMode(bool flag)
{
    CropMode = flag;
    if (flag) {
        SetCropButtonDown(true);
        SetPanelFills(false);
        bar->SetZoomButtonsVisible(false);
        return;
    }
    pnImageSel->hide();
    image->show();
    if (image->GetDrawing() == RenderedImage::Drawing::Fitted)
        SetPanelFills(true);
    else
        KeepImageInPanel();
    SetCropButtonDown(false);
    bar->SetZoomButtonsVisible(true);
    pnImageSel->Selector().Reset();
}

void ImageDisplay::BuildCropOverlay()
{
    const QSize picture = image->PictureSize();
    if (!m_image || picture.isEmpty())
        return;
    if (image->GetDrawing() == RenderedImage::Drawing::Fitted)
        DisplayScale = CLNegImage::BrushDisplayScale(image->size(), picture);
    else
        DisplayScale = double(image->width()) / picture.width();
    const QSize size(static_cast<int>(std::nearbyint(picture.width() * DisplayScale)),
                     static_cast<int>(std::nearbyint(picture.height() * DisplayScale)));
    if (size.isEmpty())
        return;
    pnImageSel->SetPicture(ScaleForDisplay(m_image->RenderBuffer(), size.width(), size.height()));

    // The overlay goes where the picture shows; the view keeps its scroll.
    const QPoint scrolled(sbxImage->horizontalScrollBar()->value(), sbxImage->verticalScrollBar()->value());
    const QPoint pos = image->pos() + image->PictureRect().topLeft();
    pnImage->resize(std::max(pnImage->width(), pos.x() + size.width()), std::max(pnImage->height(), pos.y() + size.height()));
    pnImageSel->move(pos);
    pnImageSel->raise();
    pnImageSel->show();
    image->hide();
    sbxImage->horizontalScrollBar()->setValue(scrolled.x());
    sbxImage->verticalScrollBar()->setValue(scrolled.y());
}

void ImageDisplay::FinishCrop(QPoint pos)
{
    if (DisplayScale == 0)
        return;
    pnImageSel->Selector().End(pos.x(), pos.y());
    if (AskYesNo(GetText(QStringLiteral("6000"), QStringLiteral("105")))) {
        pnImageSel->Selector().Crop(m_image->picture(), 1.0 / DisplayScale);
        m_image->PictureChanged();
    }
    SetCropMode(false);
    SetCropButtonDown(false);
    emit imageModified();
    // The view keeps its zoom (fitted stays fitted) around the new picture.
    ImageResized();
}

// ---- Opening an image ----------------------------------------------------

void ImageDisplay::ShowLoadingCover(bool on)
{
    pnCobretudo->setGeometry(QRect(-pnImage->pos(), sbxImage->viewport()->size()));
    pnCobretudo->setVisible(on);
    if (on)
        pnCobretudo->raise();
}

void ImageDisplay::SetImageShown(bool shown)
{
    image->setVisible(shown && !pnImageSel->isVisible());
}

void ImageDisplay::ResetImageControl()
{
    m_panning = false;
    image->unsetCursor();
    image->SetDrawing(RenderedImage::Drawing::Actual);
    image->SetSmooth(false);
    image->move(0, 0);
    sbxImage->horizontalScrollBar()->setValue(0);
    sbxImage->verticalScrollBar()->setValue(0);
    // A fresh control shows the picture at its own size, whatever route
    // loads it, so the next zoom step starts from 100 %.
    ZoomPercent = 100;
    image->Rendered();
}

void ImageDisplay::FitBeforeOpening()
{
    image->SetDrawing(RenderedImage::Drawing::Fitted);
    FitImageToPanel();
}

void ImageDisplay::ShowOpenedImage()
{
    if (AutoZoom) {
        image->SetDrawing(RenderedImage::Drawing::Fitted);
        image->SetSmooth(true);
        FitImageToPanel();
        // Not a step: the steps start from the fitted scale itself.
        ZoomPercent = 0;
    } else {
        KeepImageInPanel();
    }
    image->update();
}

// ---- Mouse -----------------------------------------------------------------

bool ImageDisplay::ImageMouseEvent(QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint pos = mouse->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The left button pans. The right one opens the pop-up menu, which
        // takes the release: a pan begun by it would never end.
        if (!m_repairMode && mouse->button() == Qt::LeftButton) {
            PanStart = PanStartData{mouse->globalPosition().toPoint(), ImageOffset()};
            m_panning = true;
            m_hadCursor = image->testAttribute(Qt::WA_SetCursor);
            m_cursorBeforePan = image->cursor();
            image->setCursor(Qt::SizeAllCursor);
        }
        emit imagePressed(pos, mouse->button());
        return false;
    case QEvent::MouseMove:
        if (CropMode && !pnImageSel->isVisible())
            BuildCropOverlay();
        // The image follows the pointer while dragged.
        if (m_panning && !CropMode && !m_repairMode && !AutoZoom)
            PlaceImage(PanStart.image + (mouse->globalPosition().toPoint() - PanStart.pointer));
        emit imageMoved(pos, mouse->buttons());
        return false;
    case QEvent::MouseButtonRelease:
        if (m_panning) {
            m_panning = false;
            if (m_hadCursor)
                image->setCursor(m_cursorBeforePan);
            else
                image->unsetCursor();
            // Where the drag ended (the image followed it all along).
            if (!CropMode && !m_repairMode && !AutoZoom)
                PlaceImage(PanStart.image + (mouse->globalPosition().toPoint() - PanStart.pointer));
        }
        emit imageReleased(pos, mouse->button());
        return false;
    default:
        return false;
    }
}

bool ImageDisplay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == image) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return ImageMouseEvent(event);
        default:
            break;
        }
    }
    if (event->type() == QEvent::Wheel && (watched == image || watched == pnImage || watched == sbxImage->viewport()))
        return WheelZoom(static_cast<QWheelEvent*>(event), static_cast<QWidget*>(watched));
    if (watched == sbxImage->viewport() && event->type() == QEvent::Resize && !CropMode && !m_placing
        && image->GetDrawing() != RenderedImage::Drawing::Fitted)
        KeepImageInPanel();
    if (watched == pnImage && event->type() == QEvent::Resize) {
        // In crop mode the panel is sized to the overlay: the image stays put.
        // Unfitted, the panel follows the image (PlaceImage) and the view's
        // own resizing places it again.
        if (!CropMode && image->GetDrawing() == RenderedImage::Drawing::Fitted)
            FitImageToPanel();
        if (pnCobretudo->isVisible())
            pnCobretudo->setGeometry(QRect(-pnImage->pos(), sbxImage->viewport()->size()));
        emit panelResized();
    }
    return false;
}

bool ImageDisplay::WheelZoom(QWheelEvent* wheel, QWidget* watched)
{
    // One zoom step per notch (120 units; finer wheels and touch pads add up),
    // around the picture point under the pointer. The crop tool and the
    // repairs keep the scale they work at.
    if (CropMode || m_repairMode || !m_image || image->PictureSize().isEmpty()) {
        wheel->accept();
        return true;
    }
    m_wheelSteps += wheel->angleDelta().y();
    const QPoint anchor = watched->mapTo(sbxImage->viewport(), wheel->position().toPoint());
    while (std::abs(m_wheelSteps) >= 120) {
        if (m_wheelSteps > 0) {
            m_wheelSteps -= 120;
            ZoomInAt(anchor);
        } else {
            m_wheelSteps += 120;
            ZoomOutAt(anchor);
        }
    }
    wheel->accept();
    return true;
}
