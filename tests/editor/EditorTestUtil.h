#pragma once
// Helpers of the editor tests: layers of known pixels and pixel access.
#include "editor/CLayer.h"
#include "imaging/Bitmap24.h"

#include <cstdint>
#include <memory>

namespace editor_test {

// Blue byte of a pixel (the mask's transparency, a grey image's value).
inline int ByteAt(const Bitmap24& b, int x, int y, int channel = 0)
{
    return b.row(y)[x * 3 + channel];
}

inline uint32_t ColourAt(const Bitmap24& b, int x, int y)
{
    const uint8_t* p = b.row(y) + x * 3;
    return p[2] | (p[1] << 8) | (p[0] << 16);
}

inline void SetColourAt(Bitmap24& b, int x, int y, uint32_t colour)
{
    uint8_t* p = b.row(y) + x * 3;
    p[0] = static_cast<uint8_t>(colour >> 16);
    p[1] = static_cast<uint8_t>(colour >> 8);
    p[2] = static_cast<uint8_t>(colour);
}

inline void SetGrey(Bitmap24& b, int x, int y, int value)
{
    uint8_t* p = b.row(y) + x * 3;
    p[0] = p[1] = p[2] = static_cast<uint8_t>(value);
}

// Pixels from a fixed xorshift sequence; grey when grey is set (masks).
inline Bitmap24 Random(int width, int height, uint32_t seed, bool grey = false)
{
    Bitmap24 b(width, height);
    uint32_t s = seed;
    const auto next = [&] {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<uint8_t>(s >> 24);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = b.row(y) + x * 3;
            if (grey)
                p[0] = p[1] = p[2] = next();
            else
                for (int c = 0; c < 3; ++c)
                    p[c] = next();
        }
    return b;
}

// The canvas colour of a layer pixel, or white where the layer has none
// (outside its bitmap).
inline uint32_t CanvasColour(const CLayer& layer, int x, int y)
{
    const int lx = x - layer.left;
    const int ly = y - layer.top;
    if (lx < 0 || ly < 0 || lx >= layer.Width() || ly >= layer.Height())
        return 0x00FFFFFF;
    return ColourAt(layer.pixels.image(), lx, ly);
}

// A layer of one colour and one mask value at (left, top).
inline std::unique_ptr<CLayer> FlatLayer(int left, int top, int width, int height, uint32_t colour, int maskValue)
{
    auto layer = std::make_unique<CLayer>(top, height, width, left);
    Bitmap24 image(width, height);
    Bitmap24 mask(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            SetColourAt(image, x, y, colour);
            SetGrey(mask, x, y, maskValue);
        }
    layer->pixels.Assign(std::move(image), std::move(mask));
    return layer;
}

} // namespace editor_test
