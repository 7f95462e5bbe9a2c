// The image page's drawing of a 24-megapixel picture (6000 × 4000): the
// smooth fitted copy made once per render or window size (and from the
// reduced copy an open draws first), each repaint of the
// fitted view from that copy, a repaint of the visible part at 100 % and at
// the 20 %/120 % zoom steps, and the crop overlay's copy. A plain copy of the
// render buffer is the memory-bandwidth floor.
#include "imaging/AdjustableImage.h"
#include "imaging/Bitmap24.h"
#include "viewer/DisplayScaling.h"
#include "viewer/RenderedImage.h"
#include "viewer/ZoomRules.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// Smooth gradients with some detail, like a photo's pixels.
const AdjustableImage& Photo()
{
    static AdjustableImage image = [] {
        Bitmap24 b(6000, 4000, Bitmap24::Fill::Uninitialised);
        for (int y = 0; y < b.height(); ++y) {
            uint8_t* p = b.row(y);
            for (int x = 0; x < b.width(); ++x, p += 3) {
                p[0] = static_cast<uint8_t>(x / 24 + (x * y) % 7);
                p[1] = static_cast<uint8_t>(y / 16);
                p[2] = static_cast<uint8_t>((x + y) / 40);
            }
        }
        return AdjustableImage(Picture(std::move(b)));
    }();
    return image;
}

const QSize kWindow(1500, 1000);

void BM_BufferCopy(benchmark::State& state)
{
    for (auto _ : state) {
        Bitmap24 copy = Photo().RenderBuffer();
        benchmark::DoNotOptimize(copy.bits());
    }
}
BENCHMARK(BM_BufferCopy)->Unit(benchmark::kMillisecond);

void BM_FittedCopy(benchmark::State& state)
{
    for (auto _ : state) {
        Bitmap24 fitted = ScaleForDisplay(Photo().RenderBuffer(), 1500, 1000);
        benchmark::DoNotOptimize(fitted.bits());
    }
}
BENCHMARK(BM_FittedCopy)->Unit(benchmark::kMillisecond);

// The fitted copy of a photo opened from its quarter-scale decode (1500 x
// 1000 drawn in about 1300 x 866): what the first paint of an open makes.
void BM_FittedCopyOfReduced(benchmark::State& state)
{
    static const Bitmap24 reduced = ScaleForDisplay(Photo().RenderBuffer(), 1500, 1000);
    for (auto _ : state) {
        Bitmap24 fitted = ScaleForDisplay(reduced, 1299, 866);
        benchmark::DoNotOptimize(fitted.bits());
    }
}
BENCHMARK(BM_FittedCopyOfReduced)->Unit(benchmark::kMillisecond);

// A whole repaint of the image control in a 1500 × 1000 area.
void Repaint(benchmark::State& state, RenderedImage::Drawing drawing, QSize size, bool smooth)
{
    RenderedImage control;
    control.SetImage(&Photo());
    control.SetDrawing(drawing);
    control.SetSmooth(smooth);
    if (drawing != RenderedImage::Drawing::Actual)
        control.resize(size);
    QImage target(kWindow, QImage::Format_ARGB32_Premultiplied);
    const QRegion visible(QRect(QPoint(0, 0), kWindow));
    control.render(&target, QPoint(), visible);  // builds a smooth copy once
    for (auto _ : state) {
        control.render(&target, QPoint(), visible);
        benchmark::DoNotOptimize(target.bits());
    }
}

void BM_RepaintFitted(benchmark::State& state)
{
    Repaint(state, RenderedImage::Drawing::Fitted, kWindow, true);
}
BENCHMARK(BM_RepaintFitted)->Unit(benchmark::kMillisecond);

void BM_RepaintActual(benchmark::State& state)
{
    Repaint(state, RenderedImage::Drawing::Actual, kWindow, false);
}
BENCHMARK(BM_RepaintActual)->Unit(benchmark::kMillisecond);

void BM_RepaintZoomStep(benchmark::State& state)
{
    Repaint(state, RenderedImage::Drawing::Stretched, ZoomedSize(QSize(6000, 4000), int(state.range(0))), false);
}
BENCHMARK(BM_RepaintZoomStep)->Arg(20)->Arg(120)->Unit(benchmark::kMillisecond);

// The first paint after a render at the fit view: the smooth copy is made.
void BM_RenderThenRepaintFitted(benchmark::State& state)
{
    RenderedImage control;
    control.SetImage(&Photo());
    control.SetDrawing(RenderedImage::Drawing::Fitted);
    control.resize(kWindow);
    QImage target(kWindow, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        control.Rendered();
        control.render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_RenderThenRepaintFitted)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
