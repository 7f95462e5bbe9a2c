#pragma once
// A picture pasted from the clipboard carries the name "clipboard.jpg" in the
// program's "temp" folder until it is saved under a name of the user's.
#include "core/ConfigStore.h"

#include <QString>

inline QString PastedPictureName()
{
    return AppFolder() + QStringLiteral("temp/clipboard.jpg");
}
