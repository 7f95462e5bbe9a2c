#include "core/SafeWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <unistd.h>

namespace {

// The file already holds exactly these bytes (read only when the size agrees).
bool holdsAlready(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != bytes.size())
        return false;
    QFile current(path);
    return current.open(QIODevice::ReadOnly) && current.readAll() == bytes;
}

} // namespace

WriteResult WriteFileSafely(const QString& path, const QByteArray& bytes, bool durable)
{
    // Settings, lists and indexes are often saved unchanged: a rewrite would
    // cost a sync to disk for nothing.
    if (holdsAlready(path, bytes))
        return {true, {}};
    QSaveFile file(path);
    // Without this Qt writes in place when the folder does not allow a
    // temporary file, which could leave a half-written target.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return {false, why};
    }
    if (durable && ::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return {false, QStringLiteral("fsync failed")};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {true, {}};
}
