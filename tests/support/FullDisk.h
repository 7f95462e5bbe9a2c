#pragma once
// A small tmpfs mounted over the test's data folder and filled to its last
// block, for the tests of what every save does on a full disk. Mounting needs
// root (as in CI); elsewhere unavailableReason() says why and the tests skip.
#include <QString>
#include <QStringList>

namespace testing_support {

class FullDisk {
public:
    // Mounts a tmpfs of sizeKiB over home(); the folder starts empty.
    explicit FullDisk(int sizeKiB = 4096);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Empty when mounted; otherwise why not (the test should skip with it).
    QString unavailableReason() const { return m_reason; }
    // Writes a filler file until not one more byte fits; drain() removes it.
    void fill();
    void drain();
    // Every file below home() (relative paths, sorted), the filler excepted.
    QStringList files() const;

private:
    QString m_mountPoint;
    QString m_reason;
};

} // namespace testing_support
