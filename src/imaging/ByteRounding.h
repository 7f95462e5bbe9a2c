#pragma once
// Real-valued channel arithmetic back to a byte: nearest integer, ties to even
// (the default rounding mode), limited to 0..255.
#include <algorithm>
#include <cmath>
#include <cstdint>

inline uint8_t RoundToByte(double value)
{
    return static_cast<uint8_t>(std::clamp(std::nearbyint(value), 0.0, 255.0));
}
