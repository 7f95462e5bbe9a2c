#pragma once
// The basket's rename pattern: the new file name (extension included) of an
// entry, made from a pattern whose tokens (any letter case) are replaced:
// "%n" the entry's position from 1, zero-padded to the digits of the entry
// count; "%dd", "%mm", "%yyyy" the day, month and year the file was last
// modified; "%s" its size in KB (bytes / 1024, rounded down). When the file
// cannot be read the date and size tokens stay as typed.
#include <QString>

QString RenamedName(const QString& pattern, int index, int count, const QString& path);

// The pattern offered first for a file: its name cut before the first
// occurrence of its extension, then " %n" and the extension
// ("IMG_0042.JPG" gives "IMG_0042 %n.JPG").
QString StartingRenamePattern(const QString& path);
