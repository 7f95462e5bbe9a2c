#include "viewer/DisplayScaling.h"

#include "imaging/Resample.h"

#include <algorithm>
#include <cstdint>
#include <thread>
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

// Adds one source row into the per-byte column sums of a destination row.
template <class ColumnSum>
void AddRow(const uint8_t* __restrict in, ColumnSum* __restrict sums, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        sums[i] = static_cast<ColumnSum>(sums[i] + in[i]);
}

// Divides a pixel's sum by its count with a multiplication: counts below
// kMaxReciprocalCount have an exact 32-bit reciprocal for sums of up to 255
// per pixel (the error, under sum / 2^32, stays below 1 / count), larger
// ones are divided.
constexpr uint64_t kMaxReciprocalCount = 4096;

struct Divider {
    std::vector<uint64_t> reciprocals; // ceil(2^32 / count), by count

    explicit Divider(uint64_t largestCount)
    {
        if (largestCount >= kMaxReciprocalCount)
            return;
        reciprocals.resize(largestCount + 1);
        for (uint64_t count = 1; count <= largestCount; ++count)
            reciprocals[count] = 0xFFFFFFFFull / count + 1;
    }
    // Whether every count up to the largest has its reciprocal.
    bool Multiplies() const { return !reciprocals.empty(); }
};

// (sum + count / 2) / count, by the count's reciprocal or by a division.
template <bool kMultiplied>
struct RoundedMean {
    uint64_t count, half, reciprocal;
    RoundedMean(const Divider& divider, uint64_t count)
        : count(count), half(count / 2), reciprocal(kMultiplied ? divider.reciprocals[count] : 0)
    {
    }
    uint8_t operator()(uint64_t sum) const
    {
        if constexpr (kMultiplied)
            return static_cast<uint8_t>(((sum + half) * reciprocal) >> 32);
        return static_cast<uint8_t>((sum + half) / count);
    }
};

int LargestSpan(const std::vector<int>& edges)
{
    int largest = 0;
    for (size_t i = 0; i + 1 < edges.size(); ++i)
        largest = std::max(largest, edges[i + 1] - edges[i]);
    return largest;
}

// Each destination pixel is the rounded mean of the source pixels it covers.
// The source rows of one destination row are first summed column by column
// (a plain loop over bytes the compiler vectorises), then the columns of each
// destination pixel; the sums, and so the result, are the same as adding the
// covered pixels one by one.
template <class ColumnSum, bool kMultiplied>
void AreaAverageRows(const Bitmap24& source, const std::vector<int>& xs, const std::vector<int>& ys,
                     const Divider& divider, Bitmap24& result, int firstRow, int endRow)
{
    const int rowBytes = source.width() * 3;
    std::vector<ColumnSum> columns(static_cast<size_t>(rowBytes));
    for (int dy = firstRow; dy < endRow; ++dy) {
        std::fill(columns.begin(), columns.end(), ColumnSum(0));
        for (int sy = ys[dy]; sy < ys[dy + 1]; ++sy)
            AddRow(source.row(sy), columns.data(), rowBytes);
        uint8_t* out = result.row(dy);
        const uint64_t rows = ys[dy + 1] - ys[dy];
        for (size_t dx = 0; dx + 1 < xs.size(); ++dx, out += 3) {
            uint64_t b = 0, g = 0, r = 0;
            const ColumnSum* p = columns.data() + xs[dx] * 3;
            const int span = xs[dx + 1] - xs[dx];
            for (int i = 0; i < span; ++i, p += 3) {
                b += p[0];
                g += p[1];
                r += p[2];
            }
            const RoundedMean<kMultiplied> mean(divider, rows * uint64_t(span));
            out[0] = mean(b);
            out[1] = mean(g);
            out[2] = mean(r);
        }
    }
}

// Large pictures are shared out in bands of destination rows over the cores
// (the caller's thread takes the first band), since reading every source
// pixel is most of the time a big photo takes to show.
template <class ColumnSum>
Bitmap24 AreaAverage(const Bitmap24& source, int width, int height)
{
    const std::vector<int> xs = Edges(source.width(), width);
    const std::vector<int> ys = Edges(source.height(), height);
    const Divider divider(uint64_t(LargestSpan(xs)) * uint64_t(LargestSpan(ys)));
    Bitmap24 result(width, height, Bitmap24::Fill::Uninitialised);
    constexpr int64_t pixelsPerThread = 2'000'000;
    const int64_t pixels = int64_t(source.width()) * source.height();
    const int threads = static_cast<int>(std::clamp<int64_t>(
        std::min<int64_t>(pixels / pixelsPerThread, std::thread::hardware_concurrency()), 1, std::min(height, 8)));
    const auto averageRows = divider.Multiplies() ? AreaAverageRows<ColumnSum, true> : AreaAverageRows<ColumnSum, false>;
    std::vector<std::jthread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back([&, t] {
            averageRows(source, xs, ys, divider, result, height * t / threads, height * (t + 1) / threads);
        });
    averageRows(source, xs, ys, divider, result, 0, height / threads);
    for (std::jthread& helper : helpers)
        helper.join();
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
    // 16-bit column sums hold up to 257 rows of 255.
    const int bandRows = (source.height() + height - 1) / height;
    if (bandRows <= 257)
        return AreaAverage<uint16_t>(source, width, height);
    return AreaAverage<uint32_t>(source, width, height);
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
