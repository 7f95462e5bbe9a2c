/*
 * Draws the button and file-type icons with QPainter calls. Glyph passes a kind to draw, which
 * paints on a canvas of 20 by 20 units, and FileTypeGlyph paints its page on one of 16 by 16;
 * DrawnIcon runs either painting once for each pixel density. BrushSizeGlyph makes a single pixmap
 * directly. Pen and brush carry over from one shape to the next within a glyph, so the order of
 * the calls decides both colours and overlaps.
 */
#include "viewer/PanelGlyphs.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace {

const QColor kInk(55, 65, 80);
const QColor kBlue(40, 110, 200);
const QColor kGreen(40, 150, 70);
const QColor kRed(200, 50, 40);
const QColor kPaper(250, 250, 245);

// A curved arrow around the centre, turning left (counter-clockwise) or right.
void curvedArrow(QPainter& p, bool left)
{
    // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock. The left
    // arrow runs from 0 to 200 degrees, ending near (4.4, 14.4), and the right one starts at -20
    // degrees, near (17.6, 14.4); the heads cover those ends.
    p.setPen(QPen(kBlue, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QRectF arc(4, 5, 14, 14);
    if (left) {
        p.drawArc(arc, 0 * 16, 200 * 16);
        p.setBrush(kBlue);
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(1, 11), QPointF(8, 11), QPointF(4.5, 16)}));
    } else {
        p.drawArc(arc, -20 * 16, 200 * 16);
        p.setBrush(kBlue);
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(14, 11), QPointF(21, 11), QPointF(17.5, 16)}));
    }
}

void magnifier(QPainter& p)
{
    // The lens is centred on (8, 8), and the signs the zoom glyphs add are placed around that
    // point. Pen and brush stay set afterwards, so each caller sets its own pen for the sign.
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(225, 240, 255));
    p.drawEllipse(QRectF(2, 2, 12, 12));
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13, 13), QPointF(19, 19));
}

void page(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(r);
}

void draw(QPainter& p, GlyphKind kind)
{
    // There is no default label: a kind without a case would draw nothing and give a transparent
    // icon.
    switch (kind) {
    case GlyphKind::FileList:
        // Rows are 4.5 units apart, so the fourth bullet spans 16.5 to 19.5 and a fifth would fall
        // off the canvas.
        for (int i = 0; i < 4; ++i) {
            p.fillRect(QRectF(2, 3 + i * 4.5, 3, 3), kBlue);
            p.fillRect(QRectF(7, 4 + i * 4.5, 12, 1.6), kInk);
        }
        break;
    case GlyphKind::Save:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 2, 2);
        p.setBrush(kPaper);
        p.drawRect(QRectF(5.5, 2.5, 9, 6));
        // fillRect ignores the pen, so the label has no outline.
        p.fillRect(QRectF(5.5, 11.5, 9, 6), QColor(220, 225, 235));
        break;
    case GlyphKind::Prior:
    case GlyphKind::Next: {
        const bool next = kind == GlyphKind::Next;
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        // The two arrows mirror each other about x = 10: 4 becomes 16, 12 becomes 8 and 19 becomes
        // 1.
        QPolygonF arrow = next ? QPolygonF({QPointF(4, 5), QPointF(12, 5), QPointF(12, 1), QPointF(19, 10),
                                            QPointF(12, 19), QPointF(12, 15), QPointF(4, 15)})
                               : QPolygonF({QPointF(16, 5), QPointF(8, 5), QPointF(8, 1), QPointF(1, 10), QPointF(8, 19),
                                            QPointF(8, 15), QPointF(16, 15)});
        p.drawPolygon(arrow);
        break;
    }
    case GlyphKind::FullScreen:
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(200, 225, 250));
        p.drawRect(QRectF(2, 4, 16, 12));
        p.setPen(QPen(kBlue, 2));
        // Two corner brackets, at (5, 7) and (15, 13), lie opposite each other about the centre
        // (10, 10).
        p.drawLine(QPointF(5, 7), QPointF(8, 7));
        p.drawLine(QPointF(5, 7), QPointF(5, 10));
        p.drawLine(QPointF(15, 13), QPointF(12, 13));
        p.drawLine(QPointF(15, 13), QPointF(15, 10));
        break;
    case GlyphKind::ZoomFit:
        magnifier(p);
        p.setPen(QPen(kBlue, 1.5));
        p.drawRect(QRectF(5, 5, 6, 6));
        break;
    case GlyphKind::ZoomIn:
    case GlyphKind::ZoomOut:
        magnifier(p);
        p.setPen(QPen(kBlue, 2));
        p.drawLine(QPointF(5, 8), QPointF(11, 8));
        // Both kinds share the horizontal stroke; the vertical one crosses it at (8, 8) to make
        // the plus.
        if (kind == GlyphKind::ZoomIn)
            p.drawLine(QPointF(8, 5), QPointF(8, 11));
        break;
    case GlyphKind::Zoom100: {
        magnifier(p);
        QFont font = p.font();
        // A pixel size counts in canvas units here, so the digit grows with the painter's scale
        // and does not depend on the screen's dots per inch.
        font.setPixelSize(10);
        font.setBold(true);
        p.setFont(font);
        p.setPen(kBlue);
        p.drawText(QRectF(2, 2, 12, 12), Qt::AlignCenter, QStringLiteral("1"));
        break;
    }
    case GlyphKind::RotateLeft:
        curvedArrow(p, true);
        break;
    case GlyphKind::RotateRight:
        curvedArrow(p, false);
        break;
    case GlyphKind::Paste:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(190, 140, 80));
        p.drawRoundedRect(QRectF(3, 3, 12, 15), 1.5, 1.5);
        p.setBrush(QColor(160, 160, 170));
        p.drawRect(QRectF(6, 1.5, 6, 3));
        // Drawn last so that the sheet lies over the lower right of the board.
        page(p, QRectF(9, 8, 9, 11));
        break;
    case GlyphKind::Crop:
        p.setPen(QPen(kInk, 2));
        // Two L shapes cross at (5, 5) and (15, 15) and enclose a square from 5 to 15; the dashed
        // frame sits 2 units inside it.
        p.drawLine(QPointF(5, 1), QPointF(5, 15));
        p.drawLine(QPointF(5, 15), QPointF(19, 15));
        p.drawLine(QPointF(1, 5), QPointF(15, 5));
        p.drawLine(QPointF(15, 5), QPointF(15, 19));
        p.setPen(QPen(kBlue, 1, Qt::DashLine));
        p.drawRect(QRectF(7, 7, 6, 6));
        break;
    case GlyphKind::Email:
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(255, 245, 200));
        p.drawRect(QRectF(2, 5, 16, 11));
        // A polyline is not filled, so the flap leaves the envelope's colour as it is.
        p.drawPolyline(QPolygonF({QPointF(2, 5), QPointF(10, 11.5), QPointF(18, 5)}));
        break;
    case GlyphKind::Restore:
        p.setPen(QPen(kGreen, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // From twelve o'clock counter-clockwise to three o'clock, leaving the upper right quarter
        // open; the head sits at the arc's start.
        p.drawArc(QRectF(4, 4, 13, 13), 90 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({QPointF(10.5, 0.5), QPointF(10.5, 7.5), QPointF(6, 4)}));
        break;
    case GlyphKind::Resize:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(200, 225, 250));
        p.drawRect(QRectF(2, 8, 10, 10));
        p.setPen(QPen(kBlue, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(17, 3));
        p.drawLine(QPointF(12, 3), QPointF(17, 3));
        p.drawLine(QPointF(17, 3), QPointF(17, 8));
        break;
    case GlyphKind::Clarivo:
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawRoundedRect(QRectF(2, 2, 16, 16), 3, 3);
        p.setBrush(Qt::white);
        // Both bars are centred on (10, 10), which makes an even cross.
        p.drawRect(QRectF(8, 4.5, 4, 11));
        p.drawRect(QRectF(4.5, 8, 11, 4));
        break;
    case GlyphKind::Replay:
        p.setPen(QPen(kBlue, 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // From 45 to 315 degrees, open on the right; the blue head covers the upper end near (15,
        // 5).
        p.drawArc(QRectF(3, 3, 14, 14), 45 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawPolygon(QPolygonF({QPointF(13, 1), QPointF(19, 5), QPointF(13, 8)}));
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({QPointF(8, 7), QPointF(13, 10), QPointF(8, 13)}));
        break;
    case GlyphKind::Variation: {
        const QColor colours[] = {QColor(230, 60, 50), QColor(60, 170, 70), QColor(50, 100, 220)};
        const QPointF centres[] = {QPointF(10, 7), QPointF(7, 12.5), QPointF(13, 12.5)};
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 3; ++i) {
            QColor c = colours[i];
            // Partly transparent, so the colours mix where the discs overlap: the centres are
            // about 6 units apart and the radii 5.5.
            c.setAlpha(190);
            p.setBrush(c);
            p.drawEllipse(centres[i], 5.5, 5.5);
        }
        break;
    }
    case GlyphKind::Edit:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(240, 200, 70));
        p.drawPolygon(QPolygonF({QPointF(4, 13), QPointF(14, 3), QPointF(17, 6), QPointF(7, 16), QPointF(3, 17)}));
        p.setBrush(QColor(230, 120, 120));
        // Shares the edge from (14, 3) to (17, 6) with the body, so the two parts join without a
        // gap.
        p.drawPolygon(QPolygonF({QPointF(14, 3), QPointF(15.5, 1.5), QPointF(18.5, 4.5), QPointF(17, 6)}));
        break;
    case GlyphKind::GrayScale: {
        // The gradient runs between the rectangle's own left and right edges, 2 and 18, so both
        // ends reach full black and full white.
        QLinearGradient g(2, 0, 18, 0);
        g.setColorAt(0, Qt::black);
        g.setColorAt(1, Qt::white);
        p.setPen(QPen(kInk, 1));
        p.setBrush(g);
        p.drawRect(QRectF(2, 4, 16, 12));
        break;
    }
    case GlyphKind::Record:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kRed);
        p.drawEllipse(QRectF(4, 4, 12, 12));
        break;
    case GlyphKind::Run:
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({QPointF(5, 3), QPointF(17, 10), QPointF(5, 17)}));
        break;
    case GlyphKind::Delete:
        p.setPen(QPen(kRed, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(15, 15));
        p.drawLine(QPointF(15, 5), QPointF(5, 15));
        break;
    case GlyphKind::Basket:
        p.setPen(QPen(QColor(140, 90, 40), 1.5));
        p.setBrush(QColor(220, 170, 100));
        p.drawPolygon(QPolygonF({QPointF(2, 8), QPointF(18, 8), QPointF(15, 18), QPointF(5, 18)}));
        p.setBrush(Qt::NoBrush);
        // The upper half of an ellipse centred at y = 8, so the handle ends on the basket's rim.
        p.drawArc(QRectF(5, 2, 10, 12), 0, 180 * 16);
        break;
    case GlyphKind::Undo:
        p.setPen(QPen(kBlue, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // From the bottom through the right side to the top; the two lines carry on from its ends
        // at (11.5, 17) and (11.5, 5).
        p.drawArc(QRectF(5, 5, 13, 12), -90 * 16, 180 * 16);
        p.drawLine(QPointF(11.5, 17), QPointF(7, 17));
        p.drawLine(QPointF(11.5, 5), QPointF(6, 5));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawPolygon(QPolygonF({QPointF(1.5, 5), QPointF(7, 1), QPointF(7, 9)}));
        break;
    }
}

// An icon of side `side` drawn by `paint` at normal and at double density.
template <class Paint>
QIcon DrawnIcon(int side, Paint paint)
{
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pixmap(side * scale, side * scale);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // At scale 2 a 20-unit icon gets 40 by 40 pixels while paint still works in 20 units, so
        // the glyph code needs no density of its own.
        p.scale(scale, scale);
        paint(p);
        // The painter has to let go of the pixmap before the icon takes a copy.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon Glyph(GlyphKind kind)
{
    return DrawnIcon(20, [kind](QPainter& p) { draw(p, kind); });
}

QPixmap BrushSizeGlyph(int diameter)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(90, 90, 90));
    // Halving as a double keeps odd sizes centred: 5 spans 9.5 to 14.5. With its outline a circle
    // fits the pixmap up to a diameter of 23.
    const double d = diameter;
    p.drawEllipse(QRectF(12 - d / 2, 12 - d / 2, d, d));
    return pixmap;
}

QIcon FileTypeGlyph(int iconIndex)
{
    static const QColor colours[] = {kBlue, QColor(0, 140, 150), QColor(140, 70, 180),
                                     QColor(220, 130, 20), kGreen, kRed};
    // Indexes start at 1 and are clamped: 0 or less gives the first colour, 7 or more the last.
    const QColor colour = colours[std::clamp(iconIndex, 1, 6) - 1];
    return DrawnIcon(16, [&colour](QPainter& p) {
        // The page with its folded corner.
        QPainterPath page;
        // Half coordinates put a pen one unit wide exactly on whole pixels, so the straight edges
        // stay sharp with antialiasing.
        page.moveTo(2.5, 0.5);
        page.lineTo(10.5, 0.5);
        page.lineTo(13.5, 3.5);
        page.lineTo(13.5, 15.5);
        page.lineTo(2.5, 15.5);
        page.closeSubpath();
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawPath(page);
        p.drawLine(QPointF(10.5, 0.5), QPointF(10.5, 3.5));
        p.drawLine(QPointF(10.5, 3.5), QPointF(13.5, 3.5));
        // The picture on it: sky in the type's colour, a sun and a hill.
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRect(QRectF(4, 5, 8, 8));
        p.setBrush(QColor(255, 230, 90));
        p.drawEllipse(QRectF(8.5, 6, 2.5, 2.5));
        p.setBrush(colour.darker(170));
        p.drawPolygon(QPolygonF({QPointF(4, 13), QPointF(7, 8.5), QPointF(10, 13)}));
    });
}
