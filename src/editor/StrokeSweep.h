#pragma once
// The region a stamp covers along a stroke segment.
#include "imaging/Region.h"

#include <QPoint>

// The stamp (a footprint at (0, 0)) with its top-left placed at previous and
// then at previous + round(t·(point - previous)) for t = 0.019, 0.020, ...
// (t advanced by repeated addition of 0.001) until that position reaches
// point, which itself gets no stamp: the next segment starts there. A click
// (previous = point) places the stamp once. Only the placements whose box
// meets `within` are kept: the caller cuts the result to that rectangle, and
// a segment reaching far beyond it costs no more than one inside it.
Region SweepStamp(const Region& stamp, QPoint previous, QPoint point, const PixelRect& within);
