#pragma once
// Renaming and copying files that belong to the user without ever losing one:
// a rename never replaces an existing file, and a copy reaches its target
// only once every byte is on disk.
#include <QString>

// Renames from into to (full paths) unless to already exists. True when the
// file now has the new name; false leaves both files as they were. A rename
// onto the same path counts as done.
bool RenameNoReplace(const QString& from, const QString& to);

// Copies source to target through the safe write (a temporary file in the
// target's folder, renamed over the target at the end, replacing an existing
// one). On any failure the target is left as it was; the reason is put in error.
bool CopyFileSafely(const QString& source, const QString& target, QString* error = nullptr);
