#include "viewer/DisplayScaling.h"

#include "imaging/Resample.h"

#include <cstdint>
#include <vector>

namespace {

// Column (or row) boundaries: destination i covers source [edges[i], edges[i + 1]).
std::vector<int> Edges(int sourceSize, int size)
{
    std::vector<int> edges(size + 1);
    for (int i = 0; i <= size; ++i)
        edges[i] = static_cast<int>(int64_t(i) * sourceSize / size);
    return edges;
}

template <class Sum>
Bitmap24 AreaAverage(const Bitmap24& source, int width, int height)
{
    const std::vector<int> xs = Edges(source.width(), width);
    const std::vector<int> ys = Edges(source.height(), height);
    Bitmap24 result(width, height, Bitmap24::Fill::Uninitialised);
    std::vector<Sum> sums(static_cast<size_t>(width) * 3);
    for (int dy = 0; dy < height; ++dy) {
        std::fill(sums.begin(), sums.end(), Sum(0));
        for (int sy = ys[dy]; sy < ys[dy + 1]; ++sy) {
            const uint8_t* in = source.row(sy);
            Sum* sum = sums.data();
            for (int dx = 0; dx < width; ++dx, sum += 3) {
                Sum b = 0, g = 0, r = 0;
                const uint8_t* p = in + xs[dx] * 3;
                const uint8_t* end = in + xs[dx + 1] * 3;
                for (; p < end; p += 3) {
                    b += p[0];
                    g += p[1];
                    r += p[2];
                }
                sum[0] += b;
                sum[1] += g;
                sum[2] += r;
            }
        }
        uint8_t* out = result.row(dy);
        const Sum rows = ys[dy + 1] - ys[dy];
        for (int dx = 0; dx < width; ++dx) {
            const Sum count = rows * Sum(xs[dx + 1] - xs[dx]);
            for (int c = 0; c < 3; ++c)
                out[dx * 3 + c] = static_cast<uint8_t>((sums[dx * 3 + c] + count / 2) / count);
        }
    }
    return result;
}

} // namespace

Bitmap24 ScaleForDisplay(const Bitmap24& source, int width, int height)
{
    if (source.isNull() || width <= 0 || height <= 0)
        return {};
    if (width == source.width() && height == source.height())
        return source;
    if (width > source.width() || height > source.height())
        return StretchBilinear(source, width, height);
    // 32-bit sums hold up to 16 million source pixels per destination pixel.
    const int64_t covered = int64_t((source.width() + width - 1) / width) * ((source.height() + height - 1) / height);
    if (covered * 255 < (int64_t(1) << 32))
        return AreaAverage<uint32_t>(source, width, height);
    return AreaAverage<uint64_t>(source, width, height);
}

Bitmap24 SampleScaledPart(const Bitmap24& source, int scaledWidth, int scaledHeight, const PixelRect& part)
{
    if (source.isNull() || scaledWidth <= 0 || scaledHeight <= 0)
        return {};
    const PixelRect r = part.intersected(PixelRect{0, 0, scaledWidth, scaledHeight});
    if (r.isEmpty())
        return {};
    std::vector<int> columns(r.width());
    for (int x = 0; x < r.width(); ++x)
        columns[x] = static_cast<int>((int64_t(2 * (r.left + x) + 1) * source.width()) / (int64_t(2) * scaledWidth)) * 3;
    Bitmap24 result(r.width(), r.height(), Bitmap24::Fill::Uninitialised);
    for (int y = 0; y < r.height(); ++y) {
        const uint8_t* in =
            source.row(static_cast<int>((int64_t(2 * (r.top + y) + 1) * source.height()) / (int64_t(2) * scaledHeight)));
        uint8_t* out = result.row(y);
        for (int x = 0; x < r.width(); ++x) {
            const uint8_t* p = in + columns[x];
            out[0] = p[0];
            out[1] = p[1];
            out[2] = p[2];
            out += 3;
        }
    }
    return result;
}
