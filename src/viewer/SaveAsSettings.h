#pragma once
// The save dialog's four settings in "SYS CONFIG": "save_option" (0 prefix,
// 1 another name, 2 over the file), "save_quality", "save_preview" ("-1" /
// "0") and "save_prefix". They are read in that order and the first one that
// is missing or malformed (not an integer for the first two, not a boolean
// for the third) ends the reading: it and the ones after it stay unset.
#include <QString>
#include <optional>

struct SaveAsSettings {
    std::optional<int> option;
    std::optional<int> quality;
    std::optional<bool> preview;
    std::optional<QString> prefix;

    static SaveAsSettings Read();
    // Writes the four values back (quality as the text of the field).
    static void Write(int option, const QString& quality, bool preview, const QString& prefix);
};
