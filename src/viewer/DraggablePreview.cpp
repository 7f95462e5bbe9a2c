/*
 * Lets a label be dragged inside its parent by adding the cursor's travel since the press to the
 * label's position at the press.
 */
#include "viewer/DraggablePreview.h"

#include <QMouseEvent>
#include <algorithm>

DraggablePreview::DraggablePreview(QWidget* box) : QLabel(box)
{
    setCursor(Qt::OpenHandCursor);
}

void DraggablePreview::mousePressEvent(QMouseEvent* event)
{
    m_pressCursor = event->globalPosition().toPoint();
    m_pressPosition = pos();
}

void DraggablePreview::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint moved = event->globalPosition().toPoint() - m_pressCursor;
    QPoint p = pos();
    // From x = -50, a 60-pixel drag gives 10; further moves then leave x alone until the release
    // puts it back to 0.
    if (p.x() <= 0)
        p.setX(m_pressPosition.x() + moved.x());
    if (p.y() <= 0)
        p.setY(m_pressPosition.y() + moved.y());
    move(p);
}

void DraggablePreview::mouseReleaseEvent(QMouseEvent*)
{
    move(std::min(x(), 0), std::min(y(), 0));
}
