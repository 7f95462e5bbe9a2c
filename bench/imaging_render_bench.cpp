// The render of the adjustment options is the viewer's hot path: every slider
// change re-renders the whole picture. Each step and a full six-option render
// on a 12- and a 24-megapixel photo, beside a plain copy of the same buffer
// (the memory-bandwidth floor).
//
// The photo: env PICTROVA_BENCH_PHOTO, else the largest JPEG in the desktop
// wallpaper folders, scaled to 4000 × 3000 and 6000 × 4000; a generated
// picture when none is found.
#include "imaging/BitmapOptions.h"
#include "imaging/Picture.h"
#include "imaging/ProgramRandom.h"
#include "imaging/RenderOptions.h"
#include "imaging/RenderSteps.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>

namespace {

QString FindPhoto()
{
    const QString fromEnv = qEnvironmentVariable("PICTROVA_BENCH_PHOTO");
    if (!fromEnv.isEmpty())
        return fromEnv;
    QString best;
    qint64 bestSize = 0;
    for (const char* folder : {"/usr/share/images/desktop-base", "/usr/share/backgrounds", "/usr/share/wallpapers"}) {
        QDirIterator it(QString::fromLatin1(folder), {"*.jpg", "*.jpeg", "*.JPG"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            if (info.size() > bestSize) {
                bestSize = info.size();
                best = info.filePath();
            }
        }
    }
    return best;
}

const Bitmap24& Photo(int width, int height)
{
    static std::map<std::pair<int, int>, Bitmap24> cache;
    auto found = cache.find({width, height});
    if (found != cache.end())
        return found->second;
    QImage source(FindPhoto());
    if (source.isNull()) {
        // A smooth gradient with some texture, when no photo is at hand.
        source = QImage(width, height, QImage::Format_RGB888);
        for (int y = 0; y < height; ++y) {
            uchar* p = source.scanLine(y);
            for (int x = 0; x < width; ++x, p += 3) {
                p[0] = static_cast<uchar>((x * 255) / width);
                p[1] = static_cast<uchar>((y * 255) / height);
                p[2] = static_cast<uchar>((x ^ y) & 0xFF);
            }
        }
    }
    const QImage scaled = source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return cache.emplace(std::make_pair(width, height), Bitmap24::fromQImage(scaled)).first->second;
}

void SetCounters(benchmark::State& state, const Bitmap24& b)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.byteCount()));
    state.counters["MP"] = b.width() * static_cast<double>(b.height()) / 1e6;
}

// Runs the step in place on a copy of the photo; the values it produces do not
// change the time a step takes, so the buffer is not restored in between.
void RunStep(benchmark::State& state, const std::function<void(Bitmap24&)>& step)
{
    const Bitmap24& photo = Photo(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Bitmap24 buffer = photo;
    program_random::SetRandomSeed(0);
    for (auto _ : state) {
        step(buffer);
        benchmark::DoNotOptimize(buffer.bits());
        benchmark::ClobberMemory();
    }
    SetCounters(state, photo);
}

void BM_PlainCopy(benchmark::State& state)
{
    const Bitmap24& photo = Photo(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Bitmap24 buffer = photo;
    for (auto _ : state) {
        buffer = photo; // same size: a memcpy into the existing buffer
        benchmark::DoNotOptimize(buffer.bits());
        benchmark::ClobberMemory();
    }
    SetCounters(state, photo);
}

void BM_Gray(benchmark::State& s) { RunStep(s, [](Bitmap24& b) { GrayStep(b); }); }
void BM_Lightness(benchmark::State& s) { RunStep(s, [](Bitmap24& b) { LightnessStep(b, 40); }); }
void BM_Contrast(benchmark::State& s) { RunStep(s, [](Bitmap24& b) { ContrastStep(b, 50); }); }
void BM_Saturation(benchmark::State& s) { RunStep(s, [](Bitmap24& b) { SaturationStep(b, 300); }); }
void BM_Sponge1(benchmark::State& s) { RunStep(s, [](Bitmap24& b) { SpongeStep(b, 1); }); }
void BM_Sponge10(benchmark::State& s) { RunStep(s, [](Bitmap24& b) { SpongeStep(b, 10); }); }
void BM_GaussianBlur1(benchmark::State& s) { RunStep(s, [](Bitmap24& b) { GaussianBlurStep(b, 1); }); }
void BM_GaussianBlur5(benchmark::State& s) { RunStep(s, [](Bitmap24& b) { GaussianBlurStep(b, 5); }); }
void BM_Sharpen1(benchmark::State& s) { RunStep(s, [](Bitmap24& b) { SharpenStep(b, 1); }); }
void BM_Sharpen5(benchmark::State& s) { RunStep(s, [](Bitmap24& b) { SharpenStep(b, 5); }); }

// The whole render from the untouched picture, as a slider change does it.
void RunRender(benchmark::State& state, const BitmapOptions& options)
{
    const Picture picture(Photo(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    Bitmap24 buffer;
    program_random::SetRandomSeed(0);
    for (auto _ : state) {
        RenderOptions(picture, options, buffer);
        benchmark::DoNotOptimize(buffer.bits());
        benchmark::ClobberMemory();
    }
    SetCounters(state, picture.bitmap());
}

// One panel click on every slider: brightness 20, contrast 25, saturation 280
// (the slider's start plus one step), sharpen 1, smooth 1, scatter 1.
void BM_RenderSixOptionsTypical(benchmark::State& s)
{
    RunRender(s, BitmapOptions{20, 25, 280, 1, 1, 1, false});
}

// Every option at its far end.
void BM_RenderSixOptionsMaximum(benchmark::State& s)
{
    RunRender(s, BitmapOptions{200, 255, 1000, 5, 5, 10, false});
}

#define PHOTO_SIZES Args({4000, 3000})->Args({6000, 4000})->Unit(benchmark::kMillisecond)->UseRealTime()

BENCHMARK(BM_PlainCopy)->PHOTO_SIZES;
BENCHMARK(BM_Gray)->PHOTO_SIZES;
BENCHMARK(BM_Lightness)->PHOTO_SIZES;
BENCHMARK(BM_Contrast)->PHOTO_SIZES;
BENCHMARK(BM_Saturation)->PHOTO_SIZES;
BENCHMARK(BM_Sponge1)->PHOTO_SIZES;
BENCHMARK(BM_Sponge10)->PHOTO_SIZES;
BENCHMARK(BM_GaussianBlur1)->PHOTO_SIZES;
BENCHMARK(BM_GaussianBlur5)->PHOTO_SIZES;
BENCHMARK(BM_Sharpen1)->PHOTO_SIZES;
BENCHMARK(BM_Sharpen5)->PHOTO_SIZES;
BENCHMARK(BM_RenderSixOptionsTypical)->PHOTO_SIZES;
BENCHMARK(BM_RenderSixOptionsMaximum)->PHOTO_SIZES;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // image format plugins
    std::fprintf(stderr, "photo: %s\n", qPrintable(FindPhoto().isEmpty() ? QStringLiteral("(generated)") : FindPhoto()));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
