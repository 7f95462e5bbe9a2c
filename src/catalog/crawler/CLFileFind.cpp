/*
 * Walks a folder tree depth first with POSIX calls and hands each regular file to m_onFile. Walk
 * decides whether a folder is entered, Enumerate reads its names, and HandleEntry sends folders
 * back to Walk and files to HandleFile. Throughout, m_path holds the current folder as raw bytes
 * ending in a slash, extended before a descent and cut back after it. The getters read this moving
 * state, so their answers about a file hold only during the callback.
 */
#include "catalog/crawler/CLFileFind.h"

#include "core/KernelFileSystem.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace crawler {

namespace {

QString WithSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

void CLFileFind::Find(const QString& folder)
{
    HomePath = qEnvironmentVariable("HOME");
    m_exclusions.clear();
    for (const QString& entry : Exclusions) {
        const QString e = entry.trimmed().toLower();
        // An empty entry would be contained in every path and so exclude every folder.
        if (!e.isEmpty())
            m_exclusions.append(e);
    }
    QByteArray root = QFile::encodeName(folder);
    if (root.isEmpty())
        return;
    if (!root.endsWith('/'))
        root += '/';
    m_path.assign(root.constData(), root.size());
    // Makes the root's device differ from the stored one, so that the root is tested for a kernel
    // file system too.
    m_device = 0;
    m_depth = 0;
    // The root itself may be a link (the user chose it); nothing below is followed.
    Walk(AT_FDCWD, root.constData(), true);
    m_path.clear();
}

bool CLFileFind::IsExcluded(const QString& folder) const
{
    const QString lower = folder.toLower();
    for (const QString& entry : m_exclusions)
        if (lower.contains(entry))
            return true;
    // Other users' home folders: only the way to the user's own and what
    // lies inside it are walked.
    if (!HomeRoot.isEmpty() && folder.startsWith(HomeRoot) && folder != HomeRoot) {
        if (HomePath.isEmpty())
            return true;
        const QString home = WithSlash(HomePath);
        // With HomeRoot "/home/" and HomePath "/home/me", "/home/me/pics/" passes the first test
        // and "/home/other/" fails both. The second lets the walk through "/home/group/" when the
        // home is "/home/group/me/". The slash added to home keeps "/home/me2/" out.
        return !(folder.startsWith(home) || home.startsWith(folder));
    }
    return false;
}

int CLFileFind::OpenFolder(int parentFd, const char* name, bool followLink)
{
    // Without followLink, O_NOFOLLOW makes the open fail if the name is a link, even one put there
    // after the entry was read.
    return ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
}

void CLFileFind::Walk(int parentFd, const char* name, bool followLink)
{
    if (Done && Done())
        return;
    // HandleEntry has just changed m_path, so the decoded text is stale.
    m_folderTextValid = false;
    const QString folder = CurrentFolder();
    if (folder != LastFolder) {
        LastFolder = folder;
        Excluded = IsExcluded(folder);
    }
    if (Excluded)
        return;
    const int fd = OpenFolder(parentFd, name, followLink);
    if (fd < 0)
        return;
    struct stat self {};
    // The device and inode pair stops a folder reached by a second path from being walked twice.
    // Find doesn't clear the set, so overlapping roots share it. The file system is examined only
    // where the device changes.
    if (::fstat(fd, &self) != 0 || !m_entered.insert({self.st_dev, self.st_ino}).second
        || (self.st_dev != m_device && IsKernelFileSystem(fd))) {
        ::close(fd);
        return;
    }
    // Saved for the way back: the parent's remaining entries need its own device and time again.
    const dev_t parentDevice = std::exchange(m_device, self.st_dev);
    const time_t parentTime = std::exchange(m_folderTime, self.st_mtim.tv_sec);
    ++m_depth;
    // Enumerate takes over fd and closes it on every path, so it must not be used or closed after
    // this.
    Enumerate(fd, m_depth);
    --m_depth;
    m_device = parentDevice;
    m_folderTime = parentTime;
}

void CLFileFind::Enumerate(int fd, int depth)
{
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    // Here the descriptor stays open during the descent. With a limit of 3, levels 1 and 2 hold
    // one each, and deeper levels close theirs before going on.
    if (depth < MaxOpenFolders) {
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            HandleEntry(::dirfd(dir), entry->d_name, entry->d_type, depth);
            if (Stop)
                break;
        }
        ::closedir(dir);
        return;
    }
    // Deep level: read the names first and let go of the descriptor; the
    // entries are then reached by their full paths.
    std::vector<std::pair<std::string, unsigned char>> entries;
    while (const dirent* entry = ::readdir(dir))
        if (entry->d_name[0] != '.')
            entries.emplace_back(entry->d_name, entry->d_type);
    ::closedir(dir);
    std::string full;
    for (const auto& [name, type] : entries) {
        full.assign(m_path).append(name);
        HandleEntry(AT_FDCWD, full.c_str(), type, depth);
        if (Stop)
            break;
    }
}

void CLFileFind::HandleEntry(int dirFd, const char* name, unsigned char type, int depth)
{
    struct stat st {};
    bool known = false;
    // Some file systems don't report a type, so it is looked up, and the result is passed on to
    // spare a second call.
    if (type == DT_UNKNOWN) {
        if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        known = true;
        type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : S_ISLNK(st.st_mode) ? DT_LNK : DT_UNKNOWN;
    }
    if (type == DT_DIR) {
        // dirFd is AT_FDCWD on deep levels, where name is the full path.
        const char* base = dirFd == AT_FDCWD ? name + m_path.size() : name;
        const size_t length = m_path.size();
        m_path.append(base).push_back('/');
        Walk(dirFd, name, false);
        m_path.resize(length);
        m_folderTextValid = false;
    } else if (type == DT_REG) {
        HandleFile(dirFd, name, known ? &st : nullptr);
    } else if (type == DT_LNK) {
        // A link to a file counts as that file; links to folders are not followed.
        if (::fstatat(dirFd, name, &st, 0) == 0 && S_ISREG(st.st_mode))
            HandleFile(dirFd, name, &st);
    }
}

void CLFileFind::HandleFile(int dirFd, const char* name, const struct stat* known)
{
    m_dirFd = dirFd;
    // A view into the caller's buffer, valid only until m_onFile returns. On deep levels the
    // folder part is cut off the full path.
    m_name = dirFd == AT_FDCWD ? std::string_view(name + m_path.size()) : std::string_view(name);
    m_statDone = known != nullptr;
    m_statOk = known != nullptr;
    if (known)
        m_stat = *known;
    if (m_onFile)
        m_onFile();
}

bool CLFileFind::StatCurrent() const
{
    if (!m_statDone) {
        // Set before the call so that a failed lookup isn't repeated for the same file.
        m_statDone = true;
        if (m_dirFd == AT_FDCWD) {
            const std::string full = m_path + std::string(m_name);
            m_statOk = ::fstatat(AT_FDCWD, full.c_str(), &m_stat, AT_SYMLINK_NOFOLLOW) == 0;
        } else {
            const std::string name(m_name);
            m_statOk = ::fstatat(m_dirFd, name.c_str(), &m_stat, AT_SYMLINK_NOFOLLOW) == 0;
        }
    }
    return m_statOk;
}

QString CLFileFind::CurrentFolder() const
{
    if (!m_folderTextValid) {
        m_folderText = QFile::decodeName(QByteArray(m_path.data(), qsizetype(m_path.size())));
        m_folderTextValid = true;
    }
    return m_folderText;
}

bool CLFileFind::CurrentFolderDecodes() const
{
    // False when decoding lost bytes, in which case the text can't be used to open the folder
    // again.
    return QFile::encodeName(CurrentFolder()) == QByteArray(m_path.data(), qsizetype(m_path.size()));
}

QDate CLFileFind::CurrentFolderDay() const
{
    return QDateTime::fromSecsSinceEpoch(m_folderTime).date();
}

QString CLFileFind::CurrentPath() const
{
    return CurrentFolder() + QFile::decodeName(QByteArray(m_name.data(), qsizetype(m_name.size())));
}

qint64 CLFileFind::CurrentSize() const
{
    // 0 can mean an empty file or a failed lookup.
    return StatCurrent() ? static_cast<qint64>(m_stat.st_size) : 0;
}

QString CLFileFind::CurrentDate() const
{
    if (!StatCurrent())
        return {};
    const QDate day = QDateTime::fromSecsSinceEpoch(m_stat.st_mtim.tv_sec).date();
    QString text = QLocale().toString(day, QLocale::ShortFormat);
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        text.truncate(blank);
    return text.trimmed();
}

} // namespace crawler
