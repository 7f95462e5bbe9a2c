#pragma once
// The editor's colours (0x00BBGGRR, as the brushes keep them) as Qt colours
// and back.
#include <QColor>
#include <cstdint>

inline QColor SwatchQColor(uint32_t colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

inline uint32_t SwatchColourOf(const QColor& colour)
{
    return static_cast<uint32_t>(colour.red()) | (static_cast<uint32_t>(colour.green()) << 8)
           | (static_cast<uint32_t>(colour.blue()) << 16);
}
