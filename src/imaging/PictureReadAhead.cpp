#include "imaging/PictureReadAhead.h"

#include "core/FileHelpers.h"
#include "imaging/TImageFunctions.h"

#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

// Every live read-ahead, newest last: the newest is the active one, and
// when it goes the one before it is active again, in whatever order they go.
std::vector<PictureReadAhead*>& LiveReadAheads()
{
    static std::vector<PictureReadAhead*> live;
    return live;
}

PictureReadAhead* Active()
{
    return LiveReadAheads().empty() ? nullptr : LiveReadAheads().back();
}

// Two threads of our own: an abandoned decode still running never holds up
// the one wanted now, and no other user of Qt's global pool waits on ours.
QThreadPool& DecodePool()
{
    struct Pool : QThreadPool {
        Pool() { setMaxThreadCount(2); }
    };
    static Pool pool;
    return pool;
}

bool Worthwhile(const QString& path)
{
    const QString ext = UpperExtension(path);
    return IsJpegExtension(ext) || ext == QLatin1String(".BMP") || IsCameraOrWebFormat(ext);
}

} // namespace

struct PictureReadAhead::Entry {
    QString path;
    FileVersion stamp;
    std::atomic<bool> abandoned{false};
    std::function<void()> finishedHandler; // called on the decoding thread

    std::mutex mutex;
    std::condition_variable done;
    bool finished = false; // under mutex
    bool ok = false;       // under mutex
    Picture picture;       // under mutex

    bool Finished()
    {
        std::lock_guard lock(mutex);
        return finished;
    }
    void Wait()
    {
        std::unique_lock lock(mutex);
        done.wait(lock, [this] { return finished; });
    }
    void Decode()
    {
        Picture decoded;
        const bool decodedOk = !abandoned.load() && TImageFunctions::DecodeImageFile(decoded, path, &abandoned);
        {
            std::lock_guard lock(mutex);
            picture = std::move(decoded);
            ok = decodedOk;
            finished = true;
            done.notify_all();
        }
        if (finishedHandler && !abandoned.load())
            finishedHandler();
    }
};

PictureReadAhead::PictureReadAhead(bool consultedByLoaders)
{
    if (consultedByLoaders)
        LiveReadAheads().push_back(this);
}

PictureReadAhead::~PictureReadAhead()
{
    Start(QString());
    for (const auto& entry : m_abandoned)
        entry->abandoned = true;
    std::erase(LiveReadAheads(), this);
}

void PictureReadAhead::Start(const QString& path, std::function<void()> finished)
{
    if (m_wanted && m_wanted->path == path)
        return;
    if (m_wanted && !m_wanted->Finished()) {
        m_wanted->abandoned = true;
        m_abandoned.push_back(m_wanted);
    }
    m_wanted.reset();
    std::erase_if(m_abandoned, [](const auto& entry) { return entry->Finished(); });
    if (path.isEmpty() || !Worthwhile(path))
        return;

    // A decode of this file still running is taken back rather than doubled.
    const auto running = std::find_if(m_abandoned.begin(), m_abandoned.end(),
                                      [&](const auto& entry) { return entry->path == path; });
    if (running != m_abandoned.end()) {
        m_wanted = *running;
        m_wanted->abandoned = false;
        m_abandoned.erase(running);
        return;
    }
    const FileVersion stamp = FileVersionOf(path);
    if (stamp.size < 0)
        return;
    auto entry = std::make_shared<Entry>();
    entry->path = path;
    entry->stamp = stamp;
    entry->finishedHandler = std::move(finished);
    m_wanted = entry;
    ++m_decodesStarted;
    DecodePool().start([entry] { entry->Decode(); });
}

bool PictureReadAhead::Has(const QString& path) const
{
    if (m_wanted && m_wanted->path == path)
        return true;
    return std::any_of(m_abandoned.begin(), m_abandoned.end(),
                       [&](const auto& entry) { return entry->path == path && !entry->Finished(); });
}

void PictureReadAhead::WaitForDecodes()
{
    if (m_wanted)
        m_wanted->Wait();
    for (const auto& entry : m_abandoned)
        entry->Wait();
}

bool PictureReadAhead::Take(const QString& path, Picture& target)
{
    if (path.isEmpty() || !Has(path))
        return false;
    // Named again (if abandoned), then waited for: the file is decoded once.
    Start(path);
    const std::shared_ptr<Entry> entry = std::move(m_wanted);
    if (!entry)
        return false;
    entry->Wait();
    std::lock_guard lock(entry->mutex);
    if (!entry->ok || entry->picture.isNull() || FileVersionOf(path) != entry->stamp)
        return false;
    target = std::move(entry->picture);
    return true;
}

bool PictureReadAhead::TakeFor(const QString& path, Picture& target)
{
    PictureReadAhead* active = Active();
    return active && active->Take(path, target);
}

bool PictureReadAhead::Holds(const QString& path)
{
    PictureReadAhead* active = Active();
    return active && active->Has(path);
}
