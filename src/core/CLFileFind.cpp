/*
 * Walks a folder tree depth first, collecting paths and sizes as text lines. Find clears the
 * results of the previous walk and Walk calls itself for each subfolder. All levels share the
 * lists, the Stop flag and the set of folders already entered.
 */
#include "core/CLFileFind.h"

#include "core/KernelFileSystem.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// Closes a directory stream on every path out of a walk level.
struct DirCloser {
    DIR* dir;
    ~DirCloser() { if (dir) ::closedir(dir); }
};

} // namespace

// Stop is not reset here, so a caller reusing a stopped walker must clear it first.
void CLFileFind::Find(const QString& folder)
{
    FileList.clear();
    SizeList.clear();
    m_entered.clear();
    Walk(folder);
}

void CLFileFind::Walk(const QString& folderIn)
{
    QString folder = folderIn;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');

    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat self {};
    // The insert fails for a folder already entered, which ends loops such as those made by bind
    // mounts. Until fdopendir succeeds, the descriptor has to be closed by hand.
    if (::fstat(fd, &self) != 0 || !m_entered.insert({self.st_dev, self.st_ino}).second || IsKernelFileSystem(fd)) {
        ::close(fd);
        return;
    }
    // On success the stream owns the descriptor and closedir closes it, so closing it again would
    // be an error.
    DirCloser closer{::fdopendir(fd)};
    if (!closer.dir) {
        ::close(fd);
        return;
    }

    while (const dirent* entry = ::readdir(closer.dir)) {
        if (entry->d_name[0] == '.')
            continue;
        struct stat st {};
        if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (S_ISDIR(st.st_mode)) {
            Walk(folder + name);
            // Added after the recursion, so "/a/b/c" is listed before "/a/b". A subfolder that
            // could not be opened is listed too.
            FolderList += folder + name + kLineBreak;
        } else {
            // A link counts as the file it points to; links to folders and
            // dangling links are left alone, as are devices, pipes and sockets.
            if (S_ISLNK(st.st_mode) && ::fstatat(fd, entry->d_name, &st, 0) != 0)
                continue;
            if (!S_ISREG(st.st_mode))
                continue;
            CurrentPath = folder + name;
            CurrentSize = QString::number(static_cast<qint64>(st.st_size));
            CurrentDate = QLocale().toString(QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec).date(),
                                             QLocale::ShortFormat);
            FileList += CurrentPath + kLineBreak;
            SizeList += CurrentSize + kLineBreak;
            if (OnFile)
                OnFile();
        }
        // Tested after a subfolder returns as well, so one Stop ends every level on the way up.
        if (Stop)
            break;
    }
}
