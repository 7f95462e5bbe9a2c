/*
 * Fills the buffer with a 24-bit copy of the picture and then alters it in place, each step
 * working on the previous one's output. Reordering the steps would change the result.
 */
#include "imaging/RenderOptions.h"

#include "imaging/Picture.h"
#include "imaging/RenderSteps.h"

void RenderOptions(const Picture& picture, const BitmapOptions& options, Bitmap24& buffer)
{
    if (picture.is24Bit())
        buffer = picture.bitmap(); // reuses the buffer's memory when the size is unchanged
    else
        buffer = picture.to24Bit();
    RenderSteps(buffer, options);
}

void RenderSteps(Bitmap24& buffer, const BitmapOptions& o)
{
    if (o.GrayScale)
        GrayStep(buffer);
    if (o.Lightness != 0)
        LightnessStep(buffer, o.Lightness);
    if (o.Sponge != 0)
        SpongeStep(buffer, o.Sponge);
    // Here -1 means off, since 0 is a real setting that makes grey.
    if (o.Saturation != -1)
        SaturationStep(buffer, o.Saturation);
    if (o.GaussianBlur != 0)
        GaussianBlurStep(buffer, o.GaussianBlur);
    if (o.Contrast != 0)
        ContrastStep(buffer, o.Contrast);
    if (o.Sharpen != 0)
        SharpenStep(buffer, o.Sharpen);
}

uint64_t RenderDraws(const BitmapOptions& options, int width, int height)
{
    // A negative Sponge counts as no draws because SpongeStep returns before touching the
    // generator.
    if (options.Sponge <= 0 || width <= 0 || height <= 0)
        return 0;
    return 3ull * static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
}
