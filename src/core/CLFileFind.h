#pragma once
// Recursive file walker of the main program. Find(folder) lists every file
// below the folder in FileList and SizeList and every folder in FolderList
// (deepest first), calling OnFile once per file after the Current* fields are
// set. Names beginning with "." are skipped, symbolic links to folders are not
// followed, each folder (device and inode) is walked at most once per Find,
// kernel file systems (proc, sysfs, ...) are not entered, and an entry that
// cannot be read is skipped while the walk goes on.
#include <QString>
#include <functional>
#include <set>
#include <sys/types.h>
#include <utility>

class CLFileFind {
public:
    // When set (by OnFile, for instance) the walk ends after the entry being
    // handled.
    bool Stop = false;
    // One line per file: full path, each line ended by CR LF.
    QString FileList;
    // One line per file: size in bytes, decimal, each line ended by CR LF.
    QString SizeList;
    // One line per folder found, full path without trailing "/", deepest
    // first. Not emptied by Find: a walker reused for several walks keeps
    // appending.
    QString FolderList;
    // The file just found: full path, size in bytes (decimal), last-write date
    // in the user's short date format.
    QString CurrentPath;
    QString CurrentSize;
    QString CurrentDate;
    // Called once per file found; may be empty.
    std::function<void()> OnFile;

    // Empties FileList and SizeList, then walks the folder.
    void Find(const QString& folder);
    void SetOnFile(std::function<void()> callback) { OnFile = std::move(callback); }

private:
    void Walk(const QString& folder);

    std::set<std::pair<dev_t, ino_t>> m_entered;
};
