#include "viewer/ZoomRules.h"

#include <cmath>

namespace {

// percent in steps of 20, a computed scale within rounding of a step counting as on it.
double stepsOf20(double percent)
{
    const double steps = percent / 20.0;
    const double nearest = std::round(steps);
    return std::abs(steps - nearest) < 1e-9 ? nearest : steps;
}

} // namespace

int ZoomStepIn(double percent)
{
    return static_cast<int>(std::floor(stepsOf20(percent)) + 1) * 20;
}

int ZoomStepOut(double percent)
{
    const int next = static_cast<int>(std::ceil(stepsOf20(percent)) - 1) * 20;
    return next < 20 ? 20 : next;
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
        left = top = 0;
    // Along a side the panel has room to spare, the image sits in the middle.
    if (width < panel.width())
        left = (panel.width() - width) / 2;
    if (height < panel.height())
        top = (panel.height() - height) / 2;
    return QPoint(left, top);
}
