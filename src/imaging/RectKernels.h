#pragma once
// In-place rectangle and region routines on 24-bit bitmaps: tint, smoothing,
// the cross blur, single pixels and rectangle copies. Rectangles are left,
// top inclusive and right, bottom exclusive unless a routine says otherwise;
// every routine clips to the bitmaps it touches.
#include "imaging/Bitmap24.h"
#include "imaging/PixelRect.h"

#include <cstdint>

class Region;

// Every channel c := round((1 - opacity)·c + opacity·colour channel), colour
// 0x00BBGGRR, opacity 0..1.
void TintRect(Bitmap24& bitmap, const PixelRect& rect, uint32_t colour, double opacity);
void TintRegion(Bitmap24& bitmap, const Region& region, uint32_t colour, double opacity);

// Replaces each pixel of columns min(x1, x2)..max(x1, x2) and rows
// min(y1, y2)..max(y1, y2), both bounds inclusive and limited so that the
// outermost ring of the bitmap is never touched, by the mean (rounded down)
// of its four direct neighbours, top to bottom and left to right in place:
// the pixels above and to the left have already been smoothed when read.
void SmoothRect4(Bitmap24& bitmap, int x1, int y1, int y2, int x2);
// SmoothRect4 with each rectangle's left, top, bottom and right as bounds, so
// the column right of and the row below each rectangle are smoothed too.
void SmoothRegion4(Bitmap24& bitmap, const Region& region);

// Diagonal blur at distance d (the editor's blur brush passes -1): rows
// top..bottom - 1 and columns left..right (right inclusive, never past the
// last column), in place, each channel := the mean (rounded down) of the
// pixels (x ± d, y ± d). A neighbour row y - d outside 0..bottom becomes y,
// y + d outside it becomes bottom - y; a neighbour column x - d outside the
// bitmap becomes x, x + d outside it becomes right - x; whatever still falls
// outside the bitmap becomes the pixel's own row or column. d = 0 does nothing.
void CrossBlurRect(Bitmap24& bitmap, int x1, int y1, int d, int x2, int y2);

// One pixel; GetPixel returns false (outputs untouched) and SetPixel does
// nothing outside the bitmap.
bool GetPixel(const Bitmap24& bitmap, int x, int y, uint8_t& blue, uint8_t& green, uint8_t& red);
void SetPixel(Bitmap24& bitmap, int x, int y, uint8_t blue, uint8_t green, uint8_t red);

// Copies the source, from (sourceX, sourceY) on, into the destination
// rectangle; both sides clipped to their bitmaps (nothing below 0).
void CopyRect(const Bitmap24& source, Bitmap24& destination, const PixelRect& rect, int sourceX, int sourceY);
// CopyRect per rectangle of the region, (sourceX, sourceY) being the source
// position of the region's bounding box's top-left corner.
void CopyRegion(const Bitmap24& source, Bitmap24& destination, const Region& region, int sourceX, int sourceY);

// Gives the bitmap a new size keeping the pixels it shares with the old one;
// new pixels are black.
void SetSizeKeeping(Bitmap24& bitmap, int width, int height);
