#pragma once
// A JPEG picture at one eighth of its size (each side divided by 8, rounded
// up), made from the DC coefficients alone: every 8 x 8 block becomes one
// pixel, as libjpeg's 1/8 scale does for the luminance. Only the DC terms are
// kept while the entropy-coded data is read, so this is faster than the full
// decoder at that scale; colour planes that are subsampled are widened by
// repetition. The EXIF orientation is applied to the result (upright, as
// the full decoder gives it).
//
// Handles Huffman-coded files of 8-bit samples, grey, YCbCr or RGB without
// subsampling: sequential ones (any scans, any restart interval) and
// progressive ones, whose DC scans are read while every AC scan is passed
// over unread, so a progressive photo costs little more than its first scan.
// The arithmetic is libjpeg's at its 1/8 scale (quantisers taken at each
// component's first scan, its range limit, its colour-space guess), and what
// libjpeg refuses is refused. Anything else (arithmetic coding, CMYK, a
// progressive component without AC scans, whose DC terms libjpeg smooths, a
// luminance sampled below the colour planes)
// and any damaged or truncated data returns false and leaves out empty: the
// caller then uses the full decoder, which decides how the file fails. Memory
// stays proportional to the data: a frame declaring more blocks than the
// file could hold is refused before anything is allocated.
#include "imaging/Bitmap24.h"

#include <cstddef>
#include <cstdint>

bool DecodeJpegEighth(const uint8_t* data, std::size_t size, Bitmap24& out);
