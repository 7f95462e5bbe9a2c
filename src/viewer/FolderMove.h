#pragma once
// Moving a folder into another folder (a folder dragged onto a folder of the
// viewer's tree), free of widgets. Paths may be given with or without a
// trailing "/".
#include <QString>

// True when path is folder itself or lies below it ("/a/b" is inside "/a",
// "/ab" is not).
bool IsSameOrInsideFolder(const QString& path, const QString& folder);

// path with its leading folder `from` replaced by `to`; path unchanged when
// it is not inside `from`. A trailing "/" of path is kept.
QString MovedPath(const QString& path, const QString& from, const QString& to);

enum class FolderMoveCheck {
    Ok,        // the move can be tried
    Refused,   // nothing to do: onto itself, its own parent or a sub-folder; the root; not folders
    Collision, // the target already holds an entry of the folder's name
};

// Whether `source` may be moved into `targetFolder`.
FolderMoveCheck CheckFolderMove(const QString& source, const QString& targetFolder);

// Where `source` ends up when moved into `targetFolder` (no trailing "/").
QString FolderMoveDestination(const QString& source, const QString& targetFolder);

enum class FolderMoveResult {
    Moved,
    Refused,         // see FolderMoveCheck::Refused
    Collision,       // see FolderMoveCheck::Collision; nothing moved
    Failed,          // nothing moved (the original is untouched)
    OriginalKept,    // copied to the destination, but the original could not be removed entirely
};

// Moves `source` into `targetFolder`. On the same file system the folder is
// renamed; onto another one the whole tree is copied (CopyFolderTree), the
// copy flushed to disk, and only then the original removed.
FolderMoveResult MoveFolderInto(const QString& source, const QString& targetFolder);

// Copies the folder `source` with everything below it to `destination`, which
// must not exist. Sub-folders, empty ones too, are recreated; files keep their
// permissions and modification times; symbolic links are copied as links and
// never followed. Anything that cannot be copied (an unreadable file, a named
// pipe, a device) makes the copy fail: the partial copy is then removed and
// false returned, so the source is never the only thing lost.
bool CopyFolderTree(const QString& source, const QString& destination);

// Copies `source` to `destination` with CopyFolderTree, flushes the copy and
// removes `source`. Returns Moved, Failed (copy failed, source untouched) or
// OriginalKept (copy complete, source partly left).
FolderMoveResult CopyFolderThenRemove(const QString& source, const QString& destination);
