#pragma once
// The thumbnail cache: small JPEG files in the folder "cache" of the data
// folder and the index "cache/cache.txt" that lists them, oldest first. One
// instance for the whole run, owned by the facade. The index lives in memory
// and reaches the disk only through SaveIndex. User-interface thread only.
#include "core/CLFileFind.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>

class CLCache {
public:
    // Loads the index file; a missing or unreadable file leaves it empty.
    CLCache();

    // AppFolder() + "cache/" and AppFolder() + "cache/cache.txt".
    static QString CacheFolder();
    static QString IndexFilePath();

    // Appends the full path of a cache file unless the index holds it already
    // (case ignored).
    void Register(const QString& path);
    bool IsIndexed(const QString& path) const;
    const QStringList& Index() const { return m_index; }

    // Writes the index, one full path per line, CR LF; failures are ignored.
    void SaveIndex();
    // Size of every file below the cache folder (the index included), in
    // kilobytes (bytes div 1024); Total keeps the bytes.
    int64_t CacheSizeKB();
    // Brings the folder under the setting "cache_size" (megabytes): deletes
    // about (limit div 5 + excess) div 5 of the oldest indexed files, never the
    // last index entry, then every file the index does not list. Reports on
    // the progress window; "&Parar" stops it and the index is saved. A
    // "cache_size" that is not an integer throws AppError after the progress
    // window is closed and the index saved.
    void TrimCache();
    // Deletes every file of the cache folder that the index does not list
    // (the index file itself excepted), on the progress window.
    void CheckIntegrity();

    int64_t Total = 0;

private:
    void RemoveAt(int i);
    static QString Key(const QString& path) { return path.toCaseFolded(); }

    QStringList m_index;
    QSet<QString> m_keys; // case-folded copies of m_index, for lookups
    CLFileFind m_walker;
};
