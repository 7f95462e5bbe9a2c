#pragma once
// Limits every image reader applies before it allocates, so a hostile or
// damaged file is a failed load instead of a multi-gigabyte allocation.
#include <QByteArray>
#include <cstdint>

// Largest decoded picture accepted: 1 GiB of 24-bit pixels (about 350
// megapixels).
constexpr int64_t kMaxDecodedBytes = int64_t(1) << 30;

// Largest number of scans read from a progressive JPEG file (real files have
// about ten; thousands of empty scans would make decoding crawl).
constexpr int kMaxJpegScans = 500;

// True when a width x height picture fits kMaxDecodedBytes as a 24-bit bitmap.
bool FitsDecodeLimit(int64_t width, int64_t height);

// False for PNG bytes whose compressed picture data (the IDAT chunks, at
// deflate's best ratio of 1032 to 1) could not fill the rows the header
// declares, or with a chunk longer than the file (a cut file included); true
// for anything else (the reader decides). Checked before Qt's reader
// allocates the whole picture or a chunk.
bool PngDataCanFill(const QByteArray& bytes);

// Raises Qt's image reader allocation limit to kMaxDecodedBytes (Qt's own
// default is 128 MB). Cheap; every Qt-based reader calls it before reading.
void RaiseQtImageAllocationLimit();
