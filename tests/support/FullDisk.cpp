/*
 * Mounts a tmpfs of limited size over the test's home folder, uses up its space with one filler
 * file and lists the other files on it. The constructor sets either the mount point or the reason
 * there is none, and the destructor unmounts only in the first case. The other methods append to
 * the mount point, which ends in "/", so they need a successful mount.
 */
#include "support/FullDisk.h"

#include "support/TestHome.h"

#include <QDirIterator>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace testing_support {

namespace {

const QString kFiller = QStringLiteral(".filler");

} // namespace

FullDisk::FullDisk(int sizeKiB)
{
    if (::geteuid() != 0) {
        m_reason = QStringLiteral("the full-disk tests mount a tmpfs and need root (they run in CI)");
        return;
    }
    const QString target = home();
    const QByteArray options = "size=" + QByteArray::number(sizeKiB) + "k,mode=0755";
    if (::mount("pictrova-full", QFile::encodeName(target).constData(), "tmpfs", 0, options.constData()) != 0) {
        m_reason = QStringLiteral("mounting a tmpfs failed: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_mountPoint = target;
}

FullDisk::~FullDisk()
{
    if (!m_mountPoint.isEmpty())
        ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
}

void FullDisk::fill()
{
    const int fd = ::open(QFile::encodeName(m_mountPoint + kFiller).constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
        return;
    std::vector<char> block(64 * 1024, 'x');
    // Starts with 64 KiB writes and halves the size after each short or failed one, down to a
    // single byte, so the gap too small for a larger block is filled as well.
    for (std::size_t chunk = block.size(); chunk > 0; chunk /= 2)
        while (::write(fd, block.data(), chunk) == ssize_t(chunk)) {
        }
    ::fsync(fd);
    ::close(fd);
}

void FullDisk::drain()
{
    // Removing the one filler file gives back all the space fill() took.
    QFile::remove(m_mountPoint + kFiller);
}

QStringList FullDisk::files() const
{
    QStringList found;
    QDirIterator it(m_mountPoint, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = it.next().mid(m_mountPoint.size());
        // The filler is left out only at the top of the mount; a file of that name in a subfolder
        // would be listed.
        if (relative != kFiller)
            found << relative;
    }
    found.sort();
    return found;
}

} // namespace testing_support
