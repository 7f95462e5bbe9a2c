/*
 * Paints the progress windows' pictures with QPainter on transparent pixmaps of fixed size, so no
 * image files are needed.
 */
#include "batch/ProgressPictures.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>

QPixmap StopGlyph()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        // The 22.5 degree offset gives the octagon a flat top and sides. The first corner lies
        // near (14.7, 10.8), leaving room for the outline within 16 pixels.
        const double angle = (22.5 + 45.0 * i) * M_PI / 180.0;
        octagon << QPointF(8 + 7.2 * std::cos(angle), 8 + 7.2 * std::sin(angle));
    }
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(QColor(210, 30, 30));
    p.drawPolygon(octagon);
    p.fillRect(QRectF(4, 7, 8, 2), Qt::white);
    return pixmap;
}

QPixmap OpeningPicture()
{
    QPixmap pixmap(80, 50);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Folder body and tab.
    p.setPen(QPen(QColor(150, 110, 20), 1));
    p.setBrush(QColor(240, 200, 80));
    p.drawRoundedRect(QRectF(4, 16, 40, 30), 3, 3);
    p.drawRoundedRect(QRectF(4, 12, 16, 8), 2, 2);
    // Three pages on their way out, lighter as they go.
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(90, 90, 90, 200 - i * 50), 1));
        p.setBrush(QColor(255, 255, 255, 230 - i * 60));
        // Save and restore keep the moves from adding up: each page is placed from the origin, the
        // last at (68, 14) turned by 34 degrees.
        p.save();
        p.translate(48 + i * 10, 22 - i * 4);
        p.rotate(10 + i * 12);
        p.drawRect(QRectF(-6, -8, 12, 16));
        p.restore();
    }
    return pixmap;
}
