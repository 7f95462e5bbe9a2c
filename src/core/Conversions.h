#pragma once
// The conversions callers apply to text read from the settings. Each throws
// AppError on a conversion failure, which the caller handles.
#include <QString>

// A number (0 false, anything else true) or "True"/"False" in any case.
bool StrToBoolText(const QString& text);
// Decimal digits with an optional sign, within 32 bits.
int StrToIntText(const QString& text);
// Booleans written as text: "-1" for true, "0" for false.
QString BoolToText(bool value);
// Every "," and "." removed, then StrToIntText ("1.024" is 1024, "2,5" is 25).
int TolerantInt(const QString& text);
