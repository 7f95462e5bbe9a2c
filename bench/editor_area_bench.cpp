// The layer area under a painting hand: a brush drag of 100 pointer moves
// over a 12-megapixel document of five layers, timed per move including the
// composition of the changed area; and the pixel bytes that five undo steps
// of strokes hold on a 24-megapixel layer, beside the bytes of one copy of
// the layer.
#include "editor/CLayerArea.h"

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<CLayer> GreyLayer(int width, int height, uint8_t grey, uint8_t mask)
{
    auto layer = std::make_unique<CLayer>(0, height, width, 0);
    Bitmap24 image(width, height);
    image.fill(grey, grey, grey);
    Bitmap24 maskBitmap(width, height);
    maskBitmap.fill(mask, mask, mask);
    layer->pixels.Assign(std::move(image), std::move(maskBitmap));
    return layer;
}

void BrushDragOf100Moves(benchmark::State& state)
{
    constexpr int kW = 4000;
    constexpr int kH = 3000;
    CLayerArea area(kW, kH);
    for (int i = 0; i < 5; ++i)
        area.AddLayer(GreyLayer(kW, kH, static_cast<uint8_t>(40 * i), static_cast<uint8_t>(i == 4 ? 0 : 120)));
    area.SelectLayer(0);
    area.SetTool(EditorTool::OpaquePainter);
    int row = 100;
    for (auto _ : state) {
        area.MouseDown(MouseButton::Left, 0, {100, row});
        for (int i = 1; i <= 100; ++i)
            area.MouseMove(0, {100 + 30 * i, row + (i % 7)});
        area.MouseUp(MouseButton::Left, 0, {3100, row});
        row = row >= 2800 ? 100 : row + 40;
        benchmark::DoNotOptimize(area.canvas.display.bits());
    }
    // items per second = pointer moves per second
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 100);
}
BENCHMARK(BrushDragOf100Moves)->Unit(benchmark::kMillisecond)->UseRealTime();

void UndoBytesOfFiveStrokes(benchmark::State& state)
{
    constexpr int kW = 6000;
    constexpr int kH = 4000;
    for (auto _ : state) {
        CLayerArea area(kW, kH);
        area.AddLayer(GreyLayer(kW, kH, 128, 0));
        area.SelectLayer(0);
        area.SetTool(EditorTool::OpaquePainter);
        for (int s = 0; s < 5; ++s) {
            area.MouseDown(MouseButton::Left, 0, {200, 200 + 500 * s});
            for (int i = 1; i <= 100; ++i)
                area.MouseMove(0, {200 + 20 * i, 200 + 500 * s + (i % 11)});
            area.MouseUp(MouseButton::Left, 0, {2200, 200 + 500 * s});
        }
        const double layerBytes =
            static_cast<double>(area.currentLayer->pixels.image().byteCount() + area.currentLayer->pixels.mask().byteCount());
        state.counters["undo_MB"] = static_cast<double>(area.undo.PixelBytes()) / 1e6;
        state.counters["layer_copy_MB"] = layerBytes / 1e6;
        state.counters["fraction_of_copy"] = static_cast<double>(area.undo.PixelBytes()) / layerBytes;
    }
}
BENCHMARK(UndoBytesOfFiveStrokes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
