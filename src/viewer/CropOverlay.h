#pragma once
// The crop overlay of the image page ("pnImageSel", holding the picture
// "imageSel"): a scaled copy of the rendered image on which the rubber-band
// selector draws while the mouse drags over it.
#include "imaging/Bitmap24.h"
#include "viewer/TSeletorImagem.h"

#include <QWidget>

class CropOverlay : public QWidget {
    Q_OBJECT
public:
    explicit CropOverlay(QWidget* parent = nullptr);

    // Takes the picture to select on; the overlay and imageSel take its size.
    void SetPicture(Bitmap24 picture);
    const Bitmap24& Picture() const { return m_picture; }
    TSeletorImagem& Selector() { return m_selector; }

    QWidget* imageSel = nullptr;

signals:
    // The mouse button was released over the overlay at pos (overlay pixels).
    void released(QPoint pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Bitmap24 m_picture;
    TSeletorImagem m_selector;
};
