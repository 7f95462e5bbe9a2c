// The crawler's walk against `find TREE -type f` over a generated tree of
// 100,000 files in 10,000 folders (half of them photos of 30,000 bytes,
// sparse), timed in the same run on a warm cache; prints the ratio.
//   crawler_walk_bench [--benchmark_...]   (PICTROVA_BENCH_TREE=<folder> reuses a tree)
#include "catalog/crawler/CLFileFind.h"
#include "catalog/crawler/FolderCounter.h"
#include "catalog/crawler/TfrmMain.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kTopFolders = 100;
constexpr int kSubFolders = 100; // per top folder: 10,000 leaf folders
constexpr int kPhotos = 5;       // per leaf folder
constexpr int kOthers = 5;       // per leaf folder: 100,000 files in all

QString g_tree;

void MakeTree(const QByteArray& root)
{
    ::mkdir(root.constData(), 0755);
    char path[512];
    for (int t = 0; t < kTopFolders; ++t) {
        std::snprintf(path, sizeof path, "%s/Ano%03d", root.constData(), t);
        ::mkdir(path, 0755);
        for (int s = 0; s < kSubFolders; ++s) {
            std::snprintf(path, sizeof path, "%s/Ano%03d/Evento%03d", root.constData(), t, s);
            ::mkdir(path, 0755);
            for (int f = 0; f < kPhotos + kOthers; ++f) {
                char file[600];
                if (f < kPhotos)
                    std::snprintf(file, sizeof file, "%s/IMG_%04d.jpg", path, f);
                else
                    std::snprintf(file, sizeof file, "%s/nota%d.txt", path, f);
                const int fd = ::open(file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (fd >= 0) {
                    if (f < kPhotos && ::ftruncate(fd, 30000) != 0)
                        std::perror("ftruncate");
                    ::close(fd);
                }
            }
        }
    }
}

// The walker with the crawler's per-file rule, without the window.
void BM_CrawlerWalk(benchmark::State& state)
{
    for (auto _ : state) {
        crawler::FolderCounter counter(3, 20, QStringLiteral(" JPG / JPEG; GIF; BMP; WMF"));
        crawler::CLFileFind finder;
        finder.Exclusions = QStringList{QStringLiteral(" /proc/"), QStringLiteral("/sys/"), QStringLiteral("temp"),
                                        QStringLiteral("Recycle")};
        qint64 files = 0;
        int folders = 0;
        finder.SetOnFile([&] {
            ++files;
            if (!counter.TypeAccepted(finder.CurrentName()))
                return;
            const QString folder = finder.CurrentFolder();
            if (!counter.Settled(folder) && counter.SizeAccepted(finder.CurrentSize()) && counter.Count(folder))
                ++folders;
        });
        finder.Find(g_tree);
        if (files != kTopFolders * kSubFolders * (kPhotos + kOthers) || folders != kTopFolders * kSubFolders)
            state.SkipWithError("walk missed files");
    }
}

// The whole walk of the window: per-file step, refresh, list lines and the
// list file written at the end.
void BM_CrawlerWindowWalk(benchmark::State& state)
{
    QTemporaryDir home;
    qputenv("PICTROVA_HOME", QFile::encodeName(home.path()));
    platform::ScriptedDialogs dialogs;
    for (auto _ : state) {
        crawler::TfrmMain window(true);
        window.Settings.MinCount = 3;
        window.Settings.MinSizeKB = 20;
        window.Settings.SearchFolder = g_tree;
        window.Settings.AcceptedTypes = QStringLiteral(" JPG / JPEG; GIF; BMP; WMF");
        window.Settings.Exclusions = QStringList{QStringLiteral(" temp"), QStringLiteral("Recycle")};
        window.RunWalk();
        if (window.FoldersFound != kTopFolders * kSubFolders)
            state.SkipWithError("walk missed folders");
    }
}

double ChildrenCpuMs()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// find in a process of its own; its processor time (user + system) is
// reported as the counter cpu_ms, comparable with the walks' CPU time.
void BM_FindTypeF(benchmark::State& state)
{
    const double cpuBefore = ChildrenCpuMs();
    for (auto _ : state) {
        QProcess find;
        find.setStandardOutputFile(QProcess::nullDevice());
        find.start(QStringLiteral("find"), {g_tree, QStringLiteral("-type"), QStringLiteral("f")});
        if (!find.waitForFinished(-1) || find.exitCode() != 0)
            state.SkipWithError("find failed");
    }
    state.counters["cpu_ms"] = benchmark::Counter(ChildrenCpuMs() - cpuBefore, benchmark::Counter::kAvgIterations);
}

// Console output plus the median real and processor times of each
// benchmark, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    std::map<std::string, double> realMs, cpuMs;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.aggregate_name != "median")
                continue;
            const std::string name = run.run_name.function_name;
            realMs[name] = run.GetAdjustedRealTime();
            const auto counter = run.counters.find("cpu_ms");
            cpuMs[name] = counter != run.counters.end() ? double(counter->second) : run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir scratch;
    g_tree = qEnvironmentVariable("PICTROVA_BENCH_TREE");
    if (g_tree.isEmpty()) {
        g_tree = scratch.path() + QStringLiteral("/arvore");
        std::fprintf(stderr, "building %d files in %d folders under %s ...\n",
                     kTopFolders * kSubFolders * (kPhotos + kOthers), kTopFolders * kSubFolders + kTopFolders,
                     qPrintable(g_tree));
        MakeTree(QFile::encodeName(g_tree));
    }
    // Warm the cache for both.
    QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("find \"$0\" -type f > /dev/null"), g_tree});

    for (auto* b : {benchmark::RegisterBenchmark("CrawlerWalk", BM_CrawlerWalk),
                    benchmark::RegisterBenchmark("CrawlerWindowWalk", BM_CrawlerWindowWalk),
                    benchmark::RegisterBenchmark("FindTypeF", BM_FindTypeF)})
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Real time suffers from other load on the machine; processor time
    // (user + system) compares the work done.
    for (const char* name : {"CrawlerWalk", "CrawlerWindowWalk"}) {
        if (!reporter.realMs.count(name) || !reporter.realMs.count("FindTypeF"))
            continue;
        std::printf("%s / find -type f: real %.2fx (%.1f vs %.1f ms), cpu %.2fx (%.1f vs %.1f ms), medians\n", name,
                    reporter.realMs[name] / reporter.realMs["FindTypeF"], reporter.realMs[name],
                    reporter.realMs["FindTypeF"], reporter.cpuMs[name] / reporter.cpuMs["FindTypeF"],
                    reporter.cpuMs[name], reporter.cpuMs["FindTypeF"]);
    }
    return 0;
}
