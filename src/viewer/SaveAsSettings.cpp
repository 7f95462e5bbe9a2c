/*
 * Converts the save dialog's choices to and from configuration texts, with one try block around
 * all the reads so that the first bad value stops the rest.
 */
#include "viewer/SaveAsSettings.h"

#include "core/AppError.h"
#include "core/ConfigStore.h"
#include "core/Conversions.h"

SaveAsSettings SaveAsSettings::Read()
{
    SaveAsSettings s;
    try {
        // A field is assigned only after its text converts: with a quality of "abc", option is set
        // while the other three stay empty.
        s.option = StrToIntText(ReadSysConfig(QStringLiteral("save_option")));
        s.quality = StrToIntText(ReadSysConfig(QStringLiteral("save_quality")));
        s.preview = StrToBoolText(ReadSysConfig(QStringLiteral("save_preview")));
        s.prefix = ReadSysConfig(QStringLiteral("save_prefix"));
    } catch (const AppError&) {
        // The rest keep the dialog's initial state.
    }
    return s;
}

void SaveAsSettings::Write(int option, const QString& quality, bool preview, const QString& prefix)
{
    WriteSysConfig(QStringLiteral("save_option"), QString::number(option));
    WriteSysConfig(QStringLiteral("save_quality"), quality);
    WriteSysConfig(QStringLiteral("save_preview"), BoolToText(preview));
    WriteSysConfig(QStringLiteral("save_prefix"), prefix);
}
