/*
 * Connects a layer area to a Qt widget in both directions. Pointer and key events are translated
 * into the area's own buttons, shift bits and canvas points and passed on. The area answers
 * through onRefresh, which makes the view take over the changed region, the canvas size and the
 * cursor kind. Painting happens later, when Qt calls paintEvent, and reads the area's display
 * bitmap directly. The area is held by reference and must outlive the view.
 */
#include "editor/LayerAreaView.h"

#include "core/ConfigStore.h"
#include "editor/CLayerArea.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <vector>

namespace {

QPoint CanvasPoint(const QMouseEvent* event)
{
    // Floor differs from a plain cast left of and above the canvas: -0.5 becomes -1, not 0, so a
    // point just outside does not count as the first pixel.
    const QPointF p = event->position();
    return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

MouseButton AreaButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    default: return MouseButton::Middle;
    }
}

} // namespace

LayerAreaView::LayerAreaView(CLayerArea& area, QWidget* parent) : QWidget(parent), m_area(area)
{
    // Without tracking Qt reports moves only while a button is held, and the drawn cursor could
    // not follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so paintEvent has to fill every pixel of the exposed
    // region itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (m_area.cursorFolder.isEmpty())
        m_area.cursorFolder = ProgramFolder();
    // Set before Redraw, so that a refresh from that first drawing already reaches the view.
    m_area.onRefresh = [this] { TakeChanges(); };
    m_area.Redraw(); // shows the document as it stands

}

LayerAreaView::~LayerAreaView()
{
    // The callback holds this widget's pointer and would be left dangling in the area, which lives
    // on.
    m_area.onRefresh = nullptr;
}

int LayerAreaView::ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    // The bits add up: Shift and Ctrl with the left button give 1 + 4 + 8 = 13.
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ShiftState::Shift;
    if (modifiers & Qt::AltModifier)
        shift |= ShiftState::Alt;
    if (modifiers & Qt::ControlModifier)
        shift |= ShiftState::Ctrl;
    if (buttons & Qt::LeftButton)
        shift |= ShiftState::LeftButton;
    return shift;
}

void LayerAreaView::TakeChanges()
{
    // The size is adjusted first, because update ignores what lies outside the widget and would
    // lose changes on a canvas that has just grown.
    const QSize canvasSize(m_area.canvas.width, m_area.canvas.height);
    if (size() != canvasSize)
        setFixedSize(canvasSize);
    std::vector<QRect> rects;
    m_area.dirty.forEachRect(
        [&](const PixelRect& r) { rects.emplace_back(r.left, r.top, r.width(), r.height()); });
    // Emptied once copied, so the next refresh schedules only newer changes.
    m_area.dirty = Region();
    QRegion changed;
    // setRects expects rectangles that do not overlap, sorted by top and then left, with equal
    // heights within a band, so it depends on the order forEachRect delivers.
    changed.setRects(rects.data(), static_cast<int>(rects.size()));
    update(changed);
    FollowCursorKind();
}

void LayerAreaView::FollowCursorKind()
{
    const CCursor& drawn = m_area.cursor;
    Qt::CursorShape shape = Qt::BlankCursor;
    if (!drawn.HasShape())
        shape = drawn.kind == CCursor::HandUp     ? Qt::OpenHandCursor
                : drawn.kind == CCursor::HandDown ? Qt::ClosedHandCursor
                                                  : Qt::CrossCursor;
    // Sets the cursor only when its shape differs, since this runs on every refresh.
    if (cursor().shape() != shape)
        setCursor(shape);
}

void LayerAreaView::paintEvent(QPaintEvent* event)
{
    const Bitmap24& display = m_area.canvas.display;
    QPainter painter(this);
    if (display.isNull()) {
        painter.fillRect(event->rect(), Qt::white);
        return;
    }
    // The display's rows are blue, green, red: Qt reads them in place.
    const QImage picture(display.bits(), display.width(), display.height(), display.stride(),
                         QImage::Format_BGR888);
    // Source and target are the same rectangle, so pixels are copied one to one. The picture only
    // wraps the display's memory, which must stay unchanged until the loop ends.
    for (const QRect& rect : event->region())
        painter.drawImage(rect, picture, rect);
}

void LayerAreaView::mousePressEvent(QMouseEvent* event)
{
    m_area.MouseDown(AreaButton(event->button()), ShiftStateOf(event->modifiers(), event->buttons()),
                     CanvasPoint(event));
}

void LayerAreaView::mouseMoveEvent(QMouseEvent* event)
{
    m_area.MouseMove(ShiftStateOf(event->modifiers(), event->buttons()), CanvasPoint(event));
}

void LayerAreaView::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt leaves the released button out of buttons(), so letting go of the left button arrives
    // without the LeftButton bit, while its press has it.
    m_area.MouseUp(AreaButton(event->button()), ShiftStateOf(event->modifiers(), event->buttons()),
                   CanvasPoint(event));
}

void LayerAreaView::keyPressEvent(QKeyEvent* event)
{
    m_area.KeyDown(event->key(), ShiftStateOf(event->modifiers(), Qt::NoButton));
}

void LayerAreaView::keyReleaseEvent(QKeyEvent* event)
{
    // A held key produces repeated releases; dropping them means KeyUp comes once, when the key is
    // really let go. Repeated presses are still forwarded.
    if (event->isAutoRepeat())
        return;
    m_area.KeyUp(event->key(), ShiftStateOf(event->modifiers(), Qt::NoButton));
}

void LayerAreaView::leaveEvent(QEvent* event)
{
    m_area.HideCursor();
    QWidget::leaveEvent(event);
}
