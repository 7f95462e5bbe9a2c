#pragma once
// The widget that shows a layer area's picture, one widget pixel per canvas
// pixel (the editor window puts it in a scroll area, so widget coordinates
// are canvas coordinates at any scroll position), and forwards pointer and
// key events to the area: the position is the canvas pixel under the pointer,
// where the drawn cursor's hotspot goes. It repaints only what the area
// reports as changed. The area draws its own cursor into the picture;
// the system pointer is hidden over it unless the cursor has no shape (a
// picture cursor whose files are missing), when a system pointer stands in.
#include <QWidget>

class CLayerArea;

class LayerAreaView : public QWidget {
public:
    explicit LayerAreaView(CLayerArea& area, QWidget* parent = nullptr);
    ~LayerAreaView() override;

    CLayerArea& area() { return m_area; }
    // The area's shift state bits for Qt modifiers and buttons.
    static int ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Schedules a repaint of the area's changed region and follows the
    // canvas size and the cursor kind.
    void TakeChanges();
    void FollowCursorKind();

    CLayerArea& m_area;
};
