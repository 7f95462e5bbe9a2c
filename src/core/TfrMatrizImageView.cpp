#include "core/TfrMatrizImageView.h"

#include "core/ImageControl.h"
#include "core/Tags.h"

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

TfrMatrizImageView::TfrMatrizImageView(QWidget* parent, int tag) : Frame(parent, tag)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scrollBox = Named(new QScrollArea(this), "scrollBox");
    scrollBox->setWidgetResizable(true);
    // Smooth tracking: the view follows the scroll bar while it is dragged.
    scrollBox->horizontalScrollBar()->setTracking(true);
    scrollBox->verticalScrollBar()->setTracking(true);
    layout->addWidget(scrollBox);

    auto* border = new QFrame;
    border->setObjectName(QStringLiteral("shpBorder"));
    border->setFrameShape(QFrame::Box);
    pnImage = border;
    pnImage->setObjectName(QStringLiteral("pnImage"));
    scrollBox->setWidget(pnImage);

    imgPreview = Named(new ImageControl(pnImage), "imgPreview");
    imgPreview->SetAutoSize(true);
    imgPreview->installEventFilter(this);

    pnSelection = Named(new QWidget(pnImage), "pnSelection");
    pnSelection->hide();
}

bool TfrMatrizImageView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != imgPreview)
        return Frame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        m_pressScreen = press->globalPosition().toPoint();
        m_pressImagePos = imgPreview->pos();
        m_panning = true;
        QApplication::setOverrideCursor(Qt::SizeAllCursor);
        return true;
    }
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        if (m_panning && (move->buttons() & Qt::LeftButton))
            imgPreview->move(m_pressImagePos + (move->globalPosition().toPoint() - m_pressScreen));
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m_panning) {
            m_panning = false;
            QApplication::restoreOverrideCursor();
        }
        return true;
    default:
        break;
    }
    return Frame::eventFilter(watched, event);
}
