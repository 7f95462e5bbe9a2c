/*
 * Builds a small window with a magnified picture, a coordinate and colour row and two zoom
 * buttons, and ties it to the layer area. Data comes in through ShowCursorInfo, which replaces
 * picture, numbers and swatch together. Control goes back by two paths: the buttons set a new zoom
 * on the area, and an event filter on the picture label writes the label's size into the area's
 * magnifier fields. Closing normally hides the window and emits closed().
 */
#include "editor/window/tools/TfrmToolZoom.h"

#include <algorithm>

#include "core/Tags.h"
#include "editor/CLayerArea.h"
#include "editor/window/tools/SwatchColour.h"
#include "imaging/Bitmap24.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSizeGrip>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// How much the taken area changes per "+" or "-".
constexpr double kZoomStep = 0.05;

} // namespace

TfrmToolZoom::TfrmToolZoom(CLayerArea& area, QWidget* parent) : TfrmToolMatriz(parent), m_area(area)
{
    setObjectName(QStringLiteral("frmToolZoom"));
    setWindowTitle(QStringLiteral("Ampliação"));
    pnCaption->setText(QStringLiteral("Ampliação"));

    auto* layout = new QVBoxLayout(pnBody);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    imgZoom = Named(new QLabel(pnBody), "imgZoom");
    // The picture follows the window's size, never the other way round.
    imgZoom->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    imgZoom->setMinimumSize(8, 8);
    imgZoom->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Resize events of the label reach eventFilter from here on. Qt holds back a hidden widget's
    // resize event until it is shown, so the area gets its first magnifier size then and not in
    // this constructor.
    imgZoom->installEventFilter(this);
    layout->addWidget(imgZoom, 1);

    // The cursor's place and colour on one row, the zoom buttons below, so
    // the numbers keep their room in a narrow window.
    auto* info = new QHBoxLayout;
    info->setSpacing(4);
    lbX = Named(new QLabel(QStringLiteral("x:"), pnBody), "lbX");
    lbY = Named(new QLabel(QStringLiteral("y:"), pnBody), "lbY");
    // Room for five digits is reserved up front, so the row does not shift as the cursor moves
    // between, say, 9 and 1200.
    for (QLabel* label : {lbX, lbY})
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("x: 00000")));
    shpCor = Named(new QLabel(pnBody), "shpCor");
    shpCor->setFixedSize(16, 16);
    shpCor->setFrameShape(QFrame::Box);
    // Without this the label would not paint its palette's Window colour, which is how
    // ShowCursorInfo shows the colour.
    shpCor->setAutoFillBackground(true);
    info->addWidget(lbX);
    info->addWidget(lbY);
    info->addStretch(1);
    info->addWidget(shpCor);
    layout->addLayout(info);

    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    btnMais = Named(new QToolButton(pnBody), "btnMais");
    btnMais->setText(QStringLiteral("+"));
    btnMenos = Named(new QToolButton(pnBody), "btnMenos");
    btnMenos->setText(QStringLiteral("-"));
    row->addWidget(btnMais);
    row->addWidget(btnMenos);
    row->addStretch(1);
    row->addWidget(new QSizeGrip(pnBody), 0, Qt::AlignBottom | Qt::AlignRight);
    layout->addLayout(row);

    connect(btnMais, &QToolButton::clicked, this, &TfrmToolZoom::ZoomIn);
    connect(btnMenos, &QToolButton::clicked, this, &TfrmToolZoom::ZoomOut);
    // The width is at least 160 but grows with the layout's hint: a hint of 140 gives 160, a hint
    // of 210 gives 210.
    resize(std::max(160, sizeHint().width()), 190);
}

void TfrmToolZoom::ShowCursorInfo(QPoint centre, uint32_t colour, const Bitmap24& picture)
{
    // The picture is const here, so toQImage makes a deep copy and the label does not depend on
    // the caller's bitmap afterwards.
    imgZoom->setPixmap(QPixmap::fromImage(picture.toQImage()));
    lbX->setText(QStringLiteral("x: ") + QString::number(centre.x()));
    lbY->setText(QStringLiteral("y: ") + QString::number(centre.y()));
    QPalette palette = shpCor->palette();
    palette.setColor(QPalette::Window, SwatchQColor(colour));
    shpCor->setPalette(palette);
}

QSize TfrmToolZoom::PictureSize() const
{
    return imgZoom->size();
}

void TfrmToolZoom::ZoomIn()
{
    // The zoom value is the extent taken, so magnifying more means subtracting: 0.50 becomes 0.45.
    m_area.SetMagnifierZoom(m_area.magnifierZoom - kZoomStep);
}

void TfrmToolZoom::ZoomOut()
{
    m_area.SetMagnifierZoom(m_area.magnifierZoom + kZoomStep);
}

void TfrmToolZoom::Panel2Click()
{
    close();
}

void TfrmToolZoom::closeEvent(QCloseEvent* event)
{
    if (FreeOnClose) {
        TfrmToolMatriz::closeEvent(event);
        return;
    }
    // Hidden, not collapsed: the editor unchecks "Zoom".
    TfrmPrincipal::closeEvent(event);
    // Accepting after the base handler makes Qt hide the window whatever that handler left in the
    // event; closed() follows only on this path, not when FreeOnClose is set.
    event->accept();
    emit closed();
}

bool TfrmToolZoom::eventFilter(QObject* watched, QEvent* event)
{
    // Qt has already applied the new geometry when this event arrives, so the label's width and
    // height are current. The event is only observed and still goes on to the base class.
    if (watched == imgZoom && event->type() == QEvent::Resize)
        FollowPictureSize();
    return TfrmToolMatriz::eventFilter(watched, event);
}

void TfrmToolZoom::FollowPictureSize()
{
    // Only the numbers are stored; the label keeps its previous pixmap until the next
    // ShowCursorInfo.
    m_area.magnifierWidth = imgZoom->width();
    m_area.magnifierHeight = imgZoom->height();
}
