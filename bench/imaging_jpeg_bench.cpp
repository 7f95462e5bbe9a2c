// JPEG decode (full and half scale) and encode (quality 90) of a real
// 24-megapixel photo. The photo comes from scripts/sample-photos.sh; another
// file can be named with PICTROVA_BENCH_PHOTO.
#include "imaging/JpegDecoder.h"
#include "imaging/JpegEncoder.h"
#include "imaging/Picture.h"
#include "imaging/TImageFunctions.h"

#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

QString photoPath()
{
    const QString named = qEnvironmentVariable("PICTROVA_BENCH_PHOTO");
    if (!named.isEmpty())
        return named;
    QString folder = qEnvironmentVariable("PICTROVA_SAMPLE_PHOTOS");
    if (folder.isEmpty()) {
        const QString cache = qEnvironmentVariable("XDG_CACHE_HOME", QDir::homePath() + QStringLiteral("/.cache"));
        folder = cache + QStringLiteral("/pictrova/sample-photos");
    }
    return folder + QStringLiteral("/24mp/photo_24mp.jpg");
}

bool havePhoto(benchmark::State& state)
{
    if (QFileInfo::exists(photoPath()))
        return true;
    state.SkipWithError("no sample photo: run scripts/sample-photos.sh or set PICTROVA_BENCH_PHOTO");
    return false;
}

void decode(benchmark::State& state, int scaleEighths)
{
    if (!havePhoto(state))
        return;
    const QString path = photoPath();
    JpegDecodeOptions options;
    options.scaleEighths = scaleEighths;
    // One bitmap for every round, touched once before timing: its memory is
    // reused, as when the viewer moves between photos of one camera.
    Bitmap24 out;
    DecodeJpegFile(path, out, options);
    for (auto _ : state) {
        if (!DecodeJpegFile(path, out, options).ok) {
            state.SkipWithError("decode failed");
            return;
        }
        benchmark::DoNotOptimize(out.bits());
    }
    state.counters["megapixels"] = double(out.width()) * out.height() / 1e6;
}

void BM_JpegDecodeFull(benchmark::State& state) { decode(state, 8); }
void BM_JpegDecodeHalf(benchmark::State& state) { decode(state, 4); }

// The viewer's whole load route: a fresh picture every time.
void BM_LoadImageFileJpeg(benchmark::State& state)
{
    if (!havePhoto(state))
        return;
    TImageFunctions functions;
    for (auto _ : state) {
        Picture picture;
        if (!functions.LoadImageFile(picture, photoPath()) || picture.isNull()) {
            state.SkipWithError("load failed");
            return;
        }
        benchmark::DoNotOptimize(picture.bitmap().bits());
    }
}

void BM_JpegEncodeQuality90(benchmark::State& state)
{
    if (!havePhoto(state))
        return;
    Bitmap24 picture;
    if (!DecodeJpegFile(photoPath(), picture).ok) {
        state.SkipWithError("decode failed");
        return;
    }
    JpegEncoder encoder;
    encoder.setQuality(90);
    QByteArray bytes;
    encoder.encode(picture, bytes); // the output buffer, touched once before timing
    for (auto _ : state) {
        if (!encoder.encode(picture, bytes)) {
            state.SkipWithError("encode failed");
            return;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = double(bytes.size());
}

} // namespace

BENCHMARK(BM_JpegDecodeFull)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_JpegDecodeHalf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_LoadImageFileJpeg)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_JpegEncodeQuality90)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

BENCHMARK_MAIN();
