#include "editor/StrokeSweep.h"

#include <cmath>

namespace {

QPoint Along(QPoint previous, QPoint point, double t)
{
    return {previous.x() + static_cast<int>(std::nearbyint(t * (point.x() - previous.x()))),
            previous.y() + static_cast<int>(std::nearbyint(t * (point.y() - previous.y())))};
}

} // namespace

Region SweepStamp(const Region& stamp, QPoint previous, QPoint point, const PixelRect& within)
{
    const PixelRect box = stamp.boundingBox();
    Region result;
    const auto place = [&](QPoint at) {
        if (!box.translated(at.x(), at.y()).intersected(within).isEmpty())
            result.unite(stamp.translated(at.x(), at.y()));
    };
    place(previous);
    QPoint last = previous;
    double t = 0.019;
    QPoint next = Along(previous, point, t);
    t += 0.001;
    // t passes 1 after 981 steps, where the position is point; the bound only
    // guards against a position that never lands on it.
    while (next != point && t < 2) {
        if (next != last) {
            place(next);
            last = next;
        }
        next = Along(previous, point, t);
        t += 0.001;
    }
    return result;
}
