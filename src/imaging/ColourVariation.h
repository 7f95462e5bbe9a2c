#pragma once
// What the colour-variation window works with: the eight factors (reset to 1
// at every opening), the program-wide step percentage of a click, the
// thumbnail-sized copy and the previews drawn from it. Previews never touch
// the picture or the adjustment state.
#include "imaging/Bitmap24.h"
#include "imaging/ColourCast.h"

class ColourVariation {
public:
    // Percent of one click: 12 when the program starts; the window's track bar
    // sets it (position / 100) whenever the user moves it, and it keeps its
    // value between openings.
    static double StepPercent();
    static void SetStepPercent(double percent);

    const ColourFactors& Factors() const { return m_factors; }
    // Every factor back to 1.
    void Reset() { m_factors = ColourFactors{}; }
    // One click on a colour: StepFactor for it and its opposite.
    void Click(CastColour colour);
    // The factors one more click on the colour would give.
    ColourFactors AfterClick(CastColour colour) const;

    // The thumbnail-sized copy: the longer side stretched (nearest pixel) to
    // box, the other keeping the aspect ratio, rounded.
    static Bitmap24 Thumbnail(const Bitmap24& picture, int box = 110);
    // The current result and the outcome of one more click on a colour,
    // drawn from the thumbnail.
    Bitmap24 CurrentPreview(const Bitmap24& thumbnail) const;
    Bitmap24 ClickPreview(const Bitmap24& thumbnail, CastColour colour) const;

private:
    ColourFactors m_factors;
};
