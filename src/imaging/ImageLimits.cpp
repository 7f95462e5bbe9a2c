/*
 * Judges from declared sizes alone whether a picture may be decoded, before memory is taken for
 * it. PngDataCanFill relies on FitsDecodeLimit first, which bounds the numbers it multiplies.
 */
#include "imaging/ImageLimits.h"

#include <QImageReader>
#include <algorithm>

bool FitsDecodeLimit(int64_t width, int64_t height)
{
    // With sides up to a billion, stride * height stays near 3e18, within int64_t.
    if (width <= 0 || height <= 0 || width > 1'000'000'000 || height > 1'000'000'000)
        return false;
    // Rows are padded to a multiple of 4 bytes: width 5 needs 15 and takes 16.
    const int64_t stride = (width * 3 + 3) & ~int64_t(3);
    return stride * height <= kMaxDecodedBytes;
}

void RaiseQtImageAllocationLimit()
{
    // Qt counts this limit in megabytes, so 2^30 bytes becomes 1024.
    QImageReader::setAllocationLimit(static_cast<int>(kMaxDecodedBytes >> 20));
}

namespace {

uint32_t be32(const QByteArray& b, qsizetype at)
{
    return uint32_t(uchar(b[at])) << 24 | uint32_t(uchar(b[at + 1])) << 16 | uint32_t(uchar(b[at + 2])) << 8
           | uint32_t(uchar(b[at + 3]));
}

int pngChannels(int colourType)
{
    switch (colourType) {
    case 2: return 3; // RGB
    case 4: return 2; // grey and alpha
    case 6: return 4; // RGBA
    default: return 1; // grey, palette
    }
}

} // namespace

bool PngDataCanFill(const QByteArray& bytes)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    constexpr qsizetype kHeaderEnd = 8 + 8 + 13;
    if (!bytes.startsWith(signature) || bytes.size() < kHeaderEnd || bytes.mid(12, 4) != "IHDR")
        return true;
    const int64_t width = be32(bytes, 16), height = be32(bytes, 20);
    if (!FitsDecodeLimit(width, height))
        return false; // refused by the size limit anyway; the sums below stay small
    const int64_t bitsPerPixel = int64_t(uchar(bytes[24])) * pngChannels(uchar(bytes[25]));
    // Each PNG row starts with a filter byte, and partial bytes round up: 5 pixels of 1 bit take 1
    // + 1 = 2.
    const int64_t rawBytes = height * (1 + (width * bitsPerPixel + 7) / 8);
    int64_t compressed = 0;
    for (qsizetype at = 8; at + 8 <= bytes.size();) {
        const int64_t length = be32(bytes, at);
        if (length > bytes.size() - at - 8)
            return false; // a chunk longer than the file (the reader would allocate it)
        if (bytes.mid(at + 4, 4) == "IDAT")
            compressed += length;
        // Besides its data a chunk has 12 bytes: length, type and checksum.
        at += qsizetype(length + 12);
    }
    constexpr int64_t kDeflateBestRatio = 1032;
    return rawBytes <= kDeflateBestRatio * compressed + 1024;
}
