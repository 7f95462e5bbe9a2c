#pragma once
// The one way files are written over user data: the bytes go to a temporary
// file in the same folder, every byte is checked, the file is flushed and
// synced, and only then renamed over the target. On any failure the target is
// left as it was; a target that already holds the bytes is not written.
#include <QByteArray>
#include <QString>

struct WriteResult {
    bool ok = false;
    QString error; // the system's reason when ok is false
};

// durable: fsync before the rename (pictures); settings and lists skip it.
WriteResult WriteFileSafely(const QString& path, const QByteArray& bytes, bool durable = true);
