#pragma once
// Small image files generated in the tests: pictures with known pixels and
// hand-built GIF and WMF files, plus a look at the quantisation tables of a
// JPEG file.
#include "imaging/Bitmap24.h"

#include <QByteArray>
#include <QImage>
#include <array>
#include <vector>

namespace image_fixtures {

// Every pixel different: blue = x * 7, green = y * 11, red = x + y (mod 256).
Bitmap24 Gradient(int width, int height);
// A JPEG of Gradient(width, height) at the given quality.
QByteArray JpegOf(int width, int height, int quality = 90);
// The same picture with progressive scans.
QByteArray ProgressiveJpegOf(int width, int height);
// The same picture written by libjpeg, sequential or progressive, with
// Huffman or arithmetic coding.
QByteArray LibjpegJpegOf(int width, int height, bool progressive, bool arithmetic);
// A CMYK JPEG (no Adobe segment) whose rows and columns all differ.
QByteArray CmykJpegOf(int width, int height);
// An 8-bit indexed BMP file of 4 x 3 pixels using four of its colours.
QByteArray IndexedBmp();
QImage IndexedImage();
// A GIF of two 3 x 2 frames: the first red on the top row and blue below, the
// second all green.
QByteArray TwoFrameGif();
// A placeable metafile of 40 x 30 pixels (at 96 dpi) with a solid red
// rectangle from (10, 5) to (30, 20) on an unpainted background.
QByteArray RedRectangleWmf();

using QuantTable = std::array<unsigned, 64>;
// The luminance and chrominance tables written in a JPEG file.
std::vector<QuantTable> QuantTablesOf(const QByteArray& jpeg);
// The tables libjpeg writes for a quality (baseline).
std::vector<QuantTable> QuantTablesForQuality(int quality);

} // namespace image_fixtures
