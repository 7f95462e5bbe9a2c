#pragma once
// Where editor macros live: a base folder (the data folder's "macroEditor")
// with one sub-folder per group, each macro a "name.mcr" file beside its
// optional example picture "name.jpg". Names and groups are single plain
// folder entries: nothing built from them leaves the base folder.
#include "editor/clLmbFile.h"

#include <QString>
#include <QStringList>

namespace EditorMacroFolders {

// The data folder + "macroEditor/", created when missing.
QString BaseFolder();
// The picture shown for a macro without example: base + "default.jpg".
QString DefaultPicturePath(const QString& base);
// The groups: the sub-folders of the base that hold files, sorted, without
// repetition.
QStringList Groups(const QString& base);
// The macros of a group: its files whose name ends with ".mcr", without
// it, sorted.
QStringList MacroNames(const QString& base, const QString& group);
// base + group + "/" + name + ".mcr" / ".jpg".
QString MacroPath(const QString& base, const QString& group, const QString& name);
QString ExamplePath(const QString& base, const QString& group, const QString& name);
// A name or group that may become a folder entry: not empty, no "/", "\" or
// "..", no control characters. Otherwise the reason, for the user.
bool IsSafeName(const QString& name, QString* reason = nullptr);
// Extracts a ".zip" archive into the base folder re-creating its group
// folders: members "group/file" or "file", plain names only; a file that is
// already there is kept. The base folder is made when missing.
LmbExtractResult ImportArchive(const QString& zipPath, const QString& base);

} // namespace EditorMacroFolders
