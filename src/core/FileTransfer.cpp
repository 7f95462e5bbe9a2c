#include "core/FileTransfer.h"
#include "core/SafeWrite.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool RenameNoReplace(const QString& from, const QString& to)
{
    if (from == to)
        return QFile::exists(from);
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    // The file system cannot refuse to replace in the rename itself: a hard
    // link fails when the target exists, and only then is the old name removed.
    if (::link(source.constData(), target.constData()) == 0) {
        if (::unlink(source.constData()) == 0)
            return true;
        ::unlink(target.constData());
        return false;
    }
    if (errno != EPERM && errno != EOPNOTSUPP)
        return false;
    // Neither (a file system without hard links): look before renaming.
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0 || errno != ENOENT)
        return false;
    return ::rename(source.constData(), target.constData()) == 0;
}

bool CopyFileSafely(const QString& source, const QString& target, QString* error)
{
    QFile in(source);
    QByteArray bytes;
    WriteResult result;
    if (!in.open(QIODevice::ReadOnly)) {
        result.error = in.errorString();
    } else {
        bytes = in.readAll();
        if (in.error() != QFileDevice::NoError)
            result.error = in.errorString();
        else
            result = WriteFileSafely(target, bytes, true);
    }
    if (!result.ok && error)
        *error = result.error;
    return result.ok;
}
