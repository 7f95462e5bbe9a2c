// The per-pixel steps of the render rule: tables built once per call, then one
// pass over the rows.
#include "imaging/RenderSteps.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

uint8_t Clamp255(int v)
{
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

ToneTable Thirds()
{
    ToneTable t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<uint8_t>(i / 3);
    return t;
}

} // namespace

ToneTable LightnessTable(int amount)
{
    ToneTable t{};
    for (int i = 0; i < 256; ++i) {
        const int v = amount <= 0 ? i - i * std::abs(amount) / 256 : i + amount * (255 - i) / 256;
        t[i] = Clamp255(v);
    }
    return t;
}

ToneTable ContrastTable(int amount)
{
    ToneTable t{};
    for (int i = 0; i < 256; ++i) {
        // C++ division truncates toward zero, as the mapping asks.
        const int shift = std::abs(128 - i) * amount / 256;
        t[i] = Clamp255(i <= 126 ? i - shift : i + shift);
    }
    return t;
}

void ApplyToneTable(Bitmap24& bitmap, const ToneTable& table)
{
    const int bytes = bitmap.width() * 3;
    const uint8_t* __restrict t = table.data();
    // On large pictures a table of byte pairs, built from the byte table,
    // halves the lookups; each byte of a pair maps on its own, so the result
    // is the same as byte by byte.
    std::vector<uint16_t> pairs;
    if (static_cast<long long>(bytes) * bitmap.height() >= (1 << 20)) {
        pairs.resize(65536);
        for (int i = 0; i < 65536; ++i)
            pairs[i] = static_cast<uint16_t>(t[i & 0xFF] | (t[i >> 8] << 8));
    }
    const uint16_t* __restrict pair = pairs.data();
    for (int y = 0; y < bitmap.height(); ++y) {
        uint8_t* __restrict p = bitmap.row(y);
        int i = 0;
        if (pair) {
            for (; i + 8 <= bytes; i += 8) {
                uint64_t word;
                std::memcpy(&word, p + i, 8);
                const uint64_t out = static_cast<uint64_t>(pair[word & 0xFFFF])
                    | static_cast<uint64_t>(pair[(word >> 16) & 0xFFFF]) << 16
                    | static_cast<uint64_t>(pair[(word >> 32) & 0xFFFF]) << 32
                    | static_cast<uint64_t>(pair[word >> 48]) << 48;
                std::memcpy(p + i, &out, 8);
            }
        }
        for (; i < bytes; ++i)
            p[i] = t[p[i]];
    }
}

void GrayStep(Bitmap24& bitmap)
{
    static const ToneTable third = Thirds();
    const uint8_t* __restrict t = third.data();
    const int width = bitmap.width();
    for (int y = 0; y < bitmap.height(); ++y) {
        uint8_t* __restrict p = bitmap.row(y);
        for (int x = 0; x < width; ++x, p += 3) {
            const uint8_t g = static_cast<uint8_t>(t[p[0]] + t[p[1]] + t[p[2]]);
            p[0] = p[1] = p[2] = g;
        }
    }
}

void LightnessStep(Bitmap24& bitmap, int amount)
{
    if (amount == 0)
        return;
    ApplyToneTable(bitmap, LightnessTable(amount));
}

void ContrastStep(Bitmap24& bitmap, int amount)
{
    if (amount == 0)
        return;
    ApplyToneTable(bitmap, ContrastTable(amount));
}

void SaturationStep(Bitmap24& bitmap, int amount)
{
    static const ToneTable third = Thirds();
    // m[v] = floor(a*v/256); the grey g is at most 255, so one table serves both.
    std::array<int, 256> m{};
    for (int v = 0; v < 256; ++v)
        m[v] = amount * v / 256;
    const uint8_t* __restrict t = third.data();
    const int* __restrict mt = m.data();
    const int width = bitmap.width();
    for (int y = 0; y < bitmap.height(); ++y) {
        uint8_t* __restrict p = bitmap.row(y);
        for (int x = 0; x < width; ++x, p += 3) {
            const int g = t[p[0]] + t[p[1]] + t[p[2]];
            const int base = g - mt[g];
            p[0] = Clamp255(base + mt[p[0]]);
            p[1] = Clamp255(base + mt[p[1]]);
            p[2] = Clamp255(base + mt[p[2]]);
        }
    }
}
