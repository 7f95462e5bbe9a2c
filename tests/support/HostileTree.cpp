/*
 * Builds a folder tree of awkward entries under the test's home and checks the list of files a
 * walk made of it. The constructor writes the tree, relative() turns walked paths into the form
 * expectedPhotos() uses, and expectWalkedOnce() compares the two. expectWalksAsRootAndNobody()
 * does this twice, the second time under RunAsNobody(), where the private folder must drop out.
 * The home must stay the same for the object's life, since the root path is worked out anew at
 * each call.
 */
#include "support/HostileTree.h"

#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

void writeBytes(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    if (!bytes.isEmpty())
        (void)::write(fd, bytes.constData(), size_t(bytes.size()));
    ::close(fd);
}

QByteArray rootBytes()
{
    return QFile::encodeName(home()) + "arvore";
}

const QByteArray kLongName = QByteArray(251, 'n') + ".jpg"; // 255 bytes
// The bytes FF and FE occur nowhere in valid UTF-8, so this name cannot be decoded as such; the
// "-" after them also ends the hex escape.
const QByteArray kNotUtf8 = "foto-\xff\xfe-latin.jpg";

} // namespace

HostileTree::HostileTree(const QByteArray& photoBytes)
{
    const QByteArray root = rootBytes();
    // Others may walk down to the tree (the temporary home is private).
    ::chmod(QFile::encodeName(home()).constData(), 0755);
    // mkdir makes one level at a time, so parents come before their children; the empty string is
    // the root itself.
    for (const char* folder : {"", "/a", "/a/b", "/estranhos", "/muitos", "/privada", "/espelho"})
        ::mkdir((root + folder).constData(), 0755);
    writeBytes(root + "/a/foto1.jpg", photoBytes);
    writeBytes(root + "/a/b/foto2.jpg", photoBytes);
    (void)::symlink("..", (root + "/a/b/volta").constData());           // loop
    (void)::symlink("proprio", (root + "/proprio").constData());       // itself
    (void)::symlink("nao-existe.jpg", (root + "/quebrado.jpg").constData()); // dangling
    writeBytes(root + "/estranhos/" + kNotUtf8, photoBytes);
    writeBytes(root + "/estranhos/" + kLongName, photoBytes);
    (void)::mkfifo((root + "/estranhos/photo.jpg").constData(), 0644);
    writeBytes(root + "/privada/segredo.jpg", photoBytes);
    ::chmod((root + "/privada").constData(), 0700);
    for (int i = 0; i < kEmptyFiles; ++i)
        writeBytes(root + "/muitos/vazio" + QByteArray::number(i) + ".jpg", {});
    // Without root, or when the mount fails, espelho stays an empty folder and m_bindTarget stays
    // empty, so the destructor has nothing to undo.
    if (::geteuid() == 0 && ::mount((root + "/a").constData(), (root + "/espelho").constData(), nullptr, MS_BIND, nullptr) == 0)
        m_bindTarget = root + "/espelho";
}

HostileTree::~HostileTree()
{
    if (!m_bindTarget.isEmpty())
        ::umount2(m_bindTarget.constData(), MNT_DETACH);
}

QString HostileTree::root() const
{
    return QFile::decodeName(rootBytes());
}

QStringList HostileTree::expectedPhotos(bool includePrivate) const
{
    // The FIFO, the links and the copies under espelho are missing here on purpose: a walk that
    // lists one of them fails the comparison.
    QStringList photos = {QStringLiteral("a/foto1.jpg"), QStringLiteral("a/b/foto2.jpg"),
                          QStringLiteral("estranhos/") + QFile::decodeName(kNotUtf8),
                          QStringLiteral("estranhos/") + QFile::decodeName(kLongName)};
    if (includePrivate)
        photos << QStringLiteral("privada/segredo.jpg");
    photos.sort();
    return photos;
}

QString HostileTree::relative(const QString& fullPath) const
{
    // The extra 1 skips the "/" that root() does not end with.
    QString path = fullPath.mid(root().size() + 1);
    // Only the 7 letters of "espelho" are replaced, so "espelho/b/foto2.jpg" becomes
    // "a/b/foto2.jpg". A walk that enters both folders then yields the same path twice, which
    // expectWalkedOnce() reports.
    if (path.startsWith(QLatin1String("espelho/")))
        path.replace(0, 7, QStringLiteral("a"));
    return path;
}

void HostileTree::expectWalkedOnce(const QStringList& relativePaths, bool includePrivate) const
{
    // A set drops repeats, so the sizes differ as soon as one path occurs twice.
    EXPECT_EQ(QSet<QString>(relativePaths.begin(), relativePaths.end()).size(), relativePaths.size())
        << "a file walked twice";
    QStringList photos;
    int empty = 0;
    // Empty files are only counted; together with the check for repeats, the count is enough to
    // show that none was missed. Everything else goes to the exact comparison.
    for (const QString& path : relativePaths)
        path.startsWith(QLatin1String("muitos/")) ? void(++empty) : void(photos << path);
    photos.sort();
    EXPECT_EQ(photos, expectedPhotos(includePrivate));
    EXPECT_EQ(empty, kEmptyFiles);
}

bool HostileTree::expectWalksAsRootAndNobody(const std::function<QStringList()>& walk) const
{
    // The walk as root comes first and is checked even when the second one cannot run.
    expectWalkedOnce(walk(), /*includePrivate=*/true);
    QStringList asNobody;
    if (!RunAsNobody([&] { asNobody = walk(); }))
        return false;
    // Checked after RunAsNobody() has returned, so only the walk itself runs without root's
    // rights.
    expectWalkedOnce(asNobody, /*includePrivate=*/false);
    return true;
}

bool RunAsNobody(const std::function<void()>& work)
{
    if (::geteuid() != 0)
        return false;
    // The file-system identity is per thread; changing it away from root also
    // drops the rights to read and search any folder.
    ::setfsgid(kNoGroup);
    ::setfsuid(kNobody);
    // Threads that already exist keep their own identity, so reading that work hands over to one
    // of them is not done as "nobody".
    work();
    ::setfsuid(0);
    ::setfsgid(0);
    return true;
}

} // namespace testing_support
