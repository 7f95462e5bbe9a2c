#pragma once
// The photo doctor's fixed recipes: for each named fault a short sequence of
// the adjustment operations, applied to the viewer's image exactly as the
// same clicks in the adjustments panel would.
#include "imaging/ColourCast.h"

#include <QString>
#include <functional>
#include <vector>

class CLNegImage;

struct RecipeStep {
    enum Kind {
        Brightness,      // SetBrightness(value, relative)
        Contrast,        // SetContrast(value, relative)
        Saturation,      // SetSaturation(saturation slider + value, absolute)
        Sharpen,         // SetSharpen(value, relative)
        White,           // colour blend with white = factor, every other factor 0
        Cast,            // blend with colour 1.04 and white 1.02, then the record
                         // of colour + 0.04 and white + 0.02
    };
    Kind kind;
    int value = 0;
    double factor = 0;
    CastColour colour = CastColour::Black;
};

struct ClarivoRecipe {
    const char* button;  // objectName
    const char* caption;
    std::vector<RecipeStep> steps;
};

// In the order the buttons are shown.
const std::vector<ClarivoRecipe>& ClarivoRecipes();
const ClarivoRecipe* FindClarivoRecipe(const QString& button);

// Runs the steps on the image CLNegImage works on; saturationSlider reads the
// panel's slider at the moment of the step.
void ApplyClarivoRecipe(const ClarivoRecipe& recipe, CLNegImage& negImage, const std::function<int()>& saturationSlider);
