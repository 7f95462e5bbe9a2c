#include "imaging/ImageFileWrite.h"

#include "core/SafeWrite.h"

#include <QFile>
#include <QFileInfo>
#include <unistd.h>

bool WriteImageBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    // The write replaces the file by renaming, which the file's own
    // permissions do not prevent; a file without write permission counts as
    // read-only whoever runs the program (root included).
    const QFileInfo info(path);
    if (info.exists()
        && (!(info.permissions() & QFileDevice::WriteOwner)
            || ::access(QFile::encodeName(path).constData(), W_OK) != 0)) {
        if (error)
            *error = QStringLiteral("Read-only file");
        return false;
    }
    const WriteResult result = WriteFileSafely(path, bytes, true);
    if (!result.ok && error)
        *error = result.error;
    return result.ok;
}
