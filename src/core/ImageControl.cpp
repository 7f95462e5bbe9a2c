/*
 * Keeps a picture and paints it in the rectangle that PictureRect works out. With auto size on,
 * the control follows the picture; otherwise the picture is fitted to the control. The setters
 * repaint, and painting changes no state.
 */
#include "core/ImageControl.h"

#include <QPainter>

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {}

void ImageControl::SetPicture(const QImage& picture)
{
    // Compared before the assignment below, which overwrites the old size.
    const bool resized = picture.size() != m_picture.size();
    m_picture = picture;
    if (m_autoSize)
        resize(m_picture.size());
    // The size hint is the picture's size: the layout around is asked again
    // (and the pane it sits in drawn whole) only when that changed.
    if (resized)
        updateGeometry();
    update();
}

void ImageControl::SetAutoSize(bool on)
{
    m_autoSize = on;
    // Without a picture the control keeps its size instead of shrinking to nothing.
    if (on && !m_picture.isNull())
        resize(m_picture.size());
    update();
}

QSize ImageControl::sizeHint() const
{
    return m_picture.isNull() ? QSize(100, 100) : m_picture.size();
}

QRect ImageControl::PictureRect() const
{
    if (m_picture.isNull())
        return {};
    if (m_autoSize)
        return QRect(QPoint(0, 0), m_picture.size());
    QSize size = m_picture.size();
    // In a 200x200 control a 400x200 picture becomes 200x100 at (0, 50). A 100x50 one keeps its
    // size at (50, 75), unless small pictures are stretched.
    if (m_stretchSmall || size.width() > width() || size.height() > height())
        size.scale(this->size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void ImageControl::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(PictureRect(), m_picture);
}
