#pragma once
// The save dialog's compressed preview: a picture inside a smaller box that
// the user drags with the left button to look at other parts. It moves
// horizontally only while its left edge is at 0 or beyond the box's left,
// vertically only while its top is at 0 or above; on release a positive left
// or top goes back to 0.
#include <QLabel>
#include <QPoint>

class DraggablePreview : public QLabel {
    Q_OBJECT
public:
    explicit DraggablePreview(QWidget* box);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint m_pressCursor;
    QPoint m_pressPosition;
};
