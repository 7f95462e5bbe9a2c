/*
 * Shows a picture at its own size and turns mouse events on it into a rubber-band selection. The
 * overlay owns the pixels; its child widget paints them straight from there, and the selector is
 * given the same bitmap as its target. Mouse events on the child arrive through the event filter,
 * which feeds the selector, asks for a repaint and reports the release by a signal.
 */
#include "viewer/CropOverlay.h"

#include "core/Tags.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Draws a bitmap at its own size.
class BitmapView : public QWidget {
public:
    BitmapView(const Bitmap24& bitmap, QWidget* parent) : QWidget(parent), m_bitmap(bitmap) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (m_bitmap.isNull())
            return;
        QPainter painter(this);
        const QRect exposed = event->rect().intersected(QRect(0, 0, m_bitmap.width(), m_bitmap.height()));
        painter.drawImage(exposed.topLeft(), m_bitmap.view(), exposed);
    }

private:
    // A reference, not a copy: the bitmap must outlive this widget's painting, and new pixels need
    // only an update() to appear.
    const Bitmap24& m_bitmap;
};

} // namespace

CropOverlay::CropOverlay(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnImageSel"));
    // The filled shape behind the picture.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(palette);
    imageSel = Named(new BitmapView(m_picture, this), "imageSel");
    imageSel->installEventFilter(this);
    hide();
}

void CropOverlay::SetPicture(Bitmap24 picture)
{
    // The selector is reset while the old pixels are still in place, and gets its target again
    // once the new ones are.
    m_selector.Reset();
    m_picture = std::move(picture);
    m_selector.SetTarget(&m_picture);
    resize(m_picture.width(), m_picture.height());
    imageSel->setGeometry(0, 0, m_picture.width(), m_picture.height());
    imageSel->update();
}

bool CropOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != imageSel)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        m_selector.Begin(pos.x(), pos.y());
        imageSel->setCursor(Qt::CrossCursor);
        imageSel->update();
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        m_selector.Move(pos.x(), pos.y());
        imageSel->update();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        imageSel->unsetCursor();
        // The selection is left as it stands; whoever receives the signal decides what happens to
        // it.
        emit released(pos);
        return true;
    }
    default:
        return false;
    }
}
