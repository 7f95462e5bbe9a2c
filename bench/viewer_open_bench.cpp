// Opening a 24-megapixel JPEG in the viewer window until it is drawn fitted
// (OpenImageFile, then one paint of the image control), beside the time
// libjpeg-turbo's own djpeg needs to decode the same file. The goal is at
// most 1.3 times djpeg's time.
//
// The photo: $PICTROVA_SAMPLE_PHOTOS/24mp/photo_24mp.jpg when present
// (scripts/sample-photos.sh), else a generated 6000 x 4000 picture at
// quality 92.
#include "ViewerBenchWindow.h"
#include "imaging/TImageFunctions.h"
#include "viewer/ImageDisplay.h"
#include "viewer/ReducedDecode.h"
#include "viewer/RenderedImage.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QString Photo()
{
    static const QString path = [] {
        const QString sample = qEnvironmentVariable("PICTROVA_SAMPLE_PHOTOS") + QStringLiteral("/24mp/photo_24mp.jpg");
        if (QFileInfo::exists(sample))
            return sample;
        Bitmap24 b(6000, 4000, Bitmap24::Fill::Uninitialised);
        for (int y = 0; y < b.height(); ++y) {
            uint8_t* p = b.row(y);
            for (int x = 0; x < b.width(); ++x, p += 3) {
                p[0] = static_cast<uint8_t>(x / 24 + (x * y) % 13);
                p[1] = static_cast<uint8_t>(y / 16 + (x ^ y) % 5);
                p[2] = static_cast<uint8_t>((x + y) / 40);
            }
        }
        const QString generated = bench_viewer::Home().path() + QStringLiteral("/photo_24mp.jpg");
        TImageFunctions().SaveImageFile(b, generated, 92, TImageFunctions::SaveNotice::Quiet);
        return generated;
    }();
    return path;
}

// The window as the program shows it, on its image page in the fit view.
TfrmPhotoView& Window()
{
    static TfrmPhotoView& window = [] () -> TfrmPhotoView& {
        TfrmPhotoView& w = bench_viewer::Window();
        w.ShowImagePage();
        w.ZoomFit();
        QApplication::processEvents();
        return w;
    }();
    return window;
}

void BM_Djpeg(benchmark::State& state)
{
    bench_viewer::TimeDjpeg(state, Photo());
}
BENCHMARK(BM_Djpeg)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(3);

// The program's own decode of the file into a picture (part of the open).
void BM_LoadImageFile(benchmark::State& state)
{
    KeepPictureMemoryMapped();
    const QString photo = Photo();
    for (auto _ : state) {
        Picture picture;
        TImageFunctions().LoadImageFile(picture, photo);
        benchmark::DoNotOptimize(picture.width());
    }
}
BENCHMARK(BM_LoadImageFile)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(3);

// The reduced copy a fitted view of 1300 x 800 is drawn from (a quarter
// scale of a 24 MP photo): what an open waits for when nothing was prepared.
void BM_FittedPreview(benchmark::State& state)
{
    const QString photo = Photo();
    for (auto _ : state) {
        const FittedPreview preview = DecodeFittedPreview(photo, QSize(1300, 800));
        benchmark::DoNotOptimize(preview.picture.width());
    }
    state.counters["width"] = DecodeFittedPreview(photo, QSize(1300, 800)).picture.width();
}
BENCHMARK(BM_FittedPreview)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(3);

void BM_OpenImageFileFitted(benchmark::State& state)
{
    TfrmPhotoView& window = Window();
    const QString photo = Photo();
    // The image page, as when the user goes from photo to photo.
    QApplication::processEvents();
    window.ShowImagePage();
    for (auto _ : state) {
        window.CurrentImage.clear();
        window.OpenImageFile(photo, false);
        // One paint of the fitted view.
        window.imageDisplay->image->repaint();
    }
    state.counters["width"] = window.ViewerImage().picture().width();
    state.counters["shownWidth"] = window.imageDisplay->image->PictureRect().width();
    state.counters["shown"] = window.imageDisplay->image->isVisible();
}
BENCHMARK(BM_OpenImageFileFitted)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(3);

} // namespace

int main(int argc, char** argv)
{
    return bench_viewer::RunBenchmarks(argc, argv);
}
