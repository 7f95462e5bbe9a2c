#pragma once
// Messages of the image basket, the optimisation dialog and the e-mail
// command: section "6000" of the language file.
#include "core/CLLang.h"

inline QString BatchText(int number, const QString& defaultText = QString())
{
    return GetText(QStringLiteral("6000"), QString::number(number), defaultText);
}
