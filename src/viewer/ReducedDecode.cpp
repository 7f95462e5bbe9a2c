/*
 * Makes reduced JPEG copies for a fitted view, either directly or ahead of time in the background.
 * Prepare starts a job on a pool with one thread, and Take waits for its result and checks that it
 * still matches the file and the panel. The job is shared between the NeighbourPreview and the
 * pool's task, so dropping it on one side does not pull it from under the other.
 */
#include "viewer/ReducedDecode.h"

#include "core/FileHelpers.h"
#include "imaging/CLNegImage.h"
#include "imaging/ImageLimits.h"
#include "imaging/JpegDecoder.h"
#include "imaging/PictureMemory.h"
#include "viewer/DisplayScaling.h"

#include <QThreadPool>
#include <cmath>
#include <future>

bool IsEighthScaleOf(QSize reduced, QSize picture)
{
    // Both sides must match the same m, rounded up: a width of 1001 at m = 4 gives 501.
    for (int m = 1; m <= 8; ++m)
        if (reduced.width() == (picture.width() * m + 7) / 8 && reduced.height() == (picture.height() * m + 7) / 8)
            return !reduced.isEmpty();
    return false;
}

QSize FittedSize(QSize picture, QSize panel)
{
    const double scale = CLNegImage::BrushDisplayScale(panel, picture);
    return QSize(static_cast<int>(std::nearbyint(picture.width() * scale)),
                 static_cast<int>(std::nearbyint(picture.height() * scale)));
}

FittedPreview DecodeFittedPreview(const QString& path, QSize panel, const std::atomic<bool>* cancel)
{
    FittedPreview preview;
    if (panel.isEmpty())
        return preview;
    const WholeFile bytes = ReadWholeFile(path);
    const uint8_t* data = bytes.data.get();
    const std::size_t size = bytes.size;
    int width = 0, height = 0;
    // A picture the full decode refuses is not worth a reduced copy.
    if (bytes.isEmpty() || !ReadJpegSize(data, size, width, height) || !FitsDecodeLimit(width, height))
        return preview;
    const QSize fitted = FittedSize(QSize(width, height), panel);
    // Both sides must be at least twice the fitted size: 4000 wide passes for 1000 but not for
    // 2400.
    if (fitted.isEmpty() || width < 2 * fitted.width() || height < 2 * fitted.height())
        return preview;
    JpegDecodeOptions options;
    options.atLeastWidth = fitted.width();
    options.atLeastHeight = fitted.height();
    options.cancel = cancel;
    if (DecodeJpeg(data, size, preview.picture, options).ok
        && IsEighthScaleOf(QSize(preview.picture.width(), preview.picture.height()), QSize(width, height)))
        preview.fullSize = QSize(width, height);
    else
        preview.picture = Bitmap24();
    // fullSize is set just for a usable copy; otherwise the picture is emptied too.
    return preview;
}

namespace {

// One thread of its own: a preview never waits behind other work, and at
// most one is decoded at a time.
QThreadPool& PreviewPool()
{
    struct Pool : QThreadPool {
        Pool() { setMaxThreadCount(1); }
    };
    static Pool pool;
    return pool;
}

} // namespace

struct NeighbourPreview::Job {
    QString path;
    QSize panel;
    FileVersion stamp;
    std::atomic<bool> cancelled{false};
    std::promise<FittedPreview> decoded;
    // Initialised from decoded, which must therefore stay declared above it.
    std::future<FittedPreview> preview = decoded.get_future();

    void Run()
    {
        FittedPreview made;
        if (!cancelled.load())
            made = DecodeFittedPreview(path, panel, &cancelled);
        // The view's own scaling of the copy, done here while the user looks.
        const QSize shown = FittedSize(made.fullSize, panel);
        if (!made.isNull() && !cancelled.load() && !shown.isEmpty())
            made.fitted = ScaleForDisplay(made.picture, shown.width(), shown.height());
        // Set even after a cancel or a failed decode, because Take would otherwise wait forever.
        decoded.set_value(std::move(made));
    }
};

NeighbourPreview::~NeighbourPreview()
{
    // An empty path cancels the current job and starts none, without waiting for it.
    Prepare(QString(), QSize());
}

void NeighbourPreview::Prepare(const QString& path, QSize panel)
{
    if (m_job && m_job->path == path && m_job->panel == panel)
        return;
    // A decode nobody wants stops at its next row; its result is dropped.
    if (m_job)
        m_job->cancelled = true;
    m_job.reset();
    if (path.isEmpty() || panel.isEmpty())
        return;
    // Taken before the decode starts, so Take notices a file that changed during it.
    const FileVersion stamp = FileVersionOf(path);
    if (stamp.size < 0)
        return;
    auto job = std::make_shared<Job>();
    job->path = path;
    job->panel = panel;
    job->stamp = stamp;
    m_job = job;
    ++m_decodesStarted;
    PreviewPool().start([job] { job->Run(); });
}

FittedPreview NeighbourPreview::Take(const QString& path, QSize panel)
{
    // Moving empties m_job, so a prepared preview can be taken once.
    const std::shared_ptr<Job> job = std::move(m_job);
    if (!job)
        return {};
    if (job->path != path) {
        job->cancelled = true;
        return {};
    }
    // Blocks until the job has finished.
    FittedPreview preview = job->preview.get();
    // The window may have changed size since: a copy that still covers the
    // fitted view serves.
    const QSize fitted = FittedSize(preview.fullSize, panel);
    if (FileVersionOf(path) != job->stamp || fitted.isEmpty() || preview.picture.width() < fitted.width()
        || preview.picture.height() < fitted.height())
        return {};
    return preview;
}

QString NeighbourPreview::PreparedPath() const
{
    return m_job ? m_job->path : QString();
}
