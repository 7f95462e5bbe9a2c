/*
 * Converts colours to settings text and back. Both directions search the same name table, so a
 * colour written by name reads back as the same value, and numbers serve the colours without a
 * name.
 */
#include "editor/window/ColourText.h"

#include <array>
#include <utility>

namespace {

// The sixteen standard colours and the four extra named ones, 0x00BBGGRR.
constexpr std::array<std::pair<const char*, uint32_t>, 20> kNamedColours{{
    {"clBlack", 0x000000},  {"clMaroon", 0x000080}, {"clGreen", 0x008000},     {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080}, {"clTeal", 0x808000},      {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},    {"clLime", 0x00FF00},      {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},     {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
}};

} // namespace

QString ColourToText(uint32_t colour)
{
    for (const auto& [name, value] : kNamedColours)
        if (value == colour)
            return QString::fromLatin1(name);
    // Zeros pad the number to eight digits: 0x123456 becomes "$00123456".
    return QStringLiteral("$") + QStringLiteral("%1").arg(colour, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<uint32_t> TextToColour(const QString& text)
{
    const QString t = text.trimmed();
    // Case is ignored, so "CLRED" also gives 0x0000FF.
    for (const auto& [name, value] : kNamedColours)
        if (t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return value;
    bool ok = false;
    uint32_t value = 0;
    // The "$" selects base 16: "$000000FF" and "255" both mean red. Empty or malformed text leaves
    // ok false and ends as nullopt.
    if (t.startsWith(QLatin1Char('$')))
        value = t.mid(1).toUInt(&ok, 16);
    else
        value = t.toUInt(&ok, 10);
    // Only plain colours; system colour numbers (0x80......) and palette
    // indexes are not kept by the editor.
    if (!ok || value > 0xFFFFFF)
        return std::nullopt;
    return value;
}
