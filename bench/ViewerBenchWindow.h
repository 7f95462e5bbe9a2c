#pragma once
// The viewer window as the program shows it (shipped settings and texts, the
// services it uses), for the viewer benchmarks. Made on first use in a
// temporary data folder; Release() frees it before the application ends.
#include "core/CLFacade.h"
#include "core/CLLang.h"
#include "core/LocalTimeZone.h"
#include "core/TdtmPrincipal.h"
#include "imaging/CLNegImage.h"
#include "thumbnails/CLCache.h"
#include "thumbnails/CLHistorico.h"
#include "viewer/CreateViewerWindow.h"
#include "viewer/TfrmPhotoView.h"
#include "viewer/ViewerMemory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

namespace bench_viewer {

inline QTemporaryDir& Home()
{
    static QTemporaryDir home;
    return home;
}

inline std::unique_ptr<TdtmPrincipal>& DataModule()
{
    static std::unique_ptr<TdtmPrincipal> module;
    return module;
}

inline std::unique_ptr<TfrmPhotoView>& WindowSlot()
{
    static std::unique_ptr<TfrmPhotoView> window;
    return window;
}

inline TfrmPhotoView& Window()
{
    std::unique_ptr<TfrmPhotoView>& window = WindowSlot();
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
            facade.Add(std::make_unique<CLHistorico>());
            facade.Add(std::make_unique<CLCache>());
        });
        DataModule() = std::make_unique<TdtmPrincipal>();
        window.reset(CreateViewerWindow(nullptr, {QStringLiteral("pictrova")}));
        window->resize(1600, 1000);
        window->show();
        QApplication::processEvents();
    }
    return *window;
}

// djpeg (libjpeg-turbo's own decoder) decoding photo to /dev/null, once per
// iteration: the yardstick the viewer benchmarks are read against.
inline void TimeDjpeg(benchmark::State& state, const QString& photo)
{
    const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    if (djpeg.isEmpty()) {
        state.SkipWithError("djpeg not found (libjpeg-turbo-progs)");
        return;
    }
    // The benchmark's own CPU time is this process's; djpeg's is its child's.
    const auto childCpuMs = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    };
    const double before = childCpuMs();
    for (auto _ : state) {
        QProcess process;
        process.start(djpeg, {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), photo});
        process.waitForFinished(-1);
    }
    state.counters["djpeg_cpu_ms"] = (childCpuMs() - before) / static_cast<double>(state.iterations());
}

inline void Release()
{
    WindowSlot().reset();
    DataModule().reset();
}

// The main of a viewer benchmark: an application (offscreen unless a platform
// is named), the benchmarks, then the window freed before the application.
inline int RunBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    LoadLocalTimeZoneOnce(); // as the program starts
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Release();
    return 0;
}

} // namespace bench_viewer
