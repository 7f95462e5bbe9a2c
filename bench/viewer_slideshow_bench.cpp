// The slide show stepping through a folder of 24-megapixel photos: the time
// from "next" until the next photo is drawn in the slide show, beside the
// time libjpeg-turbo's djpeg needs to decode one of them in the same run.
//
// Between two steps the user looks at the photo: the benchmark lets the
// read-ahead finish there (outside the timing), as a person's pause would.
// BM_SlideShowNextNoReadAhead drops the read-ahead before each step, which
// is what stepping would cost without it.
//
// The photo: $PICTROVA_SAMPLE_PHOTOS/24mp/photo_24mp.jpg (scripts/sample-photos.sh),
// copied six times into a folder. The window shows with the shipped settings
// (full screen, auto zoom); run under Xvfb with QT_QPA_PLATFORM=xcb for a
// real screen size (the offscreen platform's screen is 800 x 600), from the
// build folder (ViewerBenchWindow finds the shipped settings from there).
#include "ViewerBenchWindow.h"
#include "core/ImageControl.h"
#include "imaging/PictureReadAhead.h"
#include "viewer/FileListWidget.h"
#include "viewer/SlideShowConnection.h"
#include "viewer/TfrSlideShow.h"
#include "viewer/TfrmSlideShow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPhotos = 6;

QString SamplePhoto()
{
    return qEnvironmentVariable("PICTROVA_SAMPLE_PHOTOS",
                                QDir::homePath() + QStringLiteral("/.cache/pictrova/sample-photos"))
        + QStringLiteral("/24mp/photo_24mp.jpg");
}

// The folder of photos, made once.
QString Folder()
{
    static const QString folder = [] {
        const QString f = bench_viewer::Home().path() + QStringLiteral("/slides/");
        QDir().mkpath(f);
        for (int i = 0; i < kPhotos; ++i)
            QFile::copy(SamplePhoto(), f + QStringLiteral("photo_%1.jpg").arg(i));
        return f;
    }();
    return folder;
}

// The slide show open on the folder's first photo, the read-ahead done.
TfrmSlideShow& SlideShowAtFirstPhoto()
{
    static QPointer<TfrmSlideShow> show;
    TfrmPhotoView& viewer = bench_viewer::Window();
    if (!viewer.Hooks.slideShow) {
        ConnectSlideShow(viewer);
        viewer.GoToFolder(Folder());
        QApplication::processEvents();
    }
    const QString first = QStringLiteral("photo_0.jpg");
    const auto rows = viewer.gridFiles->findItems(first, Qt::MatchExactly);
    if (!rows.isEmpty())
        viewer.gridFiles->setCurrentItem(rows.first());
    viewer.OpenImageFile(viewer.CurrentFolder + first, false);
    if (!show) {
        viewer.Hooks.slideShow(viewer.TreeFolder(), viewer.CurrentImage);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TfrmSlideShow*>(w))
                show = found;
    } else {
        show->ShowCurrentImage();
    }
    QApplication::processEvents();
    show->ReadAhead().WaitForDecodes();
    return *show;
}

bool SamplesPresent(benchmark::State& state)
{
    if (QFileInfo::exists(SamplePhoto()))
        return true;
    state.SkipWithError("no 24 MP photo (run scripts/sample-photos.sh)");
    return false;
}

void BM_Djpeg24mp(benchmark::State& state)
{
    if (SamplesPresent(state))
        bench_viewer::TimeDjpeg(state, SamplePhoto());
}
BENCHMARK(BM_Djpeg24mp)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(3);

void StepAndDraw(benchmark::State& state, bool readAhead)
{
    if (!SamplesPresent(state))
        return;
    TfrmSlideShow* show = &SlideShowAtFirstPhoto();
    int position = 0;
    int taken = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (position == kPhotos - 1) {
            show = &SlideShowAtFirstPhoto();
            position = 0;
        }
        show->ReadAhead().WaitForDecodes();
        if (!readAhead)
            show->ReadAhead().Start(QString());
        const int started = show->ReadAhead().DecodesStarted();
        state.ResumeTiming();

        show->btnNextClick();
        show->frSlideShow->imgPreview->repaint();

        state.PauseTiming();
        ++position;
        // A decode started by this step is the one after it (read ahead).
        taken += show->ReadAhead().DecodesStarted() - started;
        state.ResumeTiming();
    }
    state.counters["shownWidth"] = show->frSlideShow->imgPreview->Picture().width();
    state.counters["screenWidth"] = show->width();
    state.counters["readAheads"] = taken;
}

void BM_SlideShowNext(benchmark::State& state)
{
    StepAndDraw(state, true);
}
BENCHMARK(BM_SlideShowNext)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(3);

void BM_SlideShowNextNoReadAhead(benchmark::State& state)
{
    StepAndDraw(state, false);
}
BENCHMARK(BM_SlideShowNextNoReadAhead)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(3);

} // namespace

int main(int argc, char** argv)
{
    return bench_viewer::RunBenchmarks(argc, argv);
}
