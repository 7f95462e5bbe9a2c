#pragma once
// The text form in which the editor's settings keep a colour (0x00BBGGRR): a
// standard colour name ("clBlack", "clRed", ...) when the colour has one,
// otherwise "$" and eight hexadecimal digits. Reading also takes a plain
// decimal number (the settings' default "0" is black).
#include <QString>

#include <cstdint>
#include <optional>

QString ColourToText(uint32_t colour);
// nullopt for a text that is none of the three forms.
std::optional<uint32_t> TextToColour(const QString& text);
