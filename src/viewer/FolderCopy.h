#pragma once
// Copying a folder's files into another folder (the viewer's "Duplicar a
// pasta selecionada") and copying a file that may have to replace another.
#include <QString>
#include <functional>

// Copies source to target. A missing target is created by a plain copy; an
// existing one is replaced through the safe write (the old file stays intact
// when the copy fails). False when the file could not be copied.
bool CopyFileOver(const QString& source, const QString& target);

// Copies every file below sourceFolder into the same relative place below
// targetFolder (folders without files are not recreated; existing files are
// replaced). onCount gets the number of files before the copy starts, onFile
// each file's name before it is copied. Returns the number of files that
// could not be copied.
int CopyFolderFiles(const QString& sourceFolder, const QString& targetFolder,
                    const std::function<void(int)>& onCount,
                    const std::function<void(const QString&)>& onFile);
