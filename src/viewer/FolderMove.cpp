/*
 * Moves a folder into another one, by a rename within one file system and by copy, flush and
 * delete between two. MoveFolderInto first asks CheckFolderMove, then compares device numbers to
 * choose the way. On the copy way TreeCopier rebuilds the tree, and the original is removed only
 * after the copy has succeeded and been flushed. Paths are cleaned before they are compared or
 * joined, so a trailing slash makes no difference. IsSameOrInsideFolder and MovedPath work on the
 * text alone and do not look at the disk.
 */
#include "viewer/FolderMove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The path without a trailing "/" (the root stays "/").
QString cleanFolder(const QString& path)
{
    // An empty path has to stay empty, because the fallback below would turn it into the root.
    if (path.isEmpty())
        return QString();
    const QString p = QDir::cleanPath(path);
    return p.isEmpty() ? QStringLiteral("/") : p;
}

QString parentOf(const QString& cleanPath)
{
    const qsizetype slash = cleanPath.lastIndexOf(QLatin1Char('/'));
    // A slash at position 0, as in "/a", means that the parent is the root itself.
    return slash <= 0 ? QStringLiteral("/") : cleanPath.left(slash);
}

QString lastName(const QString& cleanPath)
{
    return cleanPath.mid(cleanPath.lastIndexOf(QLatin1Char('/')) + 1);
}

// Describes a link itself, where statPath describes what the link points to.
bool lstatPath(const QString& path, struct stat& st)
{
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool statPath(const QString& path, struct stat& st)
{
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

// Folder modes and times applied once everything below them is written
// (a read-only source folder must stay writable while its copy is filled).
struct FolderAttributes {
    QByteArray path;
    mode_t mode;
    // Access time first, then modification time, the order utimensat expects.
    struct timespec times[2];
};

// Copies one tree by recursion and stops at the first entry that fails. After a successful copy()
// the caller must call finish(), since until then the new folders keep their temporary mode and
// times.
class TreeCopier {
public:
    explicit TreeCopier(dev_t device) : m_device(device) {}

    bool copy(const QString& source, const QString& destination)
    {
        struct stat st {};
        if (!lstatPath(source, st))
            return false;
        bool ok = false;
        if (S_ISLNK(st.st_mode))
            ok = copyLink(source, QFile::encodeName(destination));
        else if (S_ISREG(st.st_mode))
            ok = copyFile(source, destination, st);
        else if (S_ISDIR(st.st_mode))
            ok = copyFolder(source, destination, st);
        // else: pipes, sockets and devices are not copied.
        return ok;
    }

    // Whether the destination's top entry was made by this copy (it is made
    // first, so it exists whenever anything else was made).
    bool createdTop() const { return m_createdTop; }

    // Applies the folder modes and times, deepest folders first.
    void finish()
    {
        // A folder is recorded before its subfolders, so going backwards reaches the deepest
        // first. The other way round, a parent restored to a mode without search permission would
        // block the paths below it.
        for (qsizetype i = m_folders.size() - 1; i >= 0; --i) {
            const FolderAttributes& f = m_folders.at(i);
            ::chmod(f.path.constData(), f.mode);
            ::utimensat(AT_FDCWD, f.path.constData(), f.times, 0);
        }
    }

private:
    bool copyLink(const QString& source, const QByteArray& to)
    {
        QByteArray target(4096, '\0');
        const ssize_t n = ::readlink(QFile::encodeName(source).constData(), target.data(), size_t(target.size()));
        // readlink cuts a long target short without an error, so a completely filled buffer is
        // treated as a failure rather than making a wrong link.
        if (n < 0 || n >= target.size())
            return false;
        target.truncate(n);
        if (::symlink(target.constData(), to.constData()) != 0)
            return false;
        m_createdTop = true;
        return true;
    }

    bool copyFile(const QString& source, const QString& destination, const struct stat& st)
    {
        if (!QFile::copy(source, destination))
            return false;
        m_createdTop = true;
        // The new file would otherwise carry the time of the copy.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::utimensat(AT_FDCWD, QFile::encodeName(destination).constData(), times, 0);
        return true;
    }

    bool copyFolder(const QString& source, const QString& destination, const struct stat& st)
    {
        // Another file system mounted below the folder, or a folder seen
        // twice (bind mounts), is not copied: the move fails instead.
        if (st.st_dev != m_device)
            return false;
        const QPair<quint64, quint64> id(quint64(st.st_dev), quint64(st.st_ino));
        // Device and inode together identify a folder whatever path led to it.
        if (m_seen.contains(id))
            return false;
        m_seen.insert(id);

        const QByteArray to = QFile::encodeName(destination);
        // mkdir fails on an existing name, so the copy is never merged into a folder already
        // there. The owner gets full access for now, whatever the source's mode.
        if (::mkdir(to.constData(), S_IRWXU) != 0)
            return false;
        m_createdTop = true;
        // The mask drops the file type and keeps the permission and special bits: 040755 becomes
        // 0755. The times were read before the folder's entries are, so reading them does not
        // alter what is restored.
        m_folders.append({to, mode_t(st.st_mode & 07777), {st.st_atim, st.st_mtim}});

        QStringList names;
        if (!readNames(source, names))
            return false;
        // One failed entry fails the whole folder, which keeps the original from being deleted
        // after an incomplete copy.
        for (const QString& name : names)
            if (!copy(source + QLatin1Char('/') + name, destination + QLatin1Char('/') + name))
                return false;
        return true;
    }

    // Every entry of a folder; false when the folder cannot be read entirely.
    static bool readNames(const QString& folder, QStringList& names)
    {
        DIR* dir = ::opendir(QFile::encodeName(folder).constData());
        if (!dir)
            return false;
        // readdir returns null both at the end and on an error, and only errno tells them apart.
        // It is cleared again after each entry because the loop body may change it.
        errno = 0;
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names << QFile::decodeName(name);
            errno = 0;
        }
        const bool ok = errno == 0;
        ::closedir(dir);
        return ok;
    }

    dev_t m_device;
    bool m_createdTop = false;
    QSet<QPair<quint64, quint64>> m_seen;
    QList<FolderAttributes> m_folders;
};

// Flushes the file system that holds path to disk.
bool flushFileSystem(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // syncfs works on the whole file system behind the descriptor, so one open folder is enough to
    // cover the new tree.
    const bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
}

// Removes path: a link itself (never what it points to), or a folder tree.
bool removeEntry(const QString& path)
{
    struct stat st {};
    if (!lstatPath(path, st))
        return false;
    // lstat reports a link to a folder as a link, so it is unlinked here and never descended into.
    if (!S_ISDIR(st.st_mode))
        return ::unlink(QFile::encodeName(path).constData()) == 0;
    return QDir(path).removeRecursively();
}

} // namespace

bool IsSameOrInsideFolder(const QString& path, const QString& folder)
{
    const QString p = cleanFolder(path);
    const QString f = cleanFolder(folder);
    if (p.isEmpty() || f.isEmpty())
        return false;
    if (p == f)
        return true;
    // The added slash keeps "/a/bc" from passing as inside "/a/b". The root already ends with one,
    // and "//" would match nothing.
    return p.startsWith(f == QLatin1String("/") ? f : f + QLatin1Char('/'));
}

QString MovedPath(const QString& path, const QString& from, const QString& to)
{
    if (!IsSameOrInsideFolder(path, from))
        return path;
    const QString p = cleanFolder(path);
    const QString f = cleanFolder(from);
    // Takes what follows the old folder and its slash. For path "/a/b/c/", from "/a/b" and to
    // "/x/b" the rest is "c", giving "/x/b/c", and the trailing slash is put back below.
    const QString rest = p == f ? QString() : p.mid(f == QLatin1String("/") ? 1 : f.size() + 1);
    QString moved = cleanFolder(to);
    if (!rest.isEmpty())
        moved += (moved == QLatin1String("/") ? QString() : QStringLiteral("/")) + rest;
    if (path.endsWith(QLatin1Char('/')) && !moved.endsWith(QLatin1Char('/')))
        moved += QLatin1Char('/');
    return moved;
}

QString FolderMoveDestination(const QString& source, const QString& targetFolder)
{
    const QString target = cleanFolder(targetFolder);
    // "/a/b" moved into "/c" gives "/c/b"; the root gets no second slash.
    return (target == QLatin1String("/") ? target : target + QLatin1Char('/')) + lastName(cleanFolder(source));
}

FolderMoveCheck CheckFolderMove(const QString& source, const QString& targetFolder)
{
    const QString src = cleanFolder(source);
    const QString target = cleanFolder(targetFolder);
    // The root has no parent to be moved out of.
    if (src.isEmpty() || target.isEmpty() || src == QLatin1String("/"))
        return FolderMoveCheck::Refused;
    const QFileInfo srcInfo(src);
    const QFileInfo targetInfo(target);
    if (!srcInfo.isDir() || !targetInfo.isDir())
        return FolderMoveCheck::Refused;
    // Onto itself, below itself or onto its own parent, also when reached
    // through a link.
    const QString srcReal = srcInfo.isSymLink() ? src : srcInfo.canonicalFilePath();
    const QString targetReal = targetInfo.canonicalFilePath();
    if (IsSameOrInsideFolder(target, src) || IsSameOrInsideFolder(targetReal, srcReal) || parentOf(src) == target
        || QFileInfo(parentOf(src)).canonicalFilePath() == targetReal)
        return FolderMoveCheck::Refused;
    // A dangling link at the destination also counts as a collision, though exists() is false for
    // it.
    const QFileInfo destination(FolderMoveDestination(src, target));
    if (destination.exists() || destination.isSymLink())
        return FolderMoveCheck::Collision;
    return FolderMoveCheck::Ok;
}

FolderMoveResult MoveFolderInto(const QString& source, const QString& targetFolder)
{
    switch (CheckFolderMove(source, targetFolder)) {
    case FolderMoveCheck::Refused: return FolderMoveResult::Refused;
    case FolderMoveCheck::Collision: return FolderMoveResult::Collision;
    case FolderMoveCheck::Ok: break;
    }
    const QString src = cleanFolder(source);
    const QString destination = FolderMoveDestination(src, targetFolder);
    struct stat srcStat {};
    struct stat targetStat {};
    // The source is not followed, since a link lives on the file system that holds it; the target
    // is followed, since the entry will land where it leads.
    if (!lstatPath(src, srcStat) || !statPath(cleanFolder(targetFolder), targetStat))
        return FolderMoveResult::Failed;
    // Qt renames without replacing an entry that appeared meanwhile.
    if (srcStat.st_dev == targetStat.st_dev)
        return QDir().rename(src, destination) ? FolderMoveResult::Moved : FolderMoveResult::Failed;
    // A rename cannot cross file systems, so the contents have to be copied.
    return CopyFolderThenRemove(src, destination);
}

bool CopyFolderTree(const QString& source, const QString& destination)
{
    const QString src = cleanFolder(source);
    const QString dst = cleanFolder(destination);
    struct stat st {};
    // Refuses a taken destination itself, so callers that have not run CheckFolderMove are covered
    // too.
    if (src.isEmpty() || dst.isEmpty() || !lstatPath(src, st) || QFileInfo::exists(dst) || QFileInfo(dst).isSymLink())
        return false;
    // The source's own device is the only one the copier will enter.
    TreeCopier copier(st.st_dev);
    if (!copier.copy(src, dst)) {
        // Remove the partial copy, but only when this copy made its top entry.
        if (copier.createdTop())
            removeEntry(dst);
        return false;
    }
    copier.finish();
    return true;
}

FolderMoveResult CopyFolderThenRemove(const QString& source, const QString& destination)
{
    // Nothing has been removed from the source at this point, so a failed copy leaves it whole.
    if (!CopyFolderTree(source, destination))
        return FolderMoveResult::Failed;
    // The copy must be on disk before the original goes.
    if (!flushFileSystem(QFileInfo(cleanFolder(destination)).absolutePath()))
        return FolderMoveResult::OriginalKept;
    return removeEntry(cleanFolder(source)) ? FolderMoveResult::Moved : FolderMoveResult::OriginalKept;
}
