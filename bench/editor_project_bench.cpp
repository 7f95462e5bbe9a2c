// Saving and opening a project of two 12-megapixel layers (a noisy photo
// with an opaque mask, a smooth one with a painted grey mask), beside
// writing and reading the same bitmap bytes as plain files in the same run.
// The save syncs its archive, so the plain writes sync their files too.
#include "editor/CLayerArea.h"
#include "editor/EditorProject.h"
#include "imaging/WindowsBitmap.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Xorshift generator that keeps the top byte of each state. The same seed gives the same picture
// in every run; the seed must not be zero, because zero would stay zero and give a black picture.
Bitmap24 Noise(int width, int height, uint32_t seed)
{
    Bitmap24 b(width, height);
    uint32_t s = seed;
    for (int y = 0; y < height; ++y) {
        uint8_t* p = b.row(y);
        for (int x = 0; x < width * 3; ++x) {
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            p[x] = static_cast<uint8_t>(s >> 24);
        }
    }
    return b;
}

// Grey levels following x (and y for the colours), as a sky or a soft mask.
Bitmap24 Gradient(int width, int height, bool grey)
{
    Bitmap24 b(width, height);
    for (int y = 0; y < height; ++y) {
        uint8_t* p = b.row(y);
        for (int x = 0; x < width; ++x, p += 3) {
            // Integer division keeps the level between 0 and 254: at width 4000, x = 2000 gives
            // 127 and x = 3999 gives 254.
            p[0] = static_cast<uint8_t>(x * 255 / width);
            p[1] = grey ? p[0] : static_cast<uint8_t>(y * 255 / height);
            p[2] = grey ? p[0] : 128;
        }
    }
    return b;
}

// Members are initialised in declaration order, so folder has to stay before the two paths built
// from it. Being first, it is also destroyed last.
struct Fixture {
    QTemporaryDir folder;
    CLayerArea area{kWidth, kHeight};
    QString work = folder.path() + QStringLiteral("/lmbTemp/");
    QString project = folder.path() + QStringLiteral("/documento.lmb");
    std::vector<QByteArray> bitmaps; // the four files a save writes, encoded

    Fixture()
    {
        // Leaves just the two layers added below in the project; currentLayer is reset too, so it
        // can't point at a removed layer.
        area.layers.clear();
        area.currentLayer = nullptr;
        area.AddLayer(std::make_unique<CLayer>(Noise(kWidth, kHeight, 7), 0, 0));
        auto soft = std::make_unique<CLayer>(Gradient(kWidth, kHeight, false), 0, 0);
        soft->AdoptMask(Gradient(kWidth, kHeight, true));
        area.AddLayer(std::move(soft));
        for (const auto& layer : area.layers) {
            bitmaps.push_back(EncodeWindowsBitmap(layer->pixels.image()));
            bitmaps.push_back(EncodeWindowsBitmap(layer->pixels.mask()));
        }
        // An untimed first save, so that BM_OpenProject has a project to read even when
        // BM_SaveProject is filtered out.
        WriteProject(area, project, work);
    }

    // Size of the encoded bitmaps, not of the archive. All four benchmarks report throughput
    // against it, which makes their rates comparable.
    int64_t Bytes() const
    {
        int64_t total = 0;
        for (const QByteArray& b : bitmaps)
            total += b.size();
        return total;
    }
    QString PlainFile(std::size_t i) const { return folder.path() + QStringLiteral("/plain") + QString::number(i); }
};

// Built on the first call and then shared. Each benchmark calls it before its loop, which keeps
// the set-up out of the timings.
Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_SaveProject(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
        if (!WriteProject(f.area, f.project, f.work).ok)
            state.SkipWithError("save failed");
    state.SetBytesProcessed(state.iterations() * f.Bytes());
    state.counters["archive_MB"] = static_cast<double>(QFile(f.project).size()) / 1e6;
}

void BM_OpenProject(benchmark::State& state)
{
    Fixture& f = Shared();
    // Separate from the fixture's area, so opening leaves the layers that BM_SaveProject writes
    // untouched.
    CLayerArea opened;
    for (auto _ : state)
        if (!ReadProject(opened, f.project, f.work).isEmpty())
            state.SkipWithError("open failed");
    state.SetBytesProcessed(state.iterations() * f.Bytes());
}

void BM_PlainWriteSameBytes(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
        for (std::size_t i = 0; i < f.bitmaps.size(); ++i) {
            QFile file(f.PlainFile(i));
            // flush() must come before fsync(): it hands Qt's buffered bytes to the descriptor,
            // and fsync() syncs only what has arrived there.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(f.bitmaps[i]) != f.bitmaps[i].size() ||
                !file.flush() || ::fsync(file.handle()) != 0)
                state.SkipWithError("write failed");
        }
    state.SetBytesProcessed(state.iterations() * f.Bytes());
}

// Reads the files BM_PlainWriteSameBytes leaves in the shared folder, so that benchmark has to run
// first.
void BM_PlainReadSameBytes(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
        for (std::size_t i = 0; i < f.bitmaps.size(); ++i) {
            QFile file(f.PlainFile(i));
            if (!file.open(QIODevice::ReadOnly))
                state.SkipWithError("read failed");
            benchmark::DoNotOptimize(file.readAll());
        }
    state.SetBytesProcessed(state.iterations() * f.Bytes());
}

} // namespace

// Benchmarks run in registration order, so the plain write stays ahead of the plain read. Real
// time is used because waiting for the disk costs no processor time.
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
BENCHMARK(BM_PlainWriteSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
BENCHMARK(BM_PlainReadSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

BENCHMARK_MAIN();
