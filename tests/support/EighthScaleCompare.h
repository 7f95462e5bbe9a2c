#pragma once
// How far the DC-only 1/8 reader's picture is from libjpeg's own 1/8 decode
// of the same file. Shared by the thumbnail tests and the differential fuzz
// target, so both hold the reader to the same tolerance.
#include "imaging/Bitmap24.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace eighth_compare {

// Largest difference per channel, of the luminance (where no channel is
// clipped: there the brightness does not depend on the colour), and of each
// channel's mean over the picture.
struct Difference {
    int channel = 0;
    int luma = 0;
    double means = 0;
};

inline Difference compare(const Bitmap24& a, const Bitmap24& b)
{
    Difference d;
    double sumA[3] = {}, sumB[3] = {};
    const auto luma = [](const uint8_t* p) { return 0.114 * p[0] + 0.587 * p[1] + 0.299 * p[2]; };
    const auto clipped = [](const uint8_t* p) {
        return std::min({p[0], p[1], p[2]}) == 0 || std::max({p[0], p[1], p[2]}) == 255;
    };
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const uint8_t* pa = a.row(y) + 3 * x;
            const uint8_t* pb = b.row(y) + 3 * x;
            for (int c = 0; c < 3; ++c) {
                d.channel = std::max(d.channel, std::abs(int(pa[c]) - int(pb[c])));
                sumA[c] += pa[c];
                sumB[c] += pb[c];
            }
            if (!clipped(pa) && !clipped(pb))
                d.luma = std::max(d.luma, int(std::lround(std::abs(luma(pa) - luma(pb)))));
        }
    const double pixels = double(a.width()) * a.height();
    for (int c = 0; c < 3; ++c)
        d.means = std::max(d.means, std::abs(sumA[c] - sumB[c]) / pixels);
    return d;
}

} // namespace eighth_compare
