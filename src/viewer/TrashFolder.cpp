#include "viewer/TrashFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Device of a path, or of its nearest existing parent.
bool deviceOf(QString path, dev_t& device)
{
    for (;;) {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0) {
            device = st.st_dev;
            return true;
        }
        const QString parent = QFileInfo(path).path();
        if (parent == path || parent.isEmpty())
            return false;
        path = parent;
    }
}

// A trash folder with its "files" and "info" folders, made when missing
// (owner-only); empty when that is not possible or it is not a real folder.
QString prepareTrash(const QString& trash)
{
    for (const QString& sub : {QString(), QStringLiteral("/files"), QStringLiteral("/info")}) {
        const QString folder = trash + sub;
        const QFileInfo info(folder);
        if (info.isSymLink())
            return QString();
        if (!info.exists() && ::mkdir(QFile::encodeName(folder).constData(), 0700) != 0)
            return QString();
        if (!QFileInfo(folder).isDir())
            return QString();
    }
    return trash;
}

} // namespace

QString TrashFolderFor(const QString& path)
{
    dev_t source = 0;
    if (!deviceOf(QFileInfo(path).absolutePath(), source))
        return QString();
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    const QString homeTrash = dataHome + QStringLiteral("/Trash");
    dev_t home = 0;
    if (deviceOf(homeTrash, home) && home == source)
        return QDir().mkpath(dataHome) ? prepareTrash(homeTrash) : QString();
    // Another volume: its own trash at the top of the volume.
    const QString top = QStorageInfo(QFileInfo(path).absolutePath()).rootPath();
    if (top.isEmpty())
        return QString();
    const QString volumeTrash = QDir(top).filePath(QStringLiteral(".Trash-%1").arg(::getuid()));
    dev_t volume = 0;
    if (!deviceOf(volumeTrash, volume) || volume != source)
        return QString();
    return prepareTrash(volumeTrash);
}

bool MoveToTrash(const QString& path)
{
    const QFileInfo entry(path);
    if (!entry.exists() && !entry.isSymLink())
        return false;
    const QString absolute = entry.absoluteFilePath();
    const QString trash = TrashFolderFor(absolute);
    if (trash.isEmpty())
        return false;

    // A free name: the info record is created first and exclusively, so two
    // deletions never share a name.
    const QString base = entry.fileName();
    QFile info;
    QString name;
    for (int n = 0; n < 10000; ++n) {
        name = n == 0 ? base : QStringLiteral("%1.%2").arg(base).arg(n);
        if (QFileInfo::exists(trash + QStringLiteral("/files/") + name))
            continue;
        info.setFileName(trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
        if (info.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        name.clear();
    }
    if (name.isEmpty())
        return false;
    // The home trash records absolute paths, a volume's trash paths from its top.
    QString recorded = absolute;
    if (!trash.endsWith(QStringLiteral("/Trash"))) {
        const QString top = QFileInfo(trash).path();
        recorded = QDir(top).relativeFilePath(absolute);
    }
    const QByteArray record = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(recorded, "/")
        + "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).left(19).toLatin1() + "\n";
    const bool written = info.write(record) == record.size() && info.flush();
    info.close();
    const QString target = trash + QStringLiteral("/files/") + name;
    if (!written || ::rename(QFile::encodeName(absolute).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(info.fileName());
        return false;
    }
    return true;
}
