#pragma once
// The image area of the viewer's image page: the bar (ImageBar) above a
// scroll box ("sbxImage") holding the image panel "pnImage", which holds the
// image control "image" (RenderedImage), the crop overlay "pnImageSel" with
// "imageSel", and the loading cover "pnCobretudo".
//
// It owns the zoom (fit to the window, 100 %, steps of 20 %, the mouse wheel
// stepping around the pointer), panning (the image follows the pointer while
// dragged; scroll bars when it is larger than the view), KeepImageInPanel and
// the crop tool with its selector.
//
// Embedding: create it in the image page below the adjustments panel, call
// SetImage(&the viewer's AdjustableImage) once (it installs the image's
// rendered handler, so every render repaints), SetCropButton(the panel's
// btnModoCorte), then connect:
//  - leaveRepairModes() to SetRedEyeMode(false) and SetSpotMode(false),
//  - imageModified() to SetImageChanged(true),
//  - imagePressed/imageMoved/imageReleased to the repair routing (positions
//    are image-control pixels; ClientSize() is the control's size),
//  - the bar's btnExibirArquivos, btnSalvar, btnPrior, btnNext, btnTelaCheia.
// The window calls SetRepairMode while a repair mode is on (no panning then),
// ShowLoadingCover / SetImageShown / ResetImageControl / ShowOpenedImage
// while opening a file, and KeepImageInPanel on activation.
#include "viewer/ImageBar.h"

#include <QCursor>
#include <QAbstractButton>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <optional>

class AdjustableImage;
class CropOverlay;
class QScrollArea;
class RenderedImage;

class ImageDisplay : public QWidget {
    Q_OBJECT
public:
    explicit ImageDisplay(QWidget* parent = nullptr);

    ImageBar* bar = nullptr;
    QScrollArea* sbxImage = nullptr;
    QWidget* pnImage = nullptr;
    RenderedImage* image = nullptr;
    CropOverlay* pnImageSel = nullptr;
    QWidget* pnCobretudo = nullptr;

    // ---- State ----
    bool AutoZoom = false;
    // Zoom in percent for the steps; 100 at 100 %, 0 while fitted.
    int ZoomPercent = 100;
    bool CropMode = false;
    // Displayed size / picture size, taken when the crop overlay is built.
    double DisplayScale = 0;
    struct PanStartData {
        QPoint pointer;  // screen position of the pointer
        QPoint image;    // ImageOffset() when the drag began
    };
    PanStartData PanStart;

    // The shown image (not owned).
    void SetImage(AdjustableImage* image);
    AdjustableImage* Image() const { return m_image; }
    // The panel's crop button (pressed and released without its signals).
    void SetCropButton(QAbstractButton* button) { m_cropButton = button; }

    // ---- Zoom ----
    void SetAutoZoom(bool flag);
    void ZoomFit();
    void ZoomActual();
    void ZoomIn();
    void ZoomOut();
    // A zoom step keeping the picture point under anchor (a point of the
    // scroll box's viewport) in place; the mouse wheel's steps.
    void ZoomInAt(std::optional<QPoint> anchor);
    void ZoomOutAt(std::optional<QPoint> anchor);
    void KeepImageInPanel();
    // Where the image's top-left corner shows, relative to the visible part of
    // the scroll box (negative when scrolled past it).
    QPoint ImageOffset() const;
    // Shows the image at offset (kept in the panel as KeepImageInPanel says),
    // the panel as large as the image and the scroll bars following.
    void PlaceImage(QPoint offset);
    // The whole picture is in view (fitted, or not larger than the view).
    bool PictureFits() const;
    // Scrolls the view by delta pixels (keys), unless fitted or cropping.
    void ScrollBy(QPoint delta);
    void SetZoomPercent(int percent) { ZoomPercent = percent; }
    // The scale the picture is shown at, in percent (the fitted scale while fitted).
    double ShownPercent() const;

    // ---- Crop ----
    void SetCropMode(bool flag);
    // Builds the overlay from the shown image (the first mouse move over the
    // image in crop mode does this).
    void BuildCropOverlay();
    // The overlay's mouse release: ends the selection, asks, crops on Yes,
    // then leaves the crop tool and marks the image changed; the zoom stays.
    void FinishCrop(QPoint pos);

    // ---- Opening an image ----
    void ShowLoadingCover(bool on);
    void SetImageShown(bool shown);
    // A fresh image control: drawn at the picture's size at 0, 0 (ZoomPercent 100).
    void ResetImageControl();
    // Before a picture that will show fitted is attached: the control is laid
    // out fitted at once, never at the picture's own size (scroll bars shown
    // and hidden again, the whole page laid out and drawn twice).
    void FitBeforeOpening();
    // After loading: fitted when AutoZoom (ZoomPercent 0), else as it is.
    void ShowOpenedImage();
    // The picture changed size: lay the image out again.
    void ImageResized();

    // While on, mouse presses go to the repairs only (no panning).
    void SetRepairMode(bool on) { m_repairMode = on; }
    bool RepairMode() const { return m_repairMode; }
    // The image control's size (what the repairs call the client size).
    QSize ClientSize() const;

signals:
    void leaveRepairModes();
    void imageModified();
    void imagePressed(QPoint pos, Qt::MouseButton button);
    void imageMoved(QPoint pos, Qt::MouseButtons buttons);
    void imageReleased(QPoint pos, Qt::MouseButton button);
    // The panel the picture is fitted into changed size.
    void panelResized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetPanelFills(bool fills);
    void SetCropButtonDown(bool down);
    void ImageRendered();
    void FitImageToPanel();
    void StepZoom(int percent, bool smooth, std::optional<QPoint> anchor = std::nullopt);
    // Leaves the fitted view before a zoom step from the shown scale; true
    // when the view was fitted.
    bool LeaveFitForStep(double shown, bool anchored);
    bool WheelZoom(class QWheelEvent* wheel, QWidget* watched);
    bool ImageMouseEvent(QEvent* event);

    AdjustableImage* m_image = nullptr;
    QPointer<QAbstractButton> m_cropButton;
    bool m_repairMode = false;
    bool m_panning = false;
    bool m_hadCursor = false;  // the image had its own pointer before the pan
    QCursor m_cursorBeforePan;
    int m_wheelSteps = 0;      // wheel units not yet turned into a step
    bool m_placing = false;    // PlaceImage is resizing the panel
};
