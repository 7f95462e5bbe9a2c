/*
 * Keeps an ordered index of cache files in memory and trims the folder on disk to match a size
 * limit. Paths enter through Register, which keeps the list and its case-folded key set in step.
 * TrimCache measures the folder, deletes from the front of the index, lets CheckIntegrity remove
 * unlisted files and then saves the index. Both loops pump events, so a stop request raised from
 * the progress window is seen between two files.
 */
#include "thumbnails/CLCache.h"

#include "batch/ProgressWindows.h"
#include "batch/TfrmProgress.h"
#include "core/ConfigStore.h"
#include "core/Conversions.h"
#include "core/FileHelpers.h"
#include "core/SafeWrite.h"
#include "core/TdtmPrincipal.h"
#include "core/TextCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

void requestStop()
{
    if (TdtmPrincipal* dm = dtmPrincipal())
        dm->RequestStop();
}

bool stopRequested()
{
    TdtmPrincipal* dm = dtmPrincipal();
    return dm && dm->StopRequested;
}

void clearStop()
{
    if (TdtmPrincipal* dm = dtmPrincipal())
        dm->StopRequested = false;
}

// Index entries come from a text file: only a file inside the cache folder is
// ever deleted through one.
bool deleteCacheFile(const QString& path)
{
    // Canonical paths resolve links and ".." before the comparison, and are empty when the folder
    // does not exist. The added "/" keeps a sibling such as "cache2" from passing as part of
    // "cache".
    const QString folder = QFileInfo(CLCache::CacheFolder()).canonicalFilePath();
    const QString parent = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    if (folder.isEmpty() || parent.isEmpty() || (parent != folder && !parent.startsWith(folder + QLatin1Char('/'))))
        return false;
    return QFile::remove(path);
}

} // namespace

CLCache::CLCache()
{
    // Going through Register drops repeated lines and fills m_keys as well.
    for (const QString& line : ReadTextLines(IndexFilePath()))
        Register(line);
}

QString CLCache::CacheFolder()
{
    return AppFolder() + QStringLiteral("cache/");
}

QString CLCache::IndexFilePath()
{
    return CacheFolder() + QStringLiteral("cache.txt");
}

void CLCache::Register(const QString& path)
{
    const QString key = Key(path);
    if (m_keys.contains(key))
        return;
    m_keys.insert(key);
    m_index.append(path);
}

bool CLCache::IsIndexed(const QString& path) const
{
    return m_keys.contains(Key(path));
}

// The key must go first, since it is computed from the entry being removed.
void CLCache::RemoveAt(int i)
{
    m_keys.remove(Key(m_index.at(i)));
    m_index.removeAt(i);
}

void CLCache::SaveIndex()
{
    QString text;
    for (const QString& line : m_index)
        text += line + QStringLiteral("\r\n");
    ForceFolders(CacheFolder());
    WriteFileSafely(IndexFilePath(), text.toUtf8(), false);
}

int64_t CLCache::CacheSizeKB()
{
    Total = 0;
    // The walker calls this for each file it finds. The handler is taken off after the walk so
    // that it adds to Total only during this measurement.
    m_walker.SetOnFile([this] { Total += m_walker.CurrentSize.toLongLong(); });
    m_walker.Find(CacheFolder());
    m_walker.SetOnFile({});
    return Total / 1024;
}

void CLCache::TrimCache()
{
    TfrmProgress& progress = frmProgress();
    // Pending events are handled before the flag is cleared, so an earlier stop request does not
    // end this run.
    QCoreApplication::processEvents();
    clearStop();
    const QString caption = QStringLiteral("Ajustando a cache...");
    progress.StartProgress(1, caption);
    progress.SetStopHandler(requestStop);
    progress.StepProgress(1);
    try {
        const int64_t size = CacheSizeKB();
        // Megabytes become kilobytes, the unit of size; widening before the multiplication avoids
        // an int overflow.
        const int64_t limit = static_cast<int64_t>(StrToIntText(ReadSysConfig(QStringLiteral("cache_size")))) * 1024;
        if (limit < size) {
            // With a limit of 102400 and a size of 112400, this gives (20480 + 10000) / 5 = 6096
            // files. An excess of 4 over a limit of 0 gives 0, and then only the integrity check
            // runs.
            const int64_t count = std::abs((limit / 5 + (size - limit)) / 5);
            progress.StartProgress(static_cast<int>(qMin<int64_t>(count, INT_MAX)), caption);
            int i = 0;
            int64_t deleted = 0;
            while (deleted < count) {
                // The last entry of the index is never removed here.
                if (i >= m_index.size() - 1)
                    break;
                if (deleteCacheFile(m_index.at(i))) {
                    // The next entry moves into position i, so i advances only when a deletion
                    // fails and the entry stays.
                    RemoveAt(i);
                    ++deleted;
                } else {
                    ++i;
                }
                progress.StepProgress(1);
                QCoreApplication::processEvents();
                if (stopRequested()) {
                    clearStop();
                    progress.FinishProgress();
                    SaveIndex();
                    return;
                }
            }
            CheckIntegrity();
        }
    } catch (...) {
        progress.FinishProgress();
        SaveIndex();
        throw;
    }
    progress.FinishProgress();
    SaveIndex();
}

void CLCache::CheckIntegrity()
{
    TfrmProgress& progress = frmProgress();
    // Called for its walk, which leaves the file list in m_walker; the size itself is not used.
    CacheSizeKB();
    const QStringList files = m_walker.FileList.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    progress.StartProgress(files.size(), QStringLiteral("Verificando integridade da cache..."));
    for (const QString& file : files) {
        const QString path = file.trimmed();
        if (!IsIndexed(path) && !path.contains(QLatin1String("cache.txt")))
            deleteCacheFile(path);
        progress.StepProgress(1);
        QCoreApplication::processEvents();
        if (stopRequested()) {
            // The request is used up here, so TrimCache goes on to save the index normally.
            clearStop();
            progress.FinishProgress();
            return;
        }
    }
    progress.FinishProgress();
}
