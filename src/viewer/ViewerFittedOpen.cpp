// A large JPEG opened in the fitted view is drawn first from a copy decoded at
// the scale the view needs; its full picture then decodes on a worker, and
// whatever needs the pixels before that waits for that decode instead of
// starting another. While the user looks, the copy of the photo the next step
// would open is prepared, so walking through a folder shows each photo at once.
#include "viewer/TfrmPhotoView.h"

#include "core/FreedMemory.h"
#include "core/Messages.h"
#include "imaging/CLNegImage.h"
#include "imaging/PictureReadAhead.h"
#include "imaging/TImageFunctions.h"
#include "viewer/ImageDisplay.h"
#include "viewer/ReducedDecode.h"
#include "viewer/RenderedImage.h"
#include "viewer/ViewerTexts.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

bool TfrmPhotoView::OpenFittedFirst(const QString& path)
{
    CLNegImage* neg = NegImage();
    const QSize panel = imageDisplay->pnImage->size();
    if (!neg || !imageDisplay->AutoZoom || panel.isEmpty() || !IsJpegExtension(UpperExtension(path)))
        return false;
    FittedPreview preview = m_neighbour->Take(path, panel);
    if (preview.isNull())
        preview = DecodeFittedPreview(path, panel);
    if (preview.isNull())
        return false;
    imageDisplay->FitBeforeOpening();
    neg->OpenPendingImage(path, preview.fullSize, [this, path] { return TakeFullPicture(path); });
    imageDisplay->image->SetReducedSource(std::move(preview.picture), std::move(preview.fitted));
    // Made now, the fitted copy also serves the preview pane.
    imageDisplay->image->PrepareFittedCopy();
    return true;
}

Picture TfrmPhotoView::TakeFullPicture(const QString& path)
{
    Picture full;
    if (!m_fullPicture->Take(path, full))
        TImageFunctions::DecodeImageFile(full, path);
    if (full.isNull()) {
        // Readable at a reduced scale but not whole (changed or damaged
        // since): the page says so as for any unreadable file.
        QTimer::singleShot(0, this, [this, path] {
            if (CurrentImage != path || !m_image.PictureSize().isEmpty())
                return;
            ShowUnreadablePage();
            ShowError(UnreadablePictureText(QFileInfo(path).fileName()));
        });
    }
    return full;
}

void TfrmPhotoView::FullPictureDecoded(const QString& path)
{
    if (CurrentImage == path && m_image.PicturePending())
        m_image.TakePendingPicture();
}

void TfrmPhotoView::StartPictureWork()
{
    if (!imageDisplay->AutoZoom) {
        m_neighbour->Prepare(QString(), QSize());
        return;
    }
    if (m_image.PicturePending() && !CurrentImage.isEmpty()) {
        // The picture left was freed by another thread's heap than the one
        // the decode may use: it goes back first, or both stay resident.
        ReturnFreedMemoryNow();
        const QString path = CurrentImage;
        m_fullPicture->Start(path, [view = QPointer<TfrmPhotoView>(this), path] {
            QMetaObject::invokeMethod(
                qApp,
                [view, path] {
                    if (view)
                        view->FullPictureDecoded(path);
                },
                Qt::QueuedConnection);
        });
    }
    PrepareNeighbour();
}

void TfrmPhotoView::PrepareNeighbour()
{
    const QString next = NeighbourImage(m_walkStep);
    m_neighbour->Prepare(IsJpegExtension(UpperExtension(next)) ? next : QString(), imageDisplay->pnImage->size());
}

bool TfrmPhotoView::PictureWorkWaiting() const
{
    return m_pictureWork->isActive();
}
