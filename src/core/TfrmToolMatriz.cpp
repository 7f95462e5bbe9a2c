/*
 * Builds a borderless window from a caption strip and a body, and turns raw mouse events on the
 * strip's labels into dragging and button clicks. Because the labels send no click signals, all
 * three are routed through eventFilter, which calls Panel3Click or Panel2Click or moves the
 * window. Panel3Click and closeEvent both change the height through SetHeight and share
 * m_rememberedHeight. A derived window puts its controls into pnBody.
 */
#include "core/TfrmToolMatriz.h"

#include "core/Tags.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The Window palette role is painted only when autofill is on, so both are set together.
void setBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}
} // namespace

TfrmToolMatriz::TfrmToolMatriz(QWidget* parent, int tag) : TfrmPrincipal(parent, tag)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setBackground(this, palette().color(QPalette::Base));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    // Without this the layout would enforce its minimum size, and the window could not shrink to
    // the 19 px of the strip alone.
    layout->setSizeConstraint(QLayout::SetNoConstraint);

    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("pnTop"));
    strip->setFixedHeight(19);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(4, 0, 2, 0);
    stripLayout->setSpacing(2);
    pnCaption = Named(new QLabel(strip), "pnCaption");
    QFont bold = pnCaption->font();
    bold.setBold(true);
    pnCaption->setFont(bold);
    pnCaption->setCursor(Qt::SizeAllCursor);
    Panel3 = Named(new QLabel(QStringLiteral("-"), strip), "Panel3");
    Panel2 = Named(new QLabel(QStringLiteral("x"), strip), "Panel2");
    for (QLabel* button : {Panel3, Panel2}) {
        button->setFixedWidth(16);
        button->setAlignment(Qt::AlignCenter);
        button->setCursor(Qt::PointingHandCursor);
        button->installEventFilter(this);
    }
    pnCaption->installEventFilter(this);
    stripLayout->addWidget(pnCaption, 1);
    stripLayout->addWidget(Panel3);
    stripLayout->addWidget(Panel2);
    layout->addWidget(strip);

    pnBody = Named(new QWidget(this), "pnBody");
    pnBody->setMinimumHeight(0);
    layout->addWidget(pnBody, 1);
    setMinimumHeight(0);

    // Visible when created, once the derived window has built its controls.
    QTimer::singleShot(0, this, [this] {
        // The timer runs once control is back in the event loop. The attribute is set by an
        // explicit show or hide, so a window its owner has already hidden stays hidden.
        if (!isVisible() && !testAttribute(Qt::WA_WState_ExplicitShowHide))
            show();
    });
}

void TfrmToolMatriz::SetHeight(int height)
{
    resize(width(), height);
}

void TfrmToolMatriz::Panel3Click()
{
    // Opened at 300 px, a click stores 300 and shrinks to 19; the next click finds 19 and goes
    // back to 300. The test allows 20 because closeEvent collapses to that height.
    if (height() > 20) {
        m_rememberedHeight = height();
        SetHeight(19);
    } else {
        SetHeight(m_rememberedHeight);
    }
}

void TfrmToolMatriz::closeEvent(QCloseEvent* event)
{
    if (FreeOnClose) {
        TfrmPrincipal::closeEvent(event);
        // Deletion waits for the event loop, as the window is still handling its own event here.
        deleteLater();
        return;
    }
    event->ignore();
    if (height() > 27)
        SetHeight(20);
    else
        SetHeight(m_rememberedHeight);
}

void TfrmToolMatriz::changeEvent(QEvent* event)
{
    // This event comes on gaining and on losing activation; only the gain recolours. The strip is
    // reached as the caption's parent because no member holds it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        setBackground(pnCaption->parentWidget(), QColor(176, 185, 182));
        setBackground(pnBody, QColor(198, 206, 213));
    }
    TfrmPrincipal::changeEvent(event);
}

bool TfrmToolMatriz::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4) {
        if (onToggleToolWindows)
            onToggleToolWindows();
        // F4 counts as handled even when no callback is installed.
        return true;
    }
    return false;
}

bool TfrmToolMatriz::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pnCaption) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Kept in window coordinates, since move() places the window's corner. With the
            // caption at (5, 1), a press at (10, 5) in it gives (15, 6); a pointer at screen (500,
            // 300) then puts the window at (485, 294).
            m_dragOffset = pnCaption->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            auto* move = static_cast<QMouseEvent*>(event);
            if (move->buttons() & Qt::LeftButton) {
                const QPoint screen = move->globalPosition().toPoint();
                this->move(screen.x() - m_dragOffset.x(), screen.y() - m_dragOffset.y());
            }
            return true;
        }
    } else if ((watched == Panel3 || watched == Panel2) && event->type() == QEvent::MouseButtonRelease) {
        if (watched == Panel3)
            Panel3Click();
        else
            Panel2Click();
        return true;
    }
    return TfrmPrincipal::eventFilter(watched, event);
}
