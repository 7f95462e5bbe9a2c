#pragma once
// Settings in "config.ini" in the data folder. Every call opens the file,
// reads or writes one value and closes it, so a value written is seen by the
// next read at once. Section and key names are upper-cased before use.
#include <QString>

// Folder of the running executable, with one trailing "/".
QString ProgramFolder();
// The data folder, with exactly one trailing "/": $PICTROVA_HOME when set; else
// the program folder when it holds a config.ini (portable layout); else
// $XDG_DATA_HOME/pictrova/, created and seeded from the installed defaults
// (the program folder's ../share/pictrova/defaults/).
QString AppFolder();
// AppFolder() + "config.ini".
QString ConfigFilePath();

// The value, or the default when missing; "<APP_PATH>" expanded. When the
// result equals AppFolder() the unexpanded default is written into the key.
// An unreadable file shows its message in a plain box and gives the empty text.
QString ReadString(const QString& section, const QString& key, const QString& defaultValue);
// Throws AppError when the file cannot be written.
void WriteString(const QString& section, const QString& key, const QString& value);
// The value as an integer (missing or not an integer: the default); non-zero
// is true. A result equal to the default is written back as "1" or "0".
// Failures are thrown as AppError.
bool ReadBool(const QString& section, const QString& key, bool defaultValue);
void WriteBool(const QString& section, const QString& key, bool value);

QString ReadSysConfig(const QString& key);
void WriteSysConfig(const QString& key, const QString& value);

// Replaces the first "<APP_PATH>" (any case) by the data folder without its
// trailing separator.
QString ExpandAppPath(const QString& text);
