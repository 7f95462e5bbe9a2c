// Thumbnail tiles on real photos, in one run: tiles rendered per second from
// an empty cache (the grid's own tiles, thumbnails mode: decode, fit, date,
// compress, write the cache file), the time to build and paint a screenful of
// 40 tiles from a warm cache, and vipsthumbnail --size 110 over the same
// photos (VIPS_CONCURRENCY=1), with the ratio of the two; from building the
// grid of a screenful never seen until every tile in view shows (a page that
// shows all 40, and the tile area of the viewer's first window); and the
// resident memory once that folder is left.
//
// Usage: thumbnails_bench --data DATA_FOLDER --set NAME=FOLDER [--set ...]
//        [--screenful FOLDER] [--photo FILE.jpg] [benchmark options]
// --data: the program's data folder (config.ini, lang/), copied into the
// run's own data folder so settings and texts are read as in the program.
// --photo adds the one-eighth decode of one photo, DC-only reader against
// libjpeg's 1/8 scale.
// bench/thumbnails-bench.sh prepares the folders and pins the run to one core.
#include "batch/ProgressWindows.h"
#include "core/CLFacade.h"
#include "core/CLLang.h"
#include "core/TdtmPrincipal.h"
#include "imaging/JpegDecoder.h"
#include "thumbnails/CLCache.h"
#include "thumbnails/CLHistorico.h"
#include "thumbnails/JpegEighthDecoder.h"
#include "thumbnails/ThumbnailGrid.h"
#include "thumbnails/ThumbnailHost.h"
#include "thumbnails/tbi_thumb.h"
#include "viewer/ViewerMemory.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <sys/resource.h>

namespace {

struct Host : ThumbnailHost {
    QString folder;
    int pageWidth = 1000;
    QString CurrentFolder() const override { return folder; }
    int FilesPageWidth() const override { return pageWidth; }
};

struct Figures {
    double oursCpu = 0, oursWall = 0, vipsCpu = 0, vipsWall = 0;
    int photos = 0;
};
std::map<std::string, Figures> g_figures;
std::map<std::string, QString> g_sets;
QString g_screenful;

double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QStringList photosOf(const QString& folder)
{
    QStringList paths;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.jpg"), QStringLiteral("*.JPG")}, QDir::Files, QDir::Name))
        paths << QDir(folder).absoluteFilePath(name);
    return paths;
}

void emptyCache()
{
    QDir(CLCache::CacheFolder()).removeRecursively();
    QDir().mkpath(CLCache::CacheFolder());
}

// Every tile of the folder painted once from an empty cache.
void BM_ColdTiles(benchmark::State& state, const std::string& set)
{
    Host host;
    host.folder = g_sets.at(set) + QLatin1Char('/');
    QWidget page;
    page.resize(1000, 800);
    ThumbnailGrid grid(&host, &page);
    grid.ViewMode = 1;
    int tiles = 0;
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        emptyCache();
        grid.RebuildThumbnails();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = cpuSeconds(RUSAGE_SELF);
        for (tbi_thumb* tile : grid.Tiles)
            tile->Paint();
        cpu += cpuSeconds(RUSAGE_SELF) - cpuStart;
        wall += timer.nsecsElapsed() / 1e9;
        tiles += int(grid.Tiles.size());
    }
    Figures& f = g_figures[set];
    f.photos = int(grid.Tiles.size());
    f.oursCpu = tiles / cpu;
    f.oursWall = tiles / wall;
    state.SetItemsProcessed(tiles);
    state.counters["tiles_per_s_cpu"] = f.oursCpu;
    state.counters["tiles_per_s_wall"] = f.oursWall;
}

// vipsthumbnail over the same photos, one process for the whole folder.
void BM_VipsThumbnail(benchmark::State& state, const std::string& set)
{
    const QStringList photos = photosOf(g_sets.at(set));
    QTemporaryDir out;
    QStringList arguments{QStringLiteral("--size"), QStringLiteral("110"), QStringLiteral("-o"), out.path() + QStringLiteral("/%s.jpg")};
    arguments += photos;
    double cpu = 0, wall = 0;
    int done = 0;
    for (auto _ : state) {
        QProcess vips;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VIPS_CONCURRENCY"), QStringLiteral("1"));
        vips.setProcessEnvironment(environment);
        const double cpuStart = cpuSeconds(RUSAGE_CHILDREN);
        QElapsedTimer timer;
        timer.start();
        vips.start(QStringLiteral("vipsthumbnail"), arguments);
        if (!vips.waitForFinished(-1) || vips.exitCode() != 0) {
            state.SkipWithError("vipsthumbnail failed (install libvips-tools)");
            return;
        }
        wall += timer.nsecsElapsed() / 1e9;
        cpu += cpuSeconds(RUSAGE_CHILDREN) - cpuStart;
        done += int(photos.size());
    }
    Figures& f = g_figures[set];
    f.vipsCpu = done / cpu;
    f.vipsWall = done / wall;
    state.SetItemsProcessed(done);
    state.counters["photos_per_s_cpu"] = f.vipsCpu;
    state.counters["photos_per_s_wall"] = f.vipsWall;
}

// A grid that shows all 40 tiles at once.
constexpr QSize kWholeScreenful(1000, 800);
// The tile area of the viewer's window at its first size (1100 x 740): six
// columns and five rows of tiles in view, the last row in part.
constexpr QSize kWindowScreenful(813, 572);

// The screenful folder's grid in thumbnails mode on a page of that size.
struct ScreenfulGrid {
    explicit ScreenfulGrid(QSize size = kWholeScreenful)
    {
        host.folder = g_screenful + QLatin1Char('/');
        host.pageWidth = size.width();
        page.resize(size);
        grid.setGeometry(QRect(QPoint(0, 0), size));
        grid.ViewMode = 1;
    }
    Host host;
    QWidget page;
    ThumbnailGrid grid{&host, &page};
};

// A folder seen before: build the grid and paint its 40 tiles from the cache.
void BM_WarmScreenful(benchmark::State& state)
{
    ScreenfulGrid screenful;
    ThumbnailGrid& grid = screenful.grid;
    emptyCache();
    grid.RebuildThumbnails();
    for (tbi_thumb* tile : grid.Tiles)
        tile->Paint();
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        grid.RebuildThumbnails();
        for (tbi_thumb* tile : grid.Tiles)
            tile->Paint();
        QCoreApplication::processEvents();
        worst = std::max(worst, timer.nsecsElapsed() / 1e9);
    }
    state.counters["tiles"] = double(grid.Tiles.size());
    state.counters["worst_s"] = worst;
}

// Runs the event loop until every tile of grid in view shows its picture;
// the time on timer when the first one showed.
double waitForTilesInView(ThumbnailGrid& grid, const QElapsedTimer& timer)
{
    QCoreApplication::processEvents();
    double firstShown = 0;
    for (;;) {
        int inView = 0, painted = 0;
        for (const tbi_thumb* tile : grid.Tiles) {
            if (tile->geometry().intersects(grid.VisibleArea())) {
                ++inView;
                painted += tile->Painted;
            }
        }
        if (painted > 0 && firstShown == 0)
            firstShown = timer.nsecsElapsed() / 1e9;
        if (painted == inView || timer.elapsed() > 60'000)
            return firstShown;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Memory of a folder's tiles once the folder is left, three visits in a row
// (the figures are the last one's): resident size before the screenful is
// built, with its tiles made and shown, and 2.5 s after the tiles are freed
// (freed memory is handed back 2 s after), with the program's heap settings.
void BM_LeftFolderMemory(benchmark::State& state)
{
    KeepPictureMemoryMapped();
    ScreenfulGrid screenful;
    ThumbnailGrid& grid = screenful.grid;
    screenful.page.show();
    long before = 0, shown = 0, left = 0;
    for (auto _ : state) {
        emptyCache();
        before = residentKb();
        QElapsedTimer timer;
        timer.start();
        grid.RebuildThumbnails();
        waitForTilesInView(grid, timer);
        shown = residentKb();
        grid.FreeTiles();
        QElapsedTimer quiet;
        quiet.start();
        while (quiet.elapsed() < 2500) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        left = residentKb();
    }
    state.counters["rss_before_mb"] = before / 1024.0;
    state.counters["rss_shown_mb"] = shown / 1024.0;
    state.counters["rss_left_mb"] = left / 1024.0;
}

// A folder never seen: from building the grid until every tile in view
// shows its picture (all 40 on a 1000 x 800 page; the 30 in part or whole
// in the viewer's first window), with the event loop running as in the
// program; wall and whole-process CPU (worker threads included), and when
// the first tile showed.
void BM_ColdScreenful(benchmark::State& state, QSize size)
{
    ScreenfulGrid screenful(size);
    ThumbnailGrid& grid = screenful.grid;
    screenful.page.show();
    double wall = 0, cpu = 0, first = 0;
    int tiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        emptyCache();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = cpuSeconds(RUSAGE_SELF);
        grid.RebuildThumbnails();
        const double firstShown = waitForTilesInView(grid, timer);
        wall += timer.nsecsElapsed() / 1e9;
        cpu += cpuSeconds(RUSAGE_SELF) - cpuStart;
        first += firstShown;
        for (const tbi_thumb* tile : grid.Tiles)
            tiles += tile->Painted && tile->geometry().intersects(grid.VisibleArea());
    }
    const double n = double(state.iterations());
    state.counters["painted"] = tiles / n;
    state.counters["wall_s"] = wall / n;
    state.counters["cpu_s"] = cpu / n;
    state.counters["first_tile_s"] = first / n;
}

// One photo at one eighth: the DC-only reader against libjpeg's 1/8 scale.
QString g_photo;

QByteArray photoBytes()
{
    QFile file(g_photo);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_DecodeEighthDcOnly(benchmark::State& state)
{
    const QByteArray data = photoBytes();
    Bitmap24 out;
    for (auto _ : state)
        if (!DecodeJpegEighth(reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size()), out))
            state.SkipWithError("not read by the DC-only reader");
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}

void BM_DecodeEighthLibjpeg(benchmark::State& state)
{
    const QByteArray data = photoBytes();
    Bitmap24 out;
    JpegDecodeOptions options;
    options.scaleEighths = 1;
    for (auto _ : state)
        if (!DecodeJpeg(reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size()), out, options).ok)
            state.SkipWithError("decode failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    KeepPictureMemoryMapped(); // the program's heap settings, as at its start
    QTemporaryDir home;
    qputenv("PICTROVA_HOME", QFile::encodeName(home.path()));
    // The shipped settings and texts, as the program has them (without them
    // every text looked up writes its missing setting back).
    const QString data = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../data/");
    QDir().mkpath(home.path() + QStringLiteral("/lang"));
    for (const QString& name : {QStringLiteral("config.ini"), QStringLiteral("lang/pt_BR.ini")}) {
        QFile::copy(data + name, home.path() + QLatin1Char('/') + name);
        // Dated as an installed file is (a file written a moment ago is read
        // again at each lookup, in case it is written again within the second).
        QFile copy(home.path() + QLatin1Char('/') + name);
        if (copy.open(QIODevice::ReadWrite))
            copy.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
    }
    QApplication app(argc, argv);
    CLFacade::SetPopulate([](CLFacade& facade) {
        facade.Add(std::make_unique<CLLang>());
        facade.Add(std::make_unique<CLHistorico>());
        facade.Add(std::make_unique<CLCache>());
    });
    auto dataModule = std::make_unique<TdtmPrincipal>();
    dataModule->SettingsCache.miniatures_columns = QStringLiteral("1");

    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--set") && i + 1 < argc) {
            const QString value = QString::fromLocal8Bit(argv[++i]);
            g_sets[value.section(QLatin1Char('='), 0, 0).toStdString()] = value.section(QLatin1Char('='), 1);
        } else if (arg == QLatin1String("--data") && i + 1 < argc) {
            // The installed settings and texts, as the program runs with them.
            const QString data = QString::fromLocal8Bit(argv[++i]) + QLatin1Char('/');
            QFile::copy(data + QStringLiteral("config.ini"), home.path() + QStringLiteral("/config.ini"));
            QDir().mkpath(home.path() + QStringLiteral("/lang"));
            for (const QString& name : QDir(data + QStringLiteral("lang")).entryList(QDir::Files))
                QFile::copy(data + QStringLiteral("lang/") + name, home.path() + QStringLiteral("/lang/") + name);
        } else if (arg == QLatin1String("--photo") && i + 1 < argc) {
            g_photo = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == QLatin1String("--screenful") && i + 1 < argc) {
            g_screenful = QString::fromLocal8Bit(argv[++i]);
        } else {
            rest.push_back(argv[i]);
        }
    }
    for (const auto& [name, folder] : g_sets) {
        benchmark::RegisterBenchmark(("ColdTiles/" + name).c_str(), BM_ColdTiles, name)->Iterations(1)->Unit(benchmark::kSecond);
        benchmark::RegisterBenchmark(("VipsThumbnail/" + name).c_str(), BM_VipsThumbnail, name)->Iterations(1)->Unit(benchmark::kSecond);
    }
    if (!g_photo.isEmpty()) {
        benchmark::RegisterBenchmark("DecodeEighth/DcOnly", BM_DecodeEighthDcOnly)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("DecodeEighth/Libjpeg", BM_DecodeEighthLibjpeg)->Unit(benchmark::kMillisecond);
    }
    if (!g_screenful.isEmpty()) {
        benchmark::RegisterBenchmark("WarmScreenful", BM_WarmScreenful)->Iterations(5)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("ColdScreenful", BM_ColdScreenful, kWholeScreenful)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
        benchmark::RegisterBenchmark("ColdScreenful/InViewerWindow", BM_ColdScreenful, kWindowScreenful)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
        benchmark::RegisterBenchmark("LeftFolderMemory", BM_LeftFolderMemory)->Iterations(3)->Unit(benchmark::kSecond);
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%-12s %7s %14s %14s %14s %14s %9s %9s\n", "set", "photos", "ours/s cpu", "ours/s wall", "vips/s cpu",
                "vips/s wall", "ratio cpu", "ratio wall");
    for (const auto& [name, f] : g_figures)
        std::printf("%-12s %7d %14.1f %14.1f %14.1f %14.1f %9.2f %9.2f\n", name.c_str(), f.photos, f.oursCpu, f.oursWall,
                    f.vipsCpu, f.vipsWall, f.vipsCpu > 0 ? f.oursCpu / f.vipsCpu : 0, f.vipsWall > 0 ? f.oursWall / f.vipsWall : 0);
    DestroyProgressWindows();
    dataModule.reset();
    return 0;
}
