#pragma once
// Moving a file or folder to the user's trash, the freedesktop way: the
// entry goes to "files" and a ".trashinfo" record to "info" of the home trash
// ($XDG_DATA_HOME/Trash) when it lives on the same file system, else of the
// volume's own "$topdir/.Trash-$uid". Nothing is copied: when no trash on the
// entry's file system can take it, the entry stays where it is and the call
// says so (the caller then asks before deleting for good).
#include <QString>

// False (entry untouched) when no trash could take it.
bool MoveToTrash(const QString& path);

// The trash folder MoveToTrash would use for path (created when missing);
// empty when there is none on the entry's file system.
QString TrashFolderFor(const QString& path);
