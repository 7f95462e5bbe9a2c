#include "core/SafeWrite.h"

#include <QSaveFile>
#include <unistd.h>

WriteResult WriteFileSafely(const QString& path, const QByteArray& bytes, bool durable)
{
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
