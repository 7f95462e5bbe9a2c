#pragma once
// Softening of a mask's staircase edges towards white (transparent).
#include "imaging/Bitmap24.h"

// Blends the pixels that follow a white-to-non-white border along the rows
// (left to right, then right to left) and then along the columns (the same
// two passes on the bitmap turned a quarter turn counter-clockwise, turned
// back afterwards) towards white, over runs of up to amount + 1 pixels whose
// length follows the neighbouring row. The bitmap is a grey mask: the first
// byte of a pixel decides whether it is white (255); all three are blended.
void AntialiasEdges(Bitmap24& bitmap, int amount);

// One of the row passes: every row from the top, walked left to right
// (direction 1) or right to left (-1), in place. A non-white pixel that
// follows a white one (or starts the row) has an edge when it lies in the
// first row or exactly one of the pixels above and below it is white; the
// run then covers 1 + the white pixels next to it in the row on the white
// side (in the first row: 1 + the non-white pixels behind it in the second
// row), at most amount of them, and blends each pixel towards white with
// factors starting at 0.3, 0.75, 0.8 or 0.9 for runs of 1, 2, 3 or more.
void AntialiasRows(Bitmap24& bitmap, int direction, int amount);
