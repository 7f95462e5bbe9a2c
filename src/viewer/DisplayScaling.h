#pragma once
// Scaled copies of a render buffer for the screen. Both functions read the
// source once per call and cost in proportion to what they produce, so a
// 24-megapixel picture can be shown fitted or zoomed without rescaling the
// whole picture at every paint.
#include "imaging/Bitmap24.h"
#include "imaging/PixelRect.h"

// The whole source scaled to width × height, smoothly: each destination pixel
// is the average of the source pixels it covers when shrinking, bilinear
// when enlarging. An empty source or size gives an empty bitmap.
Bitmap24 ScaleForDisplay(const Bitmap24& source, int width, int height);

// The part of the source scaled to scaledWidth × scaledHeight that lies in
// part (scaled coordinates, clipped to the scaled size), sampled at the
// source pixel under each pixel's centre: what a plain stretched draw shows there.
Bitmap24 SampleScaledPart(const Bitmap24& source, int scaledWidth, int scaledHeight, const PixelRect& part);
