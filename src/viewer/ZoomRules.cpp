#include "viewer/ZoomRules.h"

#include <cmath>

int ZoomStepIn(int percent)
{
    return percent + 20;
}

int ZoomStepOut(int percent)
{
    const int next = percent - 20;
    return next <= 0 ? 20 : next;
}

QSize ZoomedSize(QSize picture, int percent)
{
    return QSize(static_cast<int>(std::nearbyint(picture.width() * double(percent) / 100.0)),
                 static_cast<int>(std::nearbyint(picture.height() * double(percent) / 100.0)));
}

QPoint KeepImageInPanel(const QRect& image, QSize panel)
{
    int left = image.x();
    int top = image.y();
    const int width = image.width();
    const int height = image.height();
    if (left > 0)
        left = 0;
    if (top > 0)
        top = 0;
    if (width >= panel.width() && left + width < panel.width())
        left = panel.width() - width;
    if (height >= panel.height() && top + height < panel.height())
        top = panel.height() - height;
    // An image dragged wholly out of the panel comes back to the corner; the
    // same holds upwards, so a short image cannot vanish above the panel.
    if (left + width <= 0 || top + height <= 0)
        return QPoint(0, 0);
    return QPoint(left, top);
}
