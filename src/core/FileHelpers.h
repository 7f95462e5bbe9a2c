#pragma once
// Free functions on paths, files and mount points used across the program.
// Paths use "/" as separator; a folder handed between functions ends with "/".
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>

// Drops one trailing "/", then keeps everything up to and including the last
// "/". Without any "/" left the input comes back unchanged, so the parent of
// "/" is "/" and the parent of "/a/b/" and of "/a/b" is "/a/".
QString ParentFolder(const QString& path);

// Creates the folder, creating missing parents first. An existing folder
// counts as created. False when the folder could not be made.
bool ForceFolders(const QString& folder);

// The mount points of real file systems, "/" first and the others in
// alphabetical order, each ending with "/", one per line, lines separated by
// CR LF. Kernel, device and memory file systems are left out.
QString DriveList();

// The date reported for an entry that cannot be read: 30/12/1899 (day zero).
QDate ZeroFileDay();

// Last-write date (local time, time of day dropped) of the file or folder at
// path (one trailing "/" ignored); ZeroFileDay() when missing or unreadable.
QDate FileDay(const QString& path);

// Size in bytes of the file at path; 0 when missing or not a regular file.
int64_t FileSizeOf(const QString& path);

// Last-write time of the file or folder at path, local time, packed in the
// DOS layout: bits 31-25 year - 1980, 24-21 month, 20-16 day, 15-11 hours,
// 10-5 minutes, 4-0 seconds / 2. 0 when missing or outside 1980..2107.
uint32_t FileStampOf(const QString& path);

// What tells one state of a file from another: work done on a file is used
// only while it is unchanged. A write through the safe writer replaces the
// file (another inode), an edit in place changes its times. Size -1 for a
// missing file or one that is not a regular file.
struct FileVersion {
    qint64 size = -1;
    quint64 device = 0, inode = 0;
    qint64 modifiedNs = 0, changedNs = 0; // since the epoch
    bool operator==(const FileVersion&) const = default;
};
FileVersion FileVersionOf(const QString& path);
