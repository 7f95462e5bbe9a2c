#pragma once
// Interface texts of My Photos, the catalog wizard and the filter dialog:
// section "6000" of the language file.
#include "core/CLLang.h"

inline QString MyPhotosText(int number, const QString& defaultText = QString())
{
    return GetText(QStringLiteral("6000"), QString::number(number), defaultText);
}
