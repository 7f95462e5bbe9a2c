#pragma once
// JPEG decoding with libjpeg-turbo straight into Bitmap24 rows. Every picture
// comes out as 24 bits (grey and CMYK files are converted) and upright: the
// EXIF orientation is applied while decoding. A damaged or
// truncated file (arithmetic-coded data that ends before its last MCU row
// included), a file with too many progressive scans, a Huffman-coded frame
// whose first scan could not fit in the rest of the file, an arithmetic-coded
// frame with thousands of blocks per byte of file, and a decode whose
// picture and libjpeg buffers together pass kMaxDecodedBytes (checked before
// either is allocated) all fail; nothing is printed and the program never
// exits.
#include "imaging/Bitmap24.h"

#include <QString>
#include <atomic>
#include <cstddef>
#include <cstdint>

struct JpegDecodeOptions {
    // Output scale in eighths: 8 full size, 4 half size, 1 one eighth.
    int scaleEighths = 8;
    // When both are above 0 the scale is chosen instead: the smallest M/8
    // (M = 1..8) whose result is at least atLeastWidth x atLeastHeight, full
    // size when none is.
    int atLeastWidth = 0;
    int atLeastHeight = 0;
    // Fast, lower-quality integer DCT instead of the accurate one.
    bool fastDct = false;
    // The EXIF orientation applied (atLeastWidth and atLeastHeight are then
    // upright sides too). Off reads the stored rows as they stand.
    bool upright = true;
    // When set, the decode stops and fails soon after it turns true (a
    // picture nobody waits for any more).
    const std::atomic<bool>* cancel = nullptr;
};

struct JpegDecodeResult {
    bool ok = false;
    bool tooLarge = false; // refused by the size limit
    QString error;         // why it failed
    bool cancelled = false; // stopped through JpegDecodeOptions::cancel
};

// Decodes JPEG bytes into out. out's memory is reused when its size already
// matches; on failure out is left empty.
JpegDecodeResult DecodeJpeg(const uint8_t* data, std::size_t size, Bitmap24& out,
                            const JpegDecodeOptions& options = {});
// The same for a file, read whole first.
JpegDecodeResult DecodeJpegFile(const QString& path, Bitmap24& out, const JpegDecodeOptions& options = {});

// Upright width and height from the header only (the sides swapped when the
// EXIF orientation turns the picture a quarter); false when the header is
// unreadable.
bool ReadJpegSize(const uint8_t* data, std::size_t size, int& width, int& height);
