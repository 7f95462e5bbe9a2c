// Opening a 24-megapixel JPEG in the viewer window until it is drawn fitted
// (OpenImageFile, then one paint of the image control), beside the time
// libjpeg-turbo's own djpeg needs to decode the same file. The goal is at
// most 1.3 times djpeg's time.
//
// The photo: $PICTROVA_SAMPLE_PHOTOS/24mp/photo_24mp.jpg when present
// (scripts/sample-photos.sh), else a generated 6000 x 4000 picture at
// quality 92.
#include "core/CLFacade.h"
#include "core/CLLang.h"
#include "core/TdtmPrincipal.h"
#include "imaging/CLNegImage.h"
#include "imaging/TImageFunctions.h"
#include "viewer/CreateViewerWindow.h"
#include "viewer/ImageDisplay.h"
#include "viewer/RenderedImage.h"
#include "viewer/TfrmPhotoView.h"
#include "viewer/ViewerMemory.h"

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

QTemporaryDir& Home()
{
    static QTemporaryDir home;
    return home;
}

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
        const QString generated = Home().path() + QStringLiteral("/photo_24mp.jpg");
        TImageFunctions().SaveImageFile(b, generated, 92, TImageFunctions::SaveNotice::Quiet);
        return generated;
    }();
    return path;
}

std::unique_ptr<TdtmPrincipal> dataModule;
std::unique_ptr<TfrmPhotoView> window;

// The window as the program shows it, with the shipped settings (fit view).
TfrmPhotoView& Window()
{
    if (!window) {
        // As the program does at start-up.
        KeepPictureMemoryMapped();
        const QString data = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../data/");
        qputenv("PICTROVA_HOME", QFile::encodeName(Home().path()));
        QDir().mkpath(Home().path() + QStringLiteral("/lang"));
        QFile::copy(data + QStringLiteral("config.ini"), Home().path() + QStringLiteral("/config.ini"));
        QFile::copy(data + QStringLiteral("lang/pt_BR.ini"), Home().path() + QStringLiteral("/lang/pt_BR.ini"));
        CLFacade::SetPopulate([](CLFacade& facade) {
            facade.Add(std::make_unique<CLLang>());
            facade.Add(std::make_unique<CLNegImage>());
        });
        dataModule = std::make_unique<TdtmPrincipal>();
        window.reset(CreateViewerWindow(nullptr, {QStringLiteral("pictrova")}));
        window->resize(1600, 1000);
        window->show();
        window->ShowImagePage();
        window->ZoomFit();
        QApplication::processEvents();
    }
    return *window;
}

void BM_Djpeg(benchmark::State& state)
{
    const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    if (djpeg.isEmpty()) {
        state.SkipWithError("djpeg not found (libjpeg-turbo-progs)");
        return;
    }
    const QString photo = Photo();
    for (auto _ : state) {
        QProcess process;
        process.start(djpeg, {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), photo});
        process.waitForFinished(-1);
    }
}
BENCHMARK(BM_Djpeg)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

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
BENCHMARK(BM_LoadImageFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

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
BENCHMARK(BM_OpenImageFileFitted)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.reset();
    dataModule.reset();
    return 0;
}
