/*
 * Draws one picture through three sources of growing cost: a scaled copy, a reduced copy, and the
 * image's full render buffer. PictureRect decides where the picture goes, paintEvent clips that to
 * the exposed part, and ScaledCopy supplies the smooth pixels, remaking them when the wanted size
 * changes. Rendered must be called whenever the buffer changes, because the scaled copy is matched
 * by size alone and would otherwise go on showing old pixels. A reduced source is therefore handed
 * over after Rendered, which clears both copies.
 */
#include "viewer/RenderedImage.h"

#include "imaging/AdjustableImage.h"
#include "imaging/CLNegImage.h"
#include "viewer/DisplayScaling.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

RenderedImage::RenderedImage(QWidget* parent) : QWidget(parent)
{
    // paintEvent leaves the area around a fitted picture untouched, so Qt has to paint the
    // background there first.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setMouseTracking(true);
}

void RenderedImage::SetImage(const AdjustableImage* image)
{
    m_image = image;
    Rendered();
}

const Bitmap24* RenderedImage::Buffer() const
{
    if (!m_image || m_image->RenderBuffer().isNull())
        return nullptr;
    return &m_image->RenderBuffer();
}

QSize RenderedImage::PictureSize() const
{
    // A pending picture is not taken for its size: the fitted view of a photo
    // is drawn from its reduced copy while the full picture decodes.
    if (!m_image)
        return QSize(0, 0);
    const QSize size = m_image->PictureSize();
    return size.isEmpty() ? QSize(0, 0) : size;
}

void RenderedImage::SetDrawing(Drawing drawing)
{
    if (m_drawing == drawing)
        return;
    m_drawing = drawing;
    // Dropped with the mode, so the next smooth drawing builds its copy afresh; the reduced copy
    // is kept because the picture is the same.
    m_scaled = Bitmap24();
    if (m_drawing == Drawing::Actual && !PictureSize().isEmpty())
        resize(PictureSize());
    update();
}

void RenderedImage::SetSmooth(bool smooth)
{
    if (m_smooth == smooth)
        return;
    m_smooth = smooth;
    update();
}

void RenderedImage::Rendered()
{
    m_scaled = Bitmap24();
    m_reduced = Bitmap24();
    if (m_drawing == Drawing::Actual && !PictureSize().isEmpty() && size() != PictureSize())
        resize(PictureSize());
    update();
}

QRect RenderedImage::PictureRect() const
{
    const QSize picture = PictureSize();
    if (picture.isEmpty())
        return {};
    switch (m_drawing) {
    case Drawing::Actual:
        return QRect(QPoint(0, 0), picture);
    case Drawing::Stretched:
        return rect();
    case Drawing::Fitted:
        break;
    }
    // The same fit as the repair brush uses, so strokes land where they show.
    const double scale = CLNegImage::BrushDisplayScale(size(), picture);
    // Each side is rounded on its own. The centring below divides whole pixels: a picture 601 wide
    // in a control 800 wide starts at 99, leaving 100 on the right.
    const QSize shown(static_cast<int>(std::nearbyint(picture.width() * scale)),
                      static_cast<int>(std::nearbyint(picture.height() * scale)));
    return QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

void RenderedImage::SetReducedSource(Bitmap24 reduced, Bitmap24 scaled)
{
    // Both copies are replaced together: without a scaled one, the old scaled copy is cleared and
    // the next drawing makes its own from the reduced copy. One of the wrong size does no harm,
    // since ScaledCopy replaces it.
    m_reduced = std::move(reduced);
    m_scaled = std::move(scaled);
    update();
}

void RenderedImage::PrepareFittedCopy()
{
    const QSize size = PictureRect().size();
    if (m_drawing == Drawing::Fitted && !size.isEmpty() && size.width() <= m_reduced.width()
        && size.height() <= m_reduced.height())
        ScaledCopy(size);
}

const Bitmap24* RenderedImage::CopyCovering(QSize size) const
{
    const auto covers = [size](const Bitmap24& copy) {
        return !copy.isNull() && copy.width() >= size.width() && copy.height() >= size.height();
    };
    // The scaled copy wins when it is no wider than the reduced one. For 200 × 150, a scaled 400 ×
    // 300 is chosen over a reduced 1000 × 750; a view enlarged to 1600 × 1200 loses to that
    // reduced copy.
    if (covers(m_scaled) && (!covers(m_reduced) || m_scaled.width() <= m_reduced.width()))
        return &m_scaled;
    return covers(m_reduced) ? &m_reduced : nullptr;
}

const Bitmap24& RenderedImage::ScaledCopy(QSize size)
{
    if (m_scaled.width() != size.width() || m_scaled.height() != size.height()) {
        // Falling through to Buffer() may make the image take its pending full picture, so the
        // reduced copy is tried first. It is used only for shrinking, never for enlarging; an
        // empty one covers no real size.
        const bool reducedCovers = size.width() <= m_reduced.width() && size.height() <= m_reduced.height();
        if (reducedCovers)
            m_scaled = ScaleForDisplay(m_reduced, size.width(), size.height());
        else if (const Bitmap24* buffer = Buffer())
            m_scaled = ScaleForDisplay(*buffer, size.width(), size.height());
        else
            m_scaled = Bitmap24();
    }
    return m_scaled;
}

void RenderedImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new size moves or rescales a fitted or stretched picture everywhere, so the whole control
    // is repainted.
    update();
}

void RenderedImage::paintEvent(QPaintEvent* event)
{
    if (PictureSize().isEmpty())
        return;
    const QRect target = PictureRect();
    const QRect exposed = event->rect().intersected(target);
    if (exposed.isEmpty())
        return;
    QPainter painter(this);
    if (m_drawing == Drawing::Fitted || (m_smooth && m_drawing == Drawing::Stretched)) {
        const Bitmap24& scaled = ScaledCopy(target.size());
        if (!scaled.isNull())
            painter.drawImage(exposed.topLeft(), scaled.view(), exposed.translated(-target.topLeft()));
        return;
    }
    // Past the reduced copy: the full picture (taken here when pending).
    const Bitmap24* buffer = Buffer();
    if (!buffer)
        return;
    if (m_drawing == Drawing::Actual) {
        painter.drawImage(exposed.topLeft(), buffer->view(), exposed);
        return;
    }
    // From control coordinates to coordinates inside the drawn picture. QRect::right() is the last
    // column itself, hence the + 1 below: a part starting at 10 and 5 wide has right() 14 and
    // passes 15.
    const QRect part = exposed.translated(-target.topLeft());
    const Bitmap24 sampled = SampleScaledPart(*buffer, target.width(), target.height(),
                                              PixelRect{part.left(), part.top(), part.right() + 1, part.bottom() + 1});
    if (!sampled.isNull())
        painter.drawImage(exposed.topLeft(), sampled.view());
}
