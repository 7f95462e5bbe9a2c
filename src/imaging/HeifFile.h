#pragma once
// HEIC/HEIF and AVIF pictures (what phones write) through libheif, as
// upright 24-bit bitmaps: libheif applies the file's own rotation and mirror,
// and transparent parts come out on white, as the other readers give them.
//
// The file comes from outside: the picture's size is checked before anything
// is decoded, and a decode whose planes, libheif's output and the bitmap
// together would pass kMaxDecodedBytes is refused. For a tile such a picture
// gives the largest preview the file carries that fits instead.
#include "imaging/Bitmap24.h"

#include <QString>
#include <cstddef>
#include <cstdint>

enum class HeifPurpose {
    Whole, // the picture itself, or nothing
    Tile,  // a picture too large to decode whole may give its preview
};

// False (out left empty) when the data is not a readable picture.
bool DecodeHeif(const uint8_t* data, std::size_t size, Bitmap24& out, HeifPurpose purpose = HeifPurpose::Whole);
// The same with another budget (bytes) for a decode's working memory than
// kMaxDecodedBytes, so a test can stand for a picture too large to decode.
bool DecodeHeif(const uint8_t* data, std::size_t size, Bitmap24& out, HeifPurpose purpose, int64_t budget);
// The same for a file, read whole first.
bool ReadHeifFile(const QString& path, Bitmap24& out, HeifPurpose purpose = HeifPurpose::Whole);
