#pragma once
// The render rule: the picture copied into a 24-bit buffer of its own size,
// then the steps GrayScale, Lightness, Sponge, Saturation, GaussianBlur,
// Contrast, Sharpen in that fixed order, each only when its option is not
// neutral.
#include "imaging/BitmapOptions.h"
#include "imaging/Bitmap24.h"

#include <cstdint>

class Picture;

void RenderOptions(const Picture& picture, const BitmapOptions& options, Bitmap24& buffer);
// The steps alone, on a buffer that already holds the picture.
void RenderSteps(Bitmap24& buffer, const BitmapOptions& options);
// How many values one render of a width × height picture draws from the
// program-wide generator (the sponge step draws three per pixel).
uint64_t RenderDraws(const BitmapOptions& options, int width, int height);
