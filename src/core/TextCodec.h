#pragma once
// Text files beside the program are read as UTF-8, falling back to
// Windows-1252 when the bytes are not valid UTF-8 (files written by older
// tools), and written as UTF-8.
#include <QByteArray>
#include <QString>
#include <QStringList>

QString DecodeText(const QByteArray& bytes);
// Splits text into lines accepting CR LF, LF or CR; a final line break does
// not start an empty last line.
QStringList SplitLines(const QString& text);
// The text without byte-order marks (U+FEFF): one at the start of a file is
// dropped when read, so a mark inside a field cannot survive a save either.
QString WithoutByteOrderMarks(QString text);
// Reads a whole text file; empty when missing or unreadable (ok reports which).
QString ReadTextFile(const QString& path, bool* ok = nullptr);
// Lines of a text file, as SplitLines; a missing file is an empty list.
QStringList ReadTextLines(const QString& path);
