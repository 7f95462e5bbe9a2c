// Browsing a big folder in the viewer window: 10,000 photos and 100
// sub-folders listed, sized, dated and sorted (FillFileList), going there from
// another folder (GoToFolder, list view), and the same folder as tiles; and
// 10,000 real photos as tiles with their thumbnails cached, up to the first
// screenful drawn, alone and as part of going to the folder.
#include "ViewerBenchWindow.h"
#include "imaging/JpegEncoder.h"
#include "thumbnails/ThumbnailGrid.h"
#include "thumbnails/tbi_thumb.h"
#include "viewer/FileListWidget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

constexpr int kPhotos = 10'000;
constexpr int kFolders = 100;

QString BigFolder()
{
    static const QString folder = [] {
        const QString path = bench_viewer::Home().path() + QStringLiteral("/grande/");
        QDir().mkpath(path);
        for (int i = 0; i < kPhotos; ++i) {
            QFile file(path + QStringLiteral("foto_%1.jpg").arg(i, 5, 10, QLatin1Char('0')));
            file.open(QIODevice::WriteOnly);
            file.write(QByteArray(1500 + i % 4000, 'x'));
        }
        for (int i = 0; i < kFolders; ++i)
            QDir().mkpath(path + QStringLiteral("pasta_%1").arg(i));
        ::sync(); // written out now, not while a benchmark runs
        return path;
    }();
    return folder;
}

// 10,000 copies of a small real photo, no sub-folders: the first screenful of
// tiles are photos.
QString PhotoFolder()
{
    static const QString folder = [] {
        const QString path = bench_viewer::Home().path() + QStringLiteral("/fotos/");
        QDir().mkpath(path);
        Bitmap24 picture(320, 240);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                std::fill_n(picture.row(y) + x * 3, 3, uint8_t((x * 7 + y * 3) & 0xFF));
        QByteArray bytes;
        JpegEncoder().encode(picture, bytes);
        for (int i = 0; i < kPhotos; ++i) {
            QFile file(path + QStringLiteral("foto_%1.jpg").arg(i, 5, 10, QLatin1Char('0')));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
        }
        ::sync(); // written out now, not while a benchmark runs
        return path;
    }();
    return folder;
}

TfrmPhotoView& ListWindow()
{
    TfrmPhotoView& window = bench_viewer::Window();
    // The start-up applies the stored view mode once the window has its size.
    QApplication::processEvents();
    window.ShowFilesPage();
    window.SetViewMode(0);
    QApplication::processEvents();
    return window;
}

void BM_FillFileList(benchmark::State& state)
{
    TfrmPhotoView& window = ListWindow();
    const QString folder = BigFolder();
    for (auto _ : state)
        window.FillFileList(folder);
    state.counters["rows"] = window.gridFiles->topLevelItemCount();
}
BENCHMARK(BM_FillFileList)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_GoToBigFolder(benchmark::State& state)
{
    TfrmPhotoView& window = ListWindow();
    const QString folder = BigFolder();
    const QString other = bench_viewer::Home().path() + QStringLiteral("/");
    for (auto _ : state) {
        window.GoToFolder(folder);
        state.PauseTiming();
        window.GoToFolder(other);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = window.gridFiles->topLevelItemCount();
}
BENCHMARK(BM_GoToBigFolder)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The same folder as tiles: 10,100 tiles made, placed and captioned (their
// pictures paint later, when shown).
void BM_BuildThumbnails(benchmark::State& state)
{
    TfrmPhotoView& window = ListWindow();
    window.GoToFolder(BigFolder());
    for (auto _ : state) {
        window.SetViewMode(1);
        state.PauseTiming();
        window.SetViewMode(0);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildThumbnails)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(1);

// The photo folder's tiles built again with a warm cache, as going to the
// folder does in thumbnails mode: the former tiles freed, every tile made,
// placed and captioned, and the first screenful drawn from the cache; from
// then on the grid scrolls. (The hidden file list, which a folder change
// also fills, is BM_FillFileList.)
void BM_WarmThumbnailsFirstScreen(benchmark::State& state)
{
    TfrmPhotoView& window = ListWindow();
    window.SetViewMode(1);
    window.CurrentFolder = PhotoFolder();
    window.scroll->RebuildThumbnails();
    // The cache warmed: the tiles a screen can show made once.
    for (int i = 0; i < 300 && i < window.scroll->Tiles.size(); ++i)
        window.scroll->Tiles.at(i)->Paint();
    for (auto _ : state) {
        // The folder tree may still move the viewer's folder meanwhile.
        window.CurrentFolder = PhotoFolder();
        window.scroll->RebuildThumbnails();
        window.scroll->viewport()->grab();
        if (window.scroll->Tiles.size() != kPhotos) {
            state.SkipWithError("the tiles of another folder were built");
            break;
        }
    }
    state.counters["tiles"] = window.scroll->Tiles.size();
    window.SetViewMode(0);
}
BENCHMARK(BM_WarmThumbnailsFirstScreen)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(3);

// Going to the photo folder in thumbnails mode, as the user does, with a
// warm cache: the folder listed (the hidden file list too), its tiles made,
// placed and captioned, and the first screenful drawn.
void BM_GoToPhotoFolderAsTiles(benchmark::State& state)
{
    TfrmPhotoView& window = ListWindow();
    window.SetViewMode(1);
    const QString other = bench_viewer::Home().path() + QStringLiteral("/");
    window.GoToFolder(PhotoFolder());
    for (int i = 0; i < 300 && i < window.scroll->Tiles.size(); ++i)
        window.scroll->Tiles.at(i)->Paint();
    for (auto _ : state) {
        state.PauseTiming();
        window.GoToFolder(other);
        QApplication::processEvents();
        state.ResumeTiming();
        window.GoToFolder(PhotoFolder());
        window.scroll->viewport()->grab();
    }
    state.counters["tiles"] = window.scroll->Tiles.size();
    state.counters["rows"] = window.gridFiles->topLevelItemCount();
    window.SetViewMode(0);
}
BENCHMARK(BM_GoToPhotoFolderAsTiles)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench_viewer::RunBenchmarks(argc, argv);
}
