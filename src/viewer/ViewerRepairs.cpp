// The red-eye and spot repair modes of the image page: pointers, brush sizes
// and the mouse routed to the adjustment service's repairs.
#include "core/ConfigStore.h"
#include "core/Messages.h"
#include "imaging/CLNegImage.h"
#include "viewer/ImageDisplay.h"
#include "viewer/RenderedImage.h"
#include "viewer/TfrEfeitos.h"
#include "viewer/TfrmPhotoView.h"
#include "viewer/ViewerTexts.h"

#include <QPainter>
#include <QPixmap>

namespace {

// The pointer of a brush size: "cursor_N.cur" beside the program, or, when
// that file is missing, a drawn circle of the brush's diameter.
QCursor brushPointer(int size)
{
    // Sizes below 1 use cursor_1.cur.
    const QPixmap file(AppFolder() + QStringLiteral("cursor_%1.cur").arg(std::max(1, size)));
    if (!file.isNull())
        return QCursor(file);
    // At least 7 pixels across, so the smallest brushes still get a pointer that can be seen.
    const int diameter = std::max(7, TfrEfeitos::BrushDiameter(size));
    // The 4 extra pixels leave a margin of 2 on each side, which holds the half of the 3-pixel pen
    // that falls outside the circle. A diameter of 7 gives an 11 by 11 pixmap.
    QPixmap circle(diameter + 4, diameter + 4);
    circle.fill(Qt::transparent);
    QPainter painter(&circle);
    painter.setRenderHint(QPainter::Antialiasing);
    // A wide white ring under a thin black one keeps the circle visible on dark and light pictures
    // alike.
    painter.setPen(QPen(Qt::white, 3));
    painter.drawEllipse(QRectF(2, 2, diameter, diameter));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(QRectF(2, 2, diameter, diameter));
    painter.end();
    return QCursor(circle);
}

} // namespace

void TfrmPhotoView::SetRedEyeMode(bool on)
{
    // The two modes exclude each other. The nested call passes false, so it does not call back
    // here and the recursion ends after one level.
    if (on)
        SetSpotMode(false);
    RedEyeMode = on;
    frameEfeitos->ShowRedEyeMode(on);
    // Forgets the last brush point, so the first stroke in this mode does not continue from an
    // earlier one.
    if (on) {
        if (CLNegImage* neg = NegImage())
            neg->ClearLastBrushPoint();
    }
    ApplyRepairPointer();
}

void TfrmPhotoView::SetSpotMode(bool on)
{
    if (on)
        SetRedEyeMode(false);
    SpotMode = on;
    frameEfeitos->ShowSpotMode(on);
    if (on) {
        if (CLNegImage* neg = NegImage())
            neg->ClearLastBrushPoint();
    }
    ApplyRepairPointer();
}

void TfrmPhotoView::ApplyRepairPointer()
{
    const bool repairing = RedEyeMode || SpotMode;
    imageDisplay->SetRepairMode(repairing);
    if (repairing)
        imageDisplay->image->setCursor(brushPointer(RedEyeMode ? frameEfeitos->RedEyeSize() : frameEfeitos->SpotSize()));
    else
        imageDisplay->image->unsetCursor();
}

void TfrmPhotoView::RepairPress(QPoint pos, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || !(RedEyeMode || SpotMode))
        return;
    CLNegImage* neg = NegImage();
    if (!neg)
        return;
    // Set only once an image is known to exist, because this flag makes closing the window ask
    // about unsaved adjustments.
    SetImageChanged(true);
    const int size = RedEyeMode ? frameEfeitos->RedEyeSize() : frameEfeitos->SpotSize();
    try {
        neg->RepairPress(RedEyeMode ? RepairMode::RedEye : RepairMode::Spot, pos, imageDisplay->ClientSize(),
                         TfrEfeitos::BrushDiameter(size), frameEfeitos->RedEyeThreshold());
    } catch (...) {
        ShowError(ViewerText(102));
    }
}

void TfrmPhotoView::RepairMove(QPoint pos, Qt::MouseButtons buttons)
{
    // A move event names no single button, so the held buttons are tested. The brush diameter is
    // passed only by the press, not here.
    if (!(buttons & Qt::LeftButton) || !(RedEyeMode || SpotMode))
        return;
    CLNegImage* neg = NegImage();
    if (!neg)
        return;
    try {
        neg->RepairMove(RedEyeMode ? RepairMode::RedEye : RepairMode::Spot, pos, imageDisplay->ClientSize(),
                        frameEfeitos->RedEyeThreshold());
    } catch (...) {
        ShowError(ViewerText(102));
    }
}
