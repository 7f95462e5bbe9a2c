#pragma once
// A folder tree with everything a walk can trip on: a link loop, a link to
// itself, a dangling link, a bind-mounted duplicate of a folder (root only),
// a folder only its owner may read, 10,000 empty files, a name that is not
// valid UTF-8, a name of 255 bytes and a FIFO named photo.jpg. Photos (the
// given bytes) sit in the readable folders; the walkers and the thumbnail
// grid are checked against expectedPhotos().
#include <QByteArray>
#include <QStringList>
#include <functional>

namespace testing_support {

class HostileTree {
public:
    // Builds the tree in home() + "arvore".
    explicit HostileTree(const QByteArray& photoBytes);
    ~HostileTree(); // undoes the bind mount
    HostileTree(const HostileTree&) = delete;
    HostileTree& operator=(const HostileTree&) = delete;

    QString root() const; // without trailing "/"
    // Paths (below root, "/" separated, raw bytes decoded by QFile::decodeName)
    // of the photos a walk must list once each, sorted; the private folder's
    // photo only when includePrivate.
    QStringList expectedPhotos(bool includePrivate) const;
    // The empty files, also listed once each by the walkers.
    static constexpr int kEmptyFiles = 10000;
    // A walked file's path below root; the bind-mounted copy of "a" counts
    // as "a" (the walk enters only one of the two).
    QString relative(const QString& fullPath) const;
    // Checks (with gtest) that a walk listed every photo and empty file
    // exactly once and nothing else.
    void expectWalkedOnce(const QStringList& relativePaths, bool includePrivate) const;
    // Runs walk (which returns relative paths) as root, which reads every
    // folder, and as "nobody", which cannot read the private one, checking
    // both; false when the second cannot run (not root).
    bool expectWalksAsRootAndNobody(const std::function<QStringList()>& walk) const;
    bool hasBindMount() const { return !m_bindTarget.isEmpty(); }
    // The folder a reader other than its owner cannot open (below root).
    static QString privateFolder() { return QStringLiteral("privada"); }

private:
    QByteArray m_bindTarget;
};

// Runs work with the file-system identity of "nobody" on this thread (as a
// process started through setpriv would have): root's rights to read any
// folder are dropped for the time of the call. False when not root.
bool RunAsNobody(const std::function<void()>& work);

} // namespace testing_support
