#pragma once
// The steps of the render rule: each works in place on a 24-bit bitmap,
// scanning rows from the top and each row from the left, and returns at once
// when its parameter does nothing. Channels are treated alike; results are
// limited to 0..255. The neighbourhood steps (sponge, Gaussian blur, sharpen)
// read neighbours that the same pass has already written: that order is part
// of the result.
#include "imaging/Bitmap24.h"

#include <array>
#include <cstdint>

using ToneTable = std::array<uint8_t, 256>;

// Lightness a (-200..200): a <= 0: t[i] = i - floor(i*|a|/256);
// a > 0: t[i] = i + floor(a*(255-i)/256).
ToneTable LightnessTable(int amount);
// Contrast a (-255..255): i <= 126: t[i] = i - trunc(|128-i|*a/256);
// i >= 127: t[i] = i + trunc(|128-i|*a/256).
ToneTable ContrastTable(int amount);
// Every channel of every pixel through the table.
void ApplyToneTable(Bitmap24& bitmap, const ToneTable& table);

// Grey = floor(B/3) + floor(G/3) + floor(R/3) on all three channels.
void GrayStep(Bitmap24& bitmap);
void LightnessStep(Bitmap24& bitmap, int amount);
// Scatter ("Borrar", 1..10): each pixel in scan order takes the value that a
// random pixel at most `amount` away holds at that moment. Draws three values
// per pixel from the program-wide generator (distance, x, y).
void SpongeStep(Bitmap24& bitmap, int amount);
// Saturation (0..1000; 256 keeps the colours, 0 makes grey).
void SaturationStep(Bitmap24& bitmap, int amount);
// Smoothing ("Suavizar", 0..5): passes at distances n, n-1, ..., 1, each
// (12*c + the four diagonal neighbours) / 16.
void GaussianBlurStep(Bitmap24& bitmap, int passes);
void ContrastStep(Bitmap24& bitmap, int amount);
// Sharpening ("Desembaçar", 0..5): one pass at that distance moving each
// channel half-way towards c + (c - mean of its eight neighbours).
void SharpenStep(Bitmap24& bitmap, int distance);
