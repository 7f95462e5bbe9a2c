#pragma once
// Quarter turns, flips and the free rotation of layers. All return or fill
// 24-bit bitmaps and leave the source untouched.
#include "imaging/Bitmap24.h"

class Picture;

// Quarter turns by angle degrees (0, 90, 180, 270, 360, ...): 90 turns
// counter-clockwise, source (x, y) landing at (y, width - 1 - x); 180 lands it
// at (width - 1 - x, height - 1 - y); 270 turns clockwise, (x, y) landing at
// (height - 1 - y, x). Throws AppError "Rotate90:  Angle not positive multiple
// of 90 degrees" for a negative angle or one that is not a multiple of 90.
Bitmap24 Rotate90(int angle, const Bitmap24& bitmap);
// The same for a picture of any depth: throws AppError "Can Rotate90 only
// 24-bit bitmap" unless it holds 24 bits per pixel.
Bitmap24 Rotate90(int angle, const Picture& picture);

// A copy with the row order reversed (flipVertical) and/or each row reversed
// (mirrorHorizontal).
Bitmap24 FlipCopy(bool flipVertical, bool mirrorHorizontal, const Bitmap24& bitmap);
// The same for a picture of any depth: throws AppError "Can Flip/Reverse only
// 24-bit bitmap" unless it holds 24 bits per pixel.
Bitmap24 FlipCopy(bool flipVertical, bool mirrorHorizontal, const Picture& picture);

// Rotate90 into a destination sized by the turn (sides swapped for 90 and
// 270), with the same angle test and message. Source and destination may be
// the same bitmap.
void RotateInto(int angle, const Bitmap24& source, Bitmap24& destination);

// In place, through a flipped copy.
void FlipVertical(Bitmap24& bitmap);
void MirrorHorizontal(Bitmap24& bitmap);
void Rotate180(Bitmap24& bitmap);

// Rotates by angleDegrees about the centre (width div 2, height div 2) into a
// destination of the source's size, sampling bilinearly; destination pixels
// whose nearest source pixel lies outside the source are white. Source and
// destination may be the same bitmap.
void RotateArbitrary(const Bitmap24& source, Bitmap24& destination, double angleDegrees);
