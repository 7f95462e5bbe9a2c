#pragma once
// Small helpers shared by the imaging tests: generated pictures of known or
// pseudo-random pixels and per-pixel access in red, green, blue order.
#include "imaging/Bitmap24.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>

namespace imaging_test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline Rgb PixelAt(const Bitmap24& b, int x, int y)
{
    const uint8_t* p = b.row(y) + 3 * x;
    return {p[2], p[1], p[0]};
}

inline void SetPixelAt(Bitmap24& b, int x, int y, Rgb c)
{
    uint8_t* p = b.row(y) + 3 * x;
    p[0] = static_cast<uint8_t>(c.b);
    p[1] = static_cast<uint8_t>(c.g);
    p[2] = static_cast<uint8_t>(c.r);
}

inline Bitmap24 Flat(int width, int height, Rgb c)
{
    Bitmap24 b(width, height);
    b.fill(static_cast<uint8_t>(c.b), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.r));
    return b;
}

// Pixels from a fixed xorshift sequence (the same for every run), with the
// row padding left at zero.
inline Bitmap24 Noise(int width, int height, uint32_t seed = 12345)
{
    Bitmap24 b(width, height);
    uint32_t s = seed;
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < width * 3; ++i) {
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            b.row(y)[i] = static_cast<uint8_t>(s >> 24);
        }
    return b;
}

// FNV-1a over the pixel bytes of every row (padding ignored).
inline uint32_t Checksum(const Bitmap24& b)
{
    uint32_t h = 2166136261u;
    for (int y = 0; y < b.height(); ++y)
        for (int i = 0; i < b.width() * 3; ++i) {
            h ^= b.row(y)[i];
            h *= 16777619u;
        }
    return h;
}

inline std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

} // namespace imaging_test

// Failure messages show a bitmap's size and first pixels, not its bytes.
inline void PrintTo(const Bitmap24& b, std::ostream* os)
{
    *os << b.width() << "x" << b.height();
    for (int i = 0; i < std::min(b.width(), 4); ++i)
        *os << " " << imaging_test::PixelAt(b, i, 0);
}
