#pragma once
// Colour values as stored in settings and macro lines: 0x00BBGGRR
// (255 is pure red, 0x00FFFFFF white).
#include <cstdint>

inline constexpr uint8_t ColourRed(uint32_t colour) { return static_cast<uint8_t>(colour & 0xFF); }
inline constexpr uint8_t ColourGreen(uint32_t colour) { return static_cast<uint8_t>((colour >> 8) & 0xFF); }
inline constexpr uint8_t ColourBlue(uint32_t colour) { return static_cast<uint8_t>((colour >> 16) & 0xFF); }
inline constexpr uint32_t MakeColour(uint8_t red, uint8_t green, uint8_t blue)
{
    return static_cast<uint32_t>(red) | (static_cast<uint32_t>(green) << 8) | (static_cast<uint32_t>(blue) << 16);
}
