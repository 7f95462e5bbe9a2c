#pragma once
// A slider of the adjustments panel: applied() is emitted when the mouse
// button is released over it or a key is released while it has the focus
// (not for auto-repeated keys), so a drag applies once, at its end.
#include <QKeyEvent>
#include <QSlider>

class AdjustSlider : public QSlider {
    Q_OBJECT
public:
    explicit AdjustSlider(QWidget* parent = nullptr) : QSlider(Qt::Horizontal, parent) {}

signals:
    void applied(int position);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QSlider::mouseReleaseEvent(event);
        emit applied(value());
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        QSlider::keyReleaseEvent(event);
        if (!event->isAutoRepeat())
            emit applied(value());
    }
};
