/*
 * Answers questions about paths, folders, mount points and file times from what stat() and the
 * mounted volumes report, keeping no state between calls. The date, size and stamp functions go
 * through statPath and turn a failure into a fixed value rather than an error. ForceFolders climbs
 * with ParentFolder to a folder that exists or can be made, then creates the rest on its way back.
 * DriveList filters the mounted volumes by type and by path before sorting them.
 */
#include "core/FileHelpers.h"

#include <QDateTime>
#include <QFile>
#include <QStorageInfo>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <sys/stat.h>

namespace {

// stat() of a path with one trailing "/" dropped (the root stays "/").
bool statPath(const QString& path, struct stat& st)
{
    QString p = path;
    if (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    if (p.isEmpty())
        return false;
    // stat() follows symbolic links, so a link to a folder counts as a folder and a dangling link
    // as missing.
    return ::stat(QFile::encodeName(p).constData(), &st) == 0;
}

bool isDirectory(const QString& path)
{
    struct stat st {};
    return statPath(path, st) && S_ISDIR(st.st_mode);
}

// Kernel, device, memory and packaged-software file systems: not places
// where a user keeps photos.
bool isPseudoFileSystem(const QByteArray& type)
{
    static const char* const kTypes[] = {
        "proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "ramfs", "cgroup", "cgroup2",
        "securityfs", "debugfs", "tracefs", "pstore", "bpf", "configfs", "fusectl",
        "mqueue", "hugetlbfs", "binfmt_misc", "autofs", "efivarfs", "rpc_pipefs",
        "nsfs", "squashfs", "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal"};
    // The whole type name must match: "fuse.portal" is left out, while another "fuse." type stays
    // listed.
    return std::any_of(std::begin(kTypes), std::end(kTypes),
                       [&](const char* t) { return type == t; });
}

bool isUnderSystemFolder(const QString& root)
{
    // The prefixes end with "/" and so does root: the mount point "/dev/" itself matches,
    // "/devices/" does not.
    for (const char* prefix : {"/proc/", "/sys/", "/dev/", "/run/", "/snap/"})
        if (root.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

} // namespace

QString ParentFolder(const QString& path)
{
    QString p = path;
    if (p.endsWith(QLatin1Char('/')))
        p.chop(1);
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    // For "/" nothing is left after the chop, so "/" itself is returned. ForceFolders relies on
    // this unchanged result to end its recursion.
    if (slash < 0)
        return path;
    return p.left(slash + 1);
}

bool ForceFolders(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(folder);
    // mkdir also fails when the name exists, so isDirectory tells an existing folder from a real
    // failure; a plain file of that name is still refused. The process umask narrows the 0777.
    if (::mkdir(name.constData(), 0777) == 0 || isDirectory(folder))
        return true;
    const QString parent = ParentFolder(folder);
    // With only "/a/" present, "/a/b/c/" fails above, the recursive call makes "/a/b/", and the
    // last line makes "c". A parent equal to the folder means there is nothing higher to create.
    if (parent == folder || !ForceFolders(parent))
        return false;
    return ::mkdir(name.constData(), 0777) == 0 || isDirectory(folder);
}

QString DriveList()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || isPseudoFileSystem(volume.fileSystemType()))
            continue;
        QString root = volume.rootPath();
        if (!root.endsWith(QLatin1Char('/')))
            root += QLatin1Char('/');
        // Files bind-mounted into containers (resolv.conf, hosts) are not folders.
        if (root != QLatin1String("/") && (isUnderSystemFolder(root) || !isDirectory(root)))
            continue;
        // One mount point can be reported more than once when volumes are mounted over each other;
        // it is listed once.
        if (!roots.contains(root))
            roots << root;
    }
    // "/" compared with itself must give false, because std::sort needs a strict ordering.
    std::sort(roots.begin(), roots.end(), [](const QString& a, const QString& b) {
        if (a == QLatin1String("/") || b == QLatin1String("/"))
            return a == QLatin1String("/") && b != QLatin1String("/");
        return a < b;
    });
    return roots.join(QStringLiteral("\r\n"));
}

QDate ZeroFileDay()
{
    return QDate(1899, 12, 30);
}

QDate FileDay(const QString& path)
{
    struct stat st {};
    if (!statPath(path, st))
        return ZeroFileDay();
    return QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec).date();
}

int64_t FileSizeOf(const QString& path)
{
    struct stat st {};
    // A folder has an st_size of its own, which is not the size of its contents, so it gives 0
    // here.
    if (!statPath(path, st) || !S_ISREG(st.st_mode))
        return 0;
    return static_cast<int64_t>(st.st_size);
}

uint32_t FileStampOf(const QString& path)
{
    struct stat st {};
    if (!statPath(path, st))
        return 0;
    const time_t when = st.st_mtim.tv_sec;
    struct tm local {};
    if (!::localtime_r(&when, &local))
        return 0;
    const int year = local.tm_year + 1900;
    // The year has seven bits, so 1980 + 127 = 2107 is the last that fits; an earlier year would
    // wrap around in the unsigned subtraction.
    if (year < 1980 || year > 2107)
        return 0;
    // 15 March 2024, 10:30:45 packs 44, 3, 15, 10, 30 and 22 into 0x586F53D6. The odd second is
    // lost, so times one second apart can give the same stamp.
    return (static_cast<uint32_t>(year - 1980) << 25) | (static_cast<uint32_t>(local.tm_mon + 1) << 21)
         | (static_cast<uint32_t>(local.tm_mday) << 16) | (static_cast<uint32_t>(local.tm_hour) << 11)
         | (static_cast<uint32_t>(local.tm_min) << 5) | static_cast<uint32_t>(local.tm_sec / 2);
}

FileVersion FileVersionOf(const QString& path)
{
    struct stat info {};
    // The path goes to stat() as given, without statPath's trimming: a regular file named with a
    // trailing "/" yields the default version, size -1.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    const auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    // The change time is kept beside the modification time because a program can set the latter
    // back after an edit, which itself moves the change time.
    return FileVersion{info.st_size, quint64(info.st_dev), quint64(info.st_ino), ns(info.st_mtim), ns(info.st_ctim)};
}
