/*
 * Holds a fixed table of picture corrections and runs a chosen one step by step on a CLNegImage.
 * Each step becomes one adjustment call or one colour blend, in the order listed. Colour casts
 * also update the factors kept in the viewer's configuration, if there is a viewer.
 */
#include "viewer/ClarivoRecipes.h"

#include "imaging/CLImageConfig.h"
#include "imaging/CLNegImage.h"

namespace {

RecipeStep Bright(int v) { return {RecipeStep::Brightness, v}; }
RecipeStep Contr(int v) { return {RecipeStep::Contrast, v}; }
RecipeStep Satur(int v) { return {RecipeStep::Saturation, v}; }
RecipeStep Sharp(int v) { return {RecipeStep::Sharpen, v}; }
RecipeStep White(double f) { return {RecipeStep::White, 0, f}; }
// The 1.04 belongs with the 0.04 recorded when the step runs; change both together.
RecipeStep Cast(CastColour c) { return {RecipeStep::Cast, 0, 1.04, c}; }

// The record keeps the cast factor 0.04 (white 0.02) above what was blended.
void AddToFactor(CLImageConfig& config, CastColour colour, double amount)
{
    switch (colour) {
    case CastColour::Black: config.SetBlackFactor(config.BlackFactor() + amount); break;
    case CastColour::White: config.SetWhiteFactor(config.WhiteFactor() + amount); break;
    case CastColour::Red: config.SetRedFactor(config.RedFactor() + amount); break;
    case CastColour::Cyan: config.SetCyanFactor(config.CyanFactor() + amount); break;
    case CastColour::Green: config.SetGreenFactor(config.GreenFactor() + amount); break;
    case CastColour::Magenta: config.SetMagentaFactor(config.MagentaFactor() + amount); break;
    case CastColour::Yellow: config.SetYellowFactor(config.YellowFactor() + amount); break;
    case CastColour::Blue: config.SetBlueFactor(config.BlueFactor() + amount); break;
    }
}

void Blend(CLNegImage& neg, const ColourFactors& f)
{
    // The arguments go from blue to black, the reverse of the order of the cases above. A swapped
    // pair would still compile, as all are plain factors.
    neg.ApplyColourFactors(f.blue, f.yellow, f.magenta, f.green, f.cyan, f.red, f.white, f.black);
}

} // namespace

const std::vector<ClarivoRecipe>& ClarivoRecipes()
{
    static const std::vector<ClarivoRecipe> recipes = {
        {"BitBtn10", "Aplicar vitamina", {Bright(30), Contr(25), Satur(-15), White(1.05), Sharp(1)}},
        {"BitBtn2", "Está escura", {Bright(25), Contr(16), Satur(-20), White(1.07)}},
        {"BitBtn3", "Está muito clara", {Bright(-20), Contr(-5), Satur(5)}},
        {"BitBtn4", "Está sem vida", {Bright(5), Contr(10), Satur(35)}},
        {"BitBtn5", "Está com excesso de cor", {Satur(-20)}},
        {"BitBtn6", "Está rosada", {Cast(CastColour::Green), Contr(5)}},
        {"BitBtn8", "Está esverdeada", {Cast(CastColour::Magenta), Contr(5)}},
        {"BitBtn7", "Está amarelada", {Cast(CastColour::Blue), Contr(5)}},
        {"BitBtn9", "Está azulada", {Cast(CastColour::Yellow), Contr(5)}},
        {"BitBtn1", "Está avermelhada", {Cast(CastColour::Cyan), Contr(5)}},
        {"BitBtn12", "Com tons de verde-piscina", {Cast(CastColour::Red), Contr(5)}},
    };
    return recipes;
}

const ClarivoRecipe* FindClarivoRecipe(const QString& button)
{
    // The pointer leads into the static table, so it stays valid after the call; an unknown button
    // gives null.
    for (const ClarivoRecipe& r : ClarivoRecipes())
        if (button == QLatin1String(r.button))
            return &r;
    return nullptr;
}

void ApplyClarivoRecipe(const ClarivoRecipe& recipe, CLNegImage& neg, const std::function<int()>& saturationSlider)
{
    for (const RecipeStep& step : recipe.steps) {
        switch (step.kind) {
        case RecipeStep::Brightness: neg.SetBrightness(step.value, false); break;
        case RecipeStep::Contrast: neg.SetContrast(step.value, false); break;
        // Saturation is set as an absolute position, so the step is added to the slider: at 260, a
        // step of -15 sets 245. The slider is read now, not before the loop, so it reflects the
        // steps already run.
        case RecipeStep::Saturation: neg.SetSaturation(saturationSlider() + step.value, true); break;
        case RecipeStep::Sharpen: neg.SetSharpen(step.value, false); break;
        case RecipeStep::White: {
            ColourFactors f{0, 0, 0, 0, 0, 0, 0, 0};
            // This blend leaves the viewer's recorded factors as they are, unlike a cast.
            f.white = step.factor;
            Blend(neg, f);
            break;
        }
        case RecipeStep::Cast: {
            ColourFactors f{0, 0, 0, 0, 0, 0, 0, 0};
            f[step.colour] = step.factor;
            // Set after the cast colour, so a cast of White would end at 1.02 rather than 1.04; no
            // recipe in the table has one.
            f.white = 1.02;
            Blend(neg, f);
            // Without a viewer the blend still happens and only the record is skipped. With one, a
            // green cast raises the green factor by 0.04 and the white factor by 0.02, and running
            // it again adds the same amounts once more.
            if (NegImageViewer* viewer = neg.Viewer()) {
                AddToFactor(viewer->ImageConfig(), step.colour, 0.04);
                AddToFactor(viewer->ImageConfig(), CastColour::White, 0.02);
            }
            break;
        }
        }
    }
}
