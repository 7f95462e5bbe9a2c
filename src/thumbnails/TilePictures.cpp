#include "thumbnails/TilePictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QString>

// At global scope: the macro declares the resource's init function.
static void initResources()
{
    // The resources live in a static library: referencing them keeps them linked.
    static const bool done = [] {
        Q_INIT_RESOURCE(thumbnails);
        return true;
    }();
    (void)done;
}

Bitmap24 FolderPicture()
{
    initResources();
    static const Bitmap24 picture = Bitmap24::fromQImage(QImage(QStringLiteral(":/thumbnails/folder.png")));
    return picture;
}

const Bitmap24& UnreadablePicture()
{
    static const Bitmap24 picture = [] {
        QImage image(80, 80, QImage::Format_RGB32);
        image.fill(QColor(226, 230, 235));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // A page with a folded corner.
        QPainterPath page;
        page.moveTo(12, 4);
        page.lineTo(56, 4);
        page.lineTo(68, 16);
        page.lineTo(68, 76);
        page.lineTo(12, 76);
        page.closeSubpath();
        p.setPen(QPen(QColor(150, 150, 150), 1.5));
        p.setBrush(Qt::white);
        p.drawPath(page);
        p.drawLine(QPointF(56, 4), QPointF(56, 16));
        p.drawLine(QPointF(56, 16), QPointF(68, 16));
        // A picture on it: hills and a sun, in grey.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(190, 190, 190));
        p.drawEllipse(QPointF(48, 30), 5, 5);
        p.drawPolygon(QPolygonF{QPointF(18, 58), QPointF(32, 36), QPointF(42, 50), QPointF(50, 42), QPointF(62, 58)});
        // Struck out in red.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 30, 30), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QPointF(40, 46), 20, 20);
        p.drawLine(QPointF(26, 32), QPointF(54, 60));
        p.end();
        return Bitmap24::fromQImage(image);
    }();
    return picture;
}

QImage ViewModeGlyph(int mode)
{
    initResources();
    static const char* const names[] = {":/thumbnails/viewmode_list.png", ":/thumbnails/viewmode_thumbnails.png",
                                        ":/thumbnails/viewmode_focal.png"};
    return QImage(QLatin1String(names[qBound(0, mode, 2)]));
}
