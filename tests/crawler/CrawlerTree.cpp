/*
 * Builds real folder trees on disk for the crawler tests and takes them down again.
 * InterruptedFolder rests on the other helpers: it makes the files, reads their listing order
 * back, then enlarges the files that are listed around the sub-folder.
 */
#include "CrawlerTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDateTime>
#include <QTime>
#include <cstdio>

namespace crawler_test {

void MakeFolder(const QByteArray& path)
{
    // A slash at 0 means the parent is the root, which ends the recursion.
    const qsizetype slash = path.lastIndexOf('/');
    if (slash > 0 && ::access(path.left(slash).constData(), F_OK) != 0)
        MakeFolder(path.left(slash));
    ::mkdir(path.constData(), 0755);
}

void MakeFile(const QByteArray& path, qint64 size)
{
    MakeFolder(path.left(path.lastIndexOf('/')));
    // No O_TRUNC is needed: ftruncate sets the size either way, so a second call can grow a file
    // made earlier.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0) << path.constData();
    // Sparse: the size is what the crawler reads, the blocks cost nothing.
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

// FTW_DEPTH hands out a folder after its contents, so it is empty when removed; FTW_PHYS removes
// links themselves without following them.
TreeRemover::~TreeRemover()
{
    ::nftw(path.constData(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
           FTW_DEPTH | FTW_PHYS);
}

void SetDay(const QByteArray& path, const QDate& day)
{
    const qint64 secs = QDateTime(day, QTime(12, 0)).toSecsSinceEpoch();
    const struct timespec times[2] = {{secs, 0}, {secs, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW), 0) << path.constData();
}

QList<QByteArray> ListingOrder(const QByteArray& folder)
{
    QList<QByteArray> names;
    if (DIR* dir = ::opendir(folder.constData())) {
        while (const dirent* e = ::readdir(dir))
            if (e->d_name[0] != '.')
                names.append(QByteArray(e->d_name));
        ::closedir(dir);
    }
    return names;
}

QByteArray InterruptedFolder(const QByteArray& parent, const QByteArray& name, int files, int before, int after)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray folder = parent + '/' + name;
        for (int i = 0; i < files; ++i)
            MakeFile(folder + "/f" + QByteArray::number(i) + ".jpg", 10);
        for (int i = 0; i < 3; ++i)
            MakeFile(folder + "/Sub/s" + QByteArray::number(i) + ".jpg", 20481);
        // Read after all names exist, because adding one could change the order; the later
        // resizing adds none.
        const QList<QByteArray> order = ListingOrder(folder);
        const qsizetype sub = order.indexOf("Sub");
        // With "Sub" at index 2 of 6 names, 2 lie before it and 6 - 2 - 1 = 3 after it.
        if (sub >= before && order.size() - sub - 1 >= after) {
            for (qsizetype i = sub - before; i <= sub + after; ++i)
                if (i != sub)
                    MakeFile(folder + '/' + order[i], 20481);
            return folder;
        }
        const QByteArray hidden = parent + "/." + name + QByteArray::number(attempt);
        ::rename(folder.constData(), hidden.constData());
    }
    ADD_FAILURE() << "no listing order with room around the sub-folder";
    return {};
}

} // namespace crawler_test
