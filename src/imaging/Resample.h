#pragma once
// Bilinear resizing in integer fixed point: 15 fraction bits for the viewer's
// resize and the thumbnails, 16 for the layer editor. An empty source or
// destination leaves the destination as it is.
#include "imaging/Bitmap24.h"
#include "imaging/PixelRect.h"

// The source stretched to width × height. Steps are built from the size
// minus one, so the last destination pixel samples just before the source's
// last pixel; the source's own size gives an exact copy.
Bitmap24 StretchBilinear(const Bitmap24& source, int width, int height);
// The same, drawn onto the canvas at the rectangle's top-left corner (clipped
// to the canvas); a rectangle without pixels draws nothing.
void StretchBilinear(const Bitmap24& source, Bitmap24& canvas, const PixelRect& rect);

// Fills the already sized destination with the source resized, steps built
// from the size minus one. mirror: 0 none, 1 left-right, 2 top-bottom, 3 both.
void SmoothResize(const Bitmap24& source, Bitmap24& destination, int mirror);
// SmoothResize into the rectangle of the destination (clipped to it).
void SmoothResizeInto(Bitmap24& destination, const Bitmap24& source, const PixelRect& rect, int mirror);

// Fills the already sized destination with the source resized, 16 fraction
// bits, steps built from the full size. The four weights add up to 65535, so
// a channel value of 255 comes out as 254.
void HighQualityStretch(const Bitmap24& source, Bitmap24& destination);

// Fills the already sized destination with the source stretched by picking
// pixels: destination (i, j) takes source (i·sourceWidth div destWidth,
// j·sourceHeight div destHeight), so every value is a source value.
void NearestStretch(const Bitmap24& source, Bitmap24& destination);
