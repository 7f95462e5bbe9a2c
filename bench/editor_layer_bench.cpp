// The layer model on large pictures: a 200-pixel stroke with a 30-pixel
// brush on a 24-megapixel layer (its cost should follow the stroke, not the
// layer), and blending a 12-megapixel layer onto a 12-megapixel picture.
// Each is measured beside a memcpy of the layer's, respectively the
// picture's, bytes in the same run.
#include "editor/CBrush.h"
#include "editor/CLayer.h"
#include "editor/CTranspPainterBrush.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

Bitmap24 Noise(int width, int height, uint32_t seed, bool grey)
{
    Bitmap24 b(width, height);
    uint32_t s = seed;
    for (int y = 0; y < height; ++y) {
        uint8_t* p = b.row(y);
        for (int x = 0; x < width; ++x, p += 3) {
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            p[0] = static_cast<uint8_t>(s >> 24);
            p[1] = grey ? p[0] : static_cast<uint8_t>(s >> 16);
            p[2] = grey ? p[0] : static_cast<uint8_t>(s >> 8);
        }
    }
    return b;
}

constexpr int k24W = 6000;
constexpr int k24H = 4000;
constexpr int k12W = 4000;
constexpr int k12H = 3000;

void MemcpyOf(benchmark::State& state, int width, int height)
{
    const Bitmap24 source = Noise(width, height, 1, false);
    Bitmap24 target(width, height);
    for (auto _ : state) {
        std::memcpy(target.bits(), source.bits(), source.byteCount());
        benchmark::DoNotOptimize(target.bits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * source.byteCount());
}

void BM_Memcpy24MPLayerImage(benchmark::State& state)
{
    MemcpyOf(state, k24W, k24H);
}

// A picture handed over by the viewer, already a layer covering the canvas.
template <class Brush>
void StrokeOn24MP(benchmark::State& state)
{
    CLayer layer(Noise(k24W, k24H, 7, false), 0, 0);
    Brush brush;
    brush.SetWidth(30);
    brush.SetHeight(30);
    int row = 1000;
    for (auto _ : state) {
        brush.ResetCoverage(layer.Width(), layer.Height());
        const Region painted = layer.PaintStroke(nullptr, k24W, k24H, brush, {1200, row}, {1000, row});
        benchmark::DoNotOptimize(painted);
        row = row < 3000 ? row + 40 : 1000;
    }
}

void BM_OpaqueStroke200px24MP(benchmark::State& state)
{
    StrokeOn24MP<CBrush>(state);
}

void BM_TransparentStroke200px24MP(benchmark::State& state)
{
    StrokeOn24MP<CTranspPainterBrush>(state);
}

void BM_Memcpy12MPPicture(benchmark::State& state)
{
    MemcpyOf(state, k12W, k12H);
}

// state.range(0): the layer's transparency in percent.
void BM_Blend12MPLayer(benchmark::State& state)
{
    CLayer layer(Noise(k12W, k12H, 3, false), 0, 0);
    layer.pixels.Assign(layer.pixels.image(), Noise(k12W, k12H, 9, true));
    layer.transparency = state.range(0) / 100.0;
    Bitmap24 picture = Noise(k12W, k12H, 5, false);
    for (auto _ : state) {
        layer.BlendOnto(picture);
        benchmark::DoNotOptimize(picture.bits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * picture.byteCount());
}

} // namespace

BENCHMARK(BM_Memcpy24MPLayerImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpaqueStroke200px24MP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransparentStroke200px24MP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy12MPPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Blend12MPLayer)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
