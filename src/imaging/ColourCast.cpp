/*
 * Blends a 24-bit bitmap in place toward fixed colours, one full pass for each factor other than
 * 1. BlendColourFactors turns a factor into a percentage and BlendTowardColour applies it through
 * lookup tables. Each pass works on the bytes the previous one left, so the order of kCastColours
 * affects the result. StepFactor and LimitForDirectUse change factors alone and touch no pixels.
 */
#include "imaging/ColourCast.h"

#include "imaging/ColourValue.h"

#include <algorithm>
#include <cmath>

double& ColourFactors::operator[](CastColour c)
{
    switch (c) {
    case CastColour::Black: return black;
    case CastColour::White: return white;
    case CastColour::Red: return red;
    case CastColour::Cyan: return cyan;
    case CastColour::Green: return green;
    case CastColour::Magenta: return magenta;
    case CastColour::Yellow: return yellow;
    case CastColour::Blue: break;
    }
    return blue;
}

double ColourFactors::operator[](CastColour c) const
{
    return const_cast<ColourFactors&>(*this)[c];
}

uint32_t CastBlendColour(CastColour c)
{
    switch (c) {
    case CastColour::Black: return MakeColour(0, 0, 0);
    case CastColour::White: return MakeColour(255, 255, 255);
    case CastColour::Red: return MakeColour(255, 0, 0);
    case CastColour::Cyan: return MakeColour(0, 255, 255);
    case CastColour::Green: return MakeColour(0, 128, 0);
    case CastColour::Magenta: return MakeColour(255, 0, 255);
    case CastColour::Yellow: return MakeColour(255, 255, 0);
    case CastColour::Blue: break;
    }
    return MakeColour(0, 0, 255);
}

CastColour CastOpposite(CastColour c)
{
    switch (c) {
    case CastColour::Black: return CastColour::White;
    case CastColour::White: return CastColour::Black;
    case CastColour::Red: return CastColour::Cyan;
    case CastColour::Cyan: return CastColour::Red;
    case CastColour::Green: return CastColour::Magenta;
    case CastColour::Magenta: return CastColour::Green;
    case CastColour::Yellow: return CastColour::Blue;
    case CastColour::Blue: break;
    }
    return CastColour::Yellow;
}

void BlendTowardColour(Bitmap24& bitmap, uint32_t colour, int percent)
{
    if (bitmap.isNull())
        return;
    // A factor of 2 or more arrives here as 100 or more; filling keeps 100 - percent from going
    // negative and discards what earlier passes mixed in.
    if (percent >= 100) {
        bitmap.fill(ColourBlue(colour), ColourGreen(colour), ColourRed(colour));
        return;
    }
    // One table per channel (blue, green, red byte order).
    const int k[3] = {ColourBlue(colour), ColourGreen(colour), ColourRed(colour)};
    uint8_t table[3][256];
    // The two divisions truncate separately: c = 255 toward k = 255 at 12 percent gives 224 + 30 =
    // 254, so even white blended toward white darkens slightly.
    for (int ch = 0; ch < 3; ++ch)
        for (int c = 0; c < 256; ++c)
            table[ch][c] = static_cast<uint8_t>(std::clamp(c * (100 - percent) / 100 + k[ch] * percent / 100, 0, 255));
    const int width = bitmap.width();
    for (int y = 0; y < bitmap.height(); ++y) {
        uint8_t* p = bitmap.row(y);
        for (int x = 0; x < width; ++x, p += 3) {
            p[0] = table[0][p[0]];
            p[1] = table[1][p[1]];
            p[2] = table[2][p[2]];
        }
    }
}

void BlendColourFactors(Bitmap24& bitmap, const ColourFactors& factors)
{
    for (CastColour c : kCastColours) {
        const double f = factors[c];
        // Rounding matters because 1.15 - 1 falls just under 0.15 in binary, and a plain cast
        // would give 14 instead of 15.
        if (f != 1)
            BlendTowardColour(bitmap, CastBlendColour(c), static_cast<int>(std::nearbyint((f - 1) * 100)));
    }
}

void BlendColourFactors(Bitmap24& bitmap, double blue, double yellow, double magenta, double green, double cyan,
                        double red, double white, double black)
{
    // The parameters run in reverse of the struct's member order; all are doubles, so a swapped
    // pair would compile unnoticed.
    BlendColourFactors(bitmap, ColourFactors{black, white, red, cyan, green, magenta, yellow, blue});
}

void StepFactor(double& factor, double& opposite, double percent)
{
    const double s = 1 + percent / 100;
    // The opposite is undone first and any excess is dropped: at 12 percent an opposite of 1.05
    // becomes 0.9375, clamped to 1, and factor moves only on the next click.
    if (opposite != 1)
        opposite = std::clamp(opposite / s, 1.0, 3.5);
    else
        factor = std::clamp(factor * s, 1.0, 3.5);
}

ColourFactors LimitForDirectUse(const ColourFactors& factors)
{
    ColourFactors limited = factors;
    for (CastColour c : kCastColours)
        limited[c] = std::clamp(factors[c], 1.0, 2.0);
    return limited;
}
