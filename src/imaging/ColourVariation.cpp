/*
 * Keeps a set of colour factors and draws small previews from them. Click stores what AfterClick
 * computes and ClickPreview draws that same computation, so the two cannot drift apart. The step
 * percentage is one variable shared by all instances.
 */
#include "imaging/ColourVariation.h"

#include <QImage>
#include <algorithm>
#include <cmath>

namespace {
double g_stepPercent = 12;
}

double ColourVariation::StepPercent()
{
    return g_stepPercent;
}

void ColourVariation::SetStepPercent(double percent)
{
    g_stepPercent = percent;
}

void ColourVariation::Click(CastColour colour)
{
    m_factors = AfterClick(colour);
}

ColourFactors ColourVariation::AfterClick(CastColour colour) const
{
    ColourFactors next = m_factors;
    // Both references point into the copy, so m_factors changes only when Click assigns the
    // result.
    StepFactor(next[colour], next[CastOpposite(colour)], g_stepPercent);
    return next;
}

Bitmap24 ColourVariation::Thumbnail(const Bitmap24& picture, int box)
{
    if (picture.isNull())
        return {};
    const double w = picture.width(), h = picture.height();
    int width = box, height = box;
    // A 1000 x 4 picture in a box of 110 gives 0.44, which rounds to 0; the minimum keeps one row.
    if (w > h)
        height = std::max(1, static_cast<int>(std::nearbyint(box * h / w)));
    else
        width = std::max(1, static_cast<int>(std::nearbyint(box * w / h)));
    return Bitmap24::fromQImage(picture.view().scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

Bitmap24 ColourVariation::CurrentPreview(const Bitmap24& thumbnail) const
{
    Bitmap24 preview = thumbnail;
    BlendColourFactors(preview, m_factors);
    return preview;
}

Bitmap24 ColourVariation::ClickPreview(const Bitmap24& thumbnail, CastColour colour) const
{
    Bitmap24 preview = thumbnail;
    BlendColourFactors(preview, AfterClick(colour));
    return preview;
}
