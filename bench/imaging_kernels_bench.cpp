// Pixel kernels on a 24-megapixel photo (6000 × 4000): the viewer's resize,
// the thumbnail resize to a 110-pixel box, the editor's high-quality stretch
// and a quarter turn, with a plain copy of the same bitmap as the memory
// bandwidth reference.
//
// The photo: $PICTROVA_BENCH_PHOTO when set, else the 24 MP photo of
// scripts/sample-photos.sh, else the JPEG with the most pixels under the
// Debian wallpaper folders. Anything not 6000 × 4000 is scaled to cover that
// size and cropped to it.
#include "imaging/Bitmap24.h"
#include "imaging/Resample.h"
#include "imaging/Rotate.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Times each kernel against one shared source bitmap that is found, decoded and fitted once, then
// handed to every benchmark by const reference. Each benchmark checks that the bitmap exists, runs
// its timed loop and afterwards attaches a throughput counter based on the source size. main needs
// the Qt application object in place before the first decode, and loads the photo ahead of the run
// so that its messages come before the results.
constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

QString findPhoto()
{
    // A path given here is returned without a check, so a wrong one ends in skipped benchmarks and
    // not in the fallbacks below.
    const QString fromEnv = qEnvironmentVariable("PICTROVA_BENCH_PHOTO");
    if (!fromEnv.isEmpty())
        return fromEnv;
    QString samples = qEnvironmentVariable("PICTROVA_SAMPLE_PHOTOS");
    if (samples.isEmpty()) {
        const QString cache = qEnvironmentVariable("XDG_CACHE_HOME", QDir::homePath() + QStringLiteral("/.cache"));
        samples = cache + QStringLiteral("/pictrova/sample-photos");
    }
    const QString sample = samples + QStringLiteral("/24mp/photo_24mp.jpg");
    if (QFileInfo::exists(sample))
        return sample;
    QString best;
    qint64 bestPixels = 0;
    for (const char* folder : {"/usr/share/backgrounds", "/usr/share/wallpapers", "/usr/share/images/desktop-base"}) {
        QDirIterator it(QString::fromLatin1(folder), {"*.jpg", "*.jpeg", "*.JPG", "*.JPEG"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Asks the reader for the size alone, so candidates are compared without reading their
            // pixels into an image.
            const QSize size = QImageReader(path).size();
            // Widened before multiplying: 50000 × 50000 is 2.5 billion, more than a 32-bit int
            // holds.
            const qint64 pixels = qint64(size.width()) * size.height();
            if (pixels > bestPixels) {
                bestPixels = pixels;
                best = path;
            }
        }
    }
    return best;
}

const Bitmap24& photo()
{
    // The static runs this lambda on the first call only. A failed load is kept too, as a null
    // bitmap, and is not tried again.
    static const Bitmap24 bitmap = [] {
        const QString path = findPhoto();
        QImageReader reader(path);
        // In megabytes. At four bytes a pixel 6000 × 4000 needs about 92; an image above the limit
        // comes back null.
        reader.setAllocationLimit(1024);
        QImage image = reader.read();
        if (image.isNull()) {
            std::fprintf(stderr, "no photo (set PICTROVA_BENCH_PHOTO): %s\n", qPrintable(path));
            return Bitmap24();
        }
        std::fprintf(stderr, "photo: %s (%dx%d)\n", qPrintable(path), image.width(), image.height());
        if (image.size() != QSize(kWidth, kHeight)) {
            image = image.scaled(kWidth, kHeight, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            // Expanding leaves at most one side too long, and the excess is cut equally from both
            // ends. A 4000 × 3000 photo becomes 6000 × 4500, and the crop starts at row 250.
            image = image.copy((image.width() - kWidth) / 2, (image.height() - kHeight) / 2, kWidth, kHeight);
        }
        return Bitmap24::fromQImage(image);
    }();
    return bitmap;
}

bool havePhoto(benchmark::State& state)
{
    if (!photo().isNull())
        return true;
    // Marks the benchmark as failed; the caller must return at once, before its timed loop.
    state.SkipWithError("no photo");
    return false;
}

void setCounters(benchmark::State& state)
{
    // Counts source pixels whatever the output size, so all kernels compare directly with the
    // copy. The library multiplies the 24 by the iterations and divides by the time: 10 ms per
    // iteration gives 2400 MP/s.
    state.counters["MP/s"] = benchmark::Counter(double(kWidth) * kHeight / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CopyReference(benchmark::State& state)
{
    if (!havePhoto(state))
        return;
    for (auto _ : state) {
        Bitmap24 copy = photo();
        benchmark::DoNotOptimize(copy.bits());
    }
    setCounters(state);
}

void BM_StretchBilinear(benchmark::State& state)
{
    if (!havePhoto(state))
        return;
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    for (auto _ : state) {
        // The result is created inside the loop, so making and freeing it is part of the time.
        Bitmap24 out = StretchBilinear(photo(), w, h);
        benchmark::DoNotOptimize(out.bits());
    }
    setCounters(state);
}

void BM_SmoothResizeThumbnail(benchmark::State& state)
{
    if (!havePhoto(state))
        return;
    // FitWithin 110: 6000 × 4000 becomes 110 × 73.
    Bitmap24 out(110, 73);
    for (auto _ : state) {
        SmoothResize(photo(), out, 0);
        benchmark::DoNotOptimize(out.bits());
    }
    setCounters(state);
}

void BM_HighQualityStretch(benchmark::State& state)
{
    if (!havePhoto(state))
        return;
    // Made once outside the loop and reused, so its allocation is not timed.
    Bitmap24 out(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        HighQualityStretch(photo(), out);
        benchmark::DoNotOptimize(out.bits());
    }
    setCounters(state);
}

void BM_Rotate90(benchmark::State& state)
{
    if (!havePhoto(state))
        return;
    const int angle = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Bitmap24 out = Rotate90(angle, photo());
        benchmark::DoNotOptimize(out.bits());
    }
    setCounters(state);
}

} // namespace

BENCHMARK(BM_CopyReference)->Unit(benchmark::kMillisecond);
// Half size, then 1600 wide: 4000 × 1600 / 6000 is 1066.7, rounded to 1067.
BENCHMARK(BM_StretchBilinear)->Args({3000, 2000})->Args({1600, 1067})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmoothResizeThumbnail)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HighQualityStretch)->Args({4500, 3000})->Args({1600, 1067})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotate90)->Arg(90)->Arg(180)->Arg(270)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Takes the library's own flags out of argv, so whatever remains is unknown and stops the
    // program before the photo is decoded.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    photo();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
