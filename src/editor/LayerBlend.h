#pragma once
// The blending of a layer onto a picture, row at a time for large pictures.
// Per pixel with mask value m (first byte), layer transparency x, layer
// colour s and picture colour d, per byte: t = (1 - m/255)·(1 - x); t = 0
// keeps d, t >= 1 takes s, otherwise d := round(t·s + (1 - t)·d), and with
// x = 0 the reduced form d := round((1 - m/255)·s + (m/255)·d); rounding to
// nearest, ties to even, on the double result. Gives exactly the bytes of
// BlendRectWithMask.
#include "imaging/Bitmap24.h"
#include "imaging/PixelRect.h"

// The destination rectangle reads the source and the mask (which share
// coordinates) from (sourceX, sourceY) on; clipped to all three bitmaps.
// transparency lies in 0..1.
void BlendLayerRect(const Bitmap24& source, const Bitmap24& mask, Bitmap24& destination, const PixelRect& rect,
                    int sourceX, int sourceY, double transparency);
