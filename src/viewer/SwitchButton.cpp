/*
 * Paints a checkable button as a toggle: a rounded track whose colour shows off, on or disabled,
 * with a round knob at the left or right end.
 */
#include "viewer/SwitchButton.h"

#include <QPainter>

SwitchButton::SwitchButton(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void SwitchButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 3, -1, -3);
    const bool on = isChecked();
    const QColor trackColour = !isEnabled() ? QColor(200, 200, 200) : on ? QColor(46, 150, 70) : QColor(160, 160, 165);
    p.setPen(Qt::NoPen);
    p.setBrush(trackColour);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // At the fixed size of 44 by 22, d is 20: the knob starts at x = 23 when on and x = 1 when
    // off, one pixel from the edge.
    const double d = height() - 2;
    const QRectF knob(on ? width() - d - 1 : 1, 1, d, d);
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.setBrush(QColor(252, 252, 252));
    p.drawEllipse(knob);
}
