// The cost of EXIF orientation on thumbnails, in one run: the tiles of a
// folder of camera JPEGs (decode at the tile's scale, fit) as the files are,
// the same photos with an EXIF segment saying orientation 1, and with one
// saying orientation 6 (each tile turned a quarter). Whole-process CPU time
// and wall time per set are reported as counters; pin the run to one core
// (taskset -c 0). The orientation read alone is timed over the same files.
//
// Usage: orientation_bench --folder FOLDER [benchmark options]
//   FOLDER: camera JPEGs (the photo corpus's grain40/, say); the first 40 are used.
//   Add --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true.
#include "imaging/JpegMetadata.h"
#include "thumbnails/TileRender.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <vector>
#include <sys/resource.h>

namespace {

constexpr int kPhotos = 40;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A little-endian EXIF segment holding only the orientation.
QByteArray exifSegment(int orientation)
{
    static const unsigned char tiff[] = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0,
                                         0x12, 1, 3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QByteArray payload(reinterpret_cast<const char*>(tiff), sizeof tiff);
    payload[6 + 8 + 2 + 8] = char(orientation);
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char((payload.size() + 2) >> 8)).append(char((payload.size() + 2) & 0xFF)).append(payload);
    return segment;
}

// The photos of the folder as they are (orientation 0) or with an EXIF
// orientation segment right after the start of the file.
QStringList makeSet(const QString& source, const QString& target, int orientation)
{
    QDir().mkpath(target);
    QStringList paths;
    const QStringList names = QDir(source).entryList({QStringLiteral("*.jpg"), QStringLiteral("*.JPG")}, QDir::Files, QDir::Name);
    for (const QString& name : names.mid(0, kPhotos)) {
        QFile in(source + QLatin1Char('/') + name);
        in.open(QIODevice::ReadOnly);
        QByteArray bytes = in.readAll();
        if (orientation > 0)
            bytes = bytes.left(2) + exifSegment(orientation) + bytes.mid(2);
        const QString path = target + QLatin1Char('/') + name;
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        paths << path;
    }
    return paths;
}

void BM_Tiles(benchmark::State& state, const QStringList* paths)
{
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double cpuStart = cpuSeconds();
        QElapsedTimer timer;
        timer.start();
        for (const QString& path : *paths)
            benchmark::DoNotOptimize(ProduceTilePicture(path, 1));
        wall += timer.nsecsElapsed() / 1e9;
        cpu += cpuSeconds() - cpuStart;
    }
    const double runs = double(state.iterations());
    state.counters["photos"] = double(paths->size());
    state.counters["cpu_s_per_folder"] = cpu / runs;
    state.counters["wall_s_per_folder"] = wall / runs;
}

// The orientation read alone (header walk and libexif) over the photos held
// in memory: what every decode of a JPEG now pays first.
void BM_ReadOrientation(benchmark::State& state, const QStringList* paths)
{
    std::vector<QByteArray> files;
    for (const QString& path : *paths) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.push_back(file.readAll());
    }
    for (auto _ : state)
        for (const QByteArray& bytes : files)
            benchmark::DoNotOptimize(
                ReadJpegOrientation(reinterpret_cast<const uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
    state.counters["photos"] = double(files.size());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString folder;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--folder") == 0)
            folder = QString::fromLocal8Bit(argv[i + 1]);
    if (folder.isEmpty()) {
        std::fprintf(stderr, "usage: orientation_bench --folder FOLDER [benchmark options]\n");
        return 1;
    }
    QTemporaryDir work;
    static QStringList plain, upright, turned;
    plain = makeSet(folder, work.path() + QStringLiteral("/plain"), 0);
    upright = makeSet(folder, work.path() + QStringLiteral("/orientation1"), 1);
    turned = makeSet(folder, work.path() + QStringLiteral("/orientation6"), 6);
    // Run with --benchmark_repetitions=N --benchmark_enable_random_interleaving=true
    // so that the three sets share the machine's state alike.
    benchmark::RegisterBenchmark("tiles/as_is", BM_Tiles, &plain)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("tiles/orientation_1", BM_Tiles, &upright)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("tiles/orientation_6", BM_Tiles, &turned)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("read_orientation/as_is", BM_ReadOrientation, &plain)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("read_orientation/orientation_6", BM_ReadOrientation, &turned)->Unit(benchmark::kMicrosecond);
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--folder") == 0) {
            ++i;
            continue;
        }
        rest.push_back(argv[i]);
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
