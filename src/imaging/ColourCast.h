#pragma once
// Colour-cast correction: the picture blended toward eight fixed colours, each
// with its own factor (at least 1; 1 = colour not mixed in). The factors come
// in complementary pairs and are applied in the order black, white, red, cyan,
// green, magenta, yellow, blue.
#include "imaging/Bitmap24.h"

#include <array>
#include <cstdint>

enum class CastColour { Black, White, Red, Cyan, Green, Magenta, Yellow, Blue };

struct ColourFactors {
    double black = 1, white = 1, red = 1, cyan = 1, green = 1, magenta = 1, yellow = 1, blue = 1;

    double& operator[](CastColour c);
    double operator[](CastColour c) const;
    bool operator==(const ColourFactors&) const = default;
};

// The eight colours in application order.
inline constexpr std::array<CastColour, 8> kCastColours = {CastColour::Black, CastColour::White, CastColour::Red,
                                                           CastColour::Cyan,  CastColour::Green, CastColour::Magenta,
                                                           CastColour::Yellow, CastColour::Blue};
// The blend colour (0x00BBGGRR): black, white, red, cyan, green at half
// intensity (0, 128, 0), magenta, yellow, blue.
uint32_t CastBlendColour(CastColour c);
// The complementary colour of the pair.
CastColour CastOpposite(CastColour c);

// Blends every pixel toward the colour (0x00BBGGRR) by percent: 100 or more
// fills the bitmap with the colour; otherwise each channel c with the
// colour's channel k becomes floor(c*(100-percent)/100) + floor(k*percent/100).
void BlendTowardColour(Bitmap24& bitmap, uint32_t colour, int percent);
// Each factor other than 1, in application order, blends at
// percent = round((factor - 1) * 100), ties to even.
void BlendColourFactors(Bitmap24& bitmap, double blue, double yellow, double magenta, double green, double cyan,
                        double red, double white, double black);
void BlendColourFactors(Bitmap24& bitmap, const ColourFactors& factors);

// One click on a colour: with s = 1 + percent/100, when the opposite factor is
// not 1 it is divided by s (kept within 1..3.5); otherwise this factor is
// multiplied by s (kept within 1..3.5).
void StepFactor(double& factor, double& opposite, double percent);
// Each factor limited to 1..2 (what the direct entry of the photo doctor and
// the macro replay apply; 0 from an empty record becomes 1).
ColourFactors LimitForDirectUse(const ColourFactors& factors);
