#pragma once
// The program's desktop entry ("pictrova.desktop"): written by the association
// dialog when none is installed, and generated for `cmake --install` by the
// pictrova_desktop_entry tool, so both come from this one text.
#include <QByteArray>
#include <QString>

namespace platform {

// The desktop file id, "pictrova.desktop".
QString desktopEntryId();
// The Exec value that starts programPath with one file: the path quoted when
// it holds a reserved character, as the desktop entry format asks.
QString desktopEntryExec(const QString& programPath);
// The whole file, UTF-8.
QByteArray desktopEntryText(const QString& programPath);
// The program a desktop entry's Exec starts (its first word, unquoted and
// unescaped); empty when the entry has no Exec.
QString desktopEntryProgram(const QByteArray& text);
// True when the desktop file names a program that exists and may be run (a
// bare name is looked up on PATH).
bool desktopEntryProgramExists(const QString& desktopFile);

} // namespace platform
