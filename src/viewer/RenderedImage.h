#pragma once
// The image control of the image page ("image"): draws the render buffer of
// an AdjustableImage at the picture's own size (the control sizing itself to
// it), fitted proportionally and centred, or stretched to the control's size.
// Only the exposed part is painted: at its own size straight from the buffer,
// stretched without smoothing by sampling just the exposed pixels, and smooth
// drawings from a scaled copy kept until the buffer or the size changes.
#include "imaging/Bitmap24.h"

#include <QWidget>

class AdjustableImage;

class RenderedImage : public QWidget {
    Q_OBJECT
public:
    enum class Drawing {
        Actual,     // picture size, at the control's top-left; the control takes that size
        Fitted,     // proportionally fitted and centred, smooth (small pictures enlarged)
        Stretched,  // stretched to the control's size
    };

    explicit RenderedImage(QWidget* parent = nullptr);

    // The image whose render buffer is drawn (not owned; may be nullptr).
    void SetImage(const AdjustableImage* image);
    const AdjustableImage* Image() const { return m_image; }

    void SetDrawing(Drawing drawing);
    Drawing GetDrawing() const { return m_drawing; }
    // Smooth scaling of stretched drawings (fitted ones are always smooth).
    void SetSmooth(bool smooth);
    bool Smooth() const { return m_smooth; }

    // The render buffer changed: drop the scaled copy (and any reduced
    // source), take the picture's size when drawn at its own size, repaint.
    void Rendered();
    // A reduced copy of the picture just rendered, to draw smooth scaled
    // views from while they are no larger than it; the next render drops it.
    // `scaled`, when given, is that copy already scaled for a fitted view (what
    // drawing would make of it), kept while the view has that size.
    void SetReducedSource(Bitmap24 reduced, Bitmap24 scaled = Bitmap24());
    const Bitmap24& ReducedSource() const { return m_reduced; }
    // Makes now, from the reduced source, the copy the fitted view will be
    // drawn from (the paint then only draws it); nothing when the reduced
    // source does not cover the view.
    void PrepareFittedCopy();
    // The smallest copy of the whole picture kept for drawing (the scaled
    // copy or the reduced source) at least `size` large; null when none is.
    const Bitmap24* CopyCovering(QSize size) const;

    // Size of the render buffer (0 × 0 without an image).
    QSize PictureSize() const;
    // Where the picture is drawn, in control coordinates.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const Bitmap24* Buffer() const;
    const Bitmap24& ScaledCopy(QSize size);

    const AdjustableImage* m_image = nullptr;
    Drawing m_drawing = Drawing::Actual;
    bool m_smooth = false;
    Bitmap24 m_scaled;  // smooth copy at m_scaled's size; empty = none
    Bitmap24 m_reduced; // see SetReducedSource; empty = none
};
