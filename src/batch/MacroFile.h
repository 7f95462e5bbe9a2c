#pragma once
// The adjustment macro file: one value per line, lines ended by CR LF, UTF-8.
// Lines 0-16 are the values of the adjustment state in the macro order
// (CLImageConfig::MacroLines), line 17 the description; a description with
// line breaks continues on lines 18, 19, ... and only line 17 is read back.
#include "imaging/ColourCast.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

inline constexpr int kMacroLineCount = 18;
inline constexpr int kMacroDescriptionLine = 17;

// The file's bytes: every line followed by CR LF.
QByteArray MacroTextBytes(const QStringList& lines);
// The seventeen values followed by the description.
QByteArray MacroFileBytes(const QStringList& values, const QString& description);

// The text of the file at path; throws AppError when it is missing or cannot
// be read.
QString ReadMacroText(const QString& path);
// Its lines (CR LF, LF or CR).
QStringList ReadMacroLines(const QString& path);
// Line i; throws AppError when the file has no such line.
const QString& MacroLine(const QStringList& lines, int i);
// Line i as a decimal integer; throws AppError when missing or not a number.
int MacroInt(const QStringList& lines, int i);
// Line i as a picture side (0: keep the side); throws AppError as MacroInt
// does, and when it is negative.
int MacroSize(const QStringList& lines, int i);

// The eight colour factors of lines 7-14 read as real numbers with the
// locale's decimal separator; when any of them fails, all eight again with the
// first "," of each replaced by "."; nullopt when that fails too (a factor
// that is not a finite number fails).
std::optional<ColourFactors> ReadColourFactors(const QStringList& lines, const QLocale& locale = QLocale());

// A name typed for a macro names a file inside the macro folder: not empty,
// no "/" or "\", not "." or "..", no control characters.
bool IsSafeMacroName(const QString& name);
