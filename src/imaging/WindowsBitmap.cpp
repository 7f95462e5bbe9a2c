/*
 * Converts between Windows bitmap bytes and pictures in memory. Decoding starts with readHeader,
 * which checks the declared size against the data before pixel storage is allocated. Plain 24-bit
 * files are then copied row by row, and other kinds go to Qt's reader. Encoding splits the same
 * way: 24-bit pixels are laid out by hand and other depths go to Qt's writer. Decoding reports
 * failure with false and an optional text, encoding with an empty array.
 */
#include "imaging/WindowsBitmap.h"

#include "imaging/ImageLimits.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr uint32_t kRgb = 0;       // uncompressed
constexpr uint32_t kBitfields = 3; // uncompressed with channel masks
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr int64_t kMostPixelsPerRun = 255; // one two-byte run

uint16_t u16(const uchar* p) { return uint16_t(p[0] | p[1] << 8); }
// Each byte is widened before its shift; as an int, a high byte of 128 or more shifted by 24 would
// run into the sign bit.
uint32_t u32(const uchar* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
int32_t i32(const uchar* p) { return int32_t(u32(p)); }

// Writes the low byte first and advances the caller's pointer, so the order of the put calls is
// the layout of the file.
void put16(uchar*& p, uint16_t v)
{
    *p++ = uchar(v);
    *p++ = uchar(v >> 8);
}
void put32(uchar*& p, uint32_t v)
{
    put16(p, uint16_t(v));
    put16(p, uint16_t(v >> 16));
}

struct Header {
    uint32_t pixelOffset = 0;
    // Sizes are kept in 64 bits so that the absolute value of the lowest 32-bit height,
    // -2147483648, can be represented.
    int64_t width = 0;
    int64_t height = 0; // positive: rows stored bottom-up
    int bitCount = 0;
    uint32_t compression = kRgb;
};

// Returns false in every case so that callers can report and leave in one statement; error may be
// null.
bool fail(QString* error, const char* why)
{
    if (error)
        *error = QString::fromLatin1(why);
    return false;
}

bool readHeader(const QByteArray& bytes, Header& h, QString* error)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    // 26 bytes are the file header plus the 12-byte core header, the least that the reads in the
    // first branch below need.
    if (size < kFileHeaderSize + 12 || p[0] != 'B' || p[1] != 'M')
        return fail(error, "Not a Windows bitmap");
    h.pixelOffset = u32(p + 10);
    const uint32_t infoSize = u32(p + 14);
    if (infoSize == 12) { // OS/2 core header
        // Core sizes are unsigned, so the height cannot be negative and rows count as bottom-up;
        // compression keeps its default kRgb.
        h.width = u16(p + 18);
        h.height = u16(p + 20);
        h.bitCount = u16(p + 24);
    } else if (infoSize >= kInfoHeaderSize && size >= kFileHeaderSize + kInfoHeaderSize) {
        h.width = i32(p + 18);
        h.height = i32(p + 22);
        h.bitCount = u16(p + 28);
        h.compression = u32(p + 30);
    } else {
        return fail(error, "Bad bitmap header");
    }
    switch (h.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32:
        break;
    default:
        return fail(error, "Unsupported bitmap depth");
    }
    if (!FitsDecodeLimit(h.width, std::llabs(h.height)))
        return fail(error, "Bitmap size out of range");
    if (h.compression == kRgb || h.compression == kBitfields) {
        // Rows are rounded up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, and (120 +
        // 31) / 32 = 4 units make 16 bytes.
        const int64_t rowBytes = ((h.width * h.bitCount + 31) / 32) * 4;
        if (int64_t(h.pixelOffset) + rowBytes * std::llabs(h.height) > size)
            return fail(error, "Bitmap data shorter than its header says");
    }
    if (h.compression == kRle8 || h.compression == kRle4) {
        // Every two bytes of runs paint at most 255 pixels, and the skips
        // paint none: a picture its runs could not fill is refused before the
        // whole declared size is allocated.
        const int64_t dataBytes = size - int64_t(h.pixelOffset);
        // With 100 data bytes there are at most 50 runs, or 12750 pixels, so a declared 200 × 100
        // is refused. A pixel offset past the end makes dataBytes negative and is refused as well.
        if (dataBytes < 2 || h.width * std::llabs(h.height) > kMostPixelsPerRun * (dataBytes / 2))
            return fail(error, "Bitmap data shorter than its header says");
    }
    return true;
}

// The common case read directly: rows are copied as they are (a 24-bit
// bitmap row is padded to four bytes just like Bitmap24's).
Bitmap24 readUncompressed24(const QByteArray& bytes, const Header& h)
{
    const int width = int(h.width);
    const int height = int(std::llabs(h.height));
    // Can start uninitialised because the loop writes every byte of each row, padding included.
    Bitmap24 out(width, height, Bitmap24::Fill::Uninitialised);
    const auto* pixels = reinterpret_cast<const uchar*>(bytes.constData()) + h.pixelOffset;
    const std::size_t stride = std::size_t(out.stride());
    const std::size_t rowBytes = std::size_t(width) * 3;
    for (int y = 0; y < height; ++y) {
        // With a positive height of 3, output row 0 comes from file row 2; with a negative height
        // the file order is kept.
        const int fileRow = h.height > 0 ? height - 1 - y : y;
        std::memcpy(out.row(y), pixels + std::size_t(fileRow) * stride, rowBytes);
        // Padding is zeroed rather than copied, so stray bytes in the file do not reach the
        // bitmap.
        std::memset(out.row(y) + rowBytes, 0, stride - rowBytes);
    }
    return out;
}

} // namespace

bool DecodeWindowsBitmap(const QByteArray& bytes, Picture& out, QString* error)
{
    Header h;
    if (!readHeader(bytes, h, error))
        return false;
    // Both conditions matter: the direct copy understands only plain rows, so a 24-bit file with
    // another compression value goes to Qt.
    if (h.bitCount == 24 && h.compression == kRgb) {
        out = Picture(readUncompressed24(bytes, h));
        return true;
    }
    RaiseQtImageAllocationLimit();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    // With detection off, only the BMP handler named above is tried, whatever the content looks
    // like.
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        return fail(error, reader.errorString().toLatin1().constData());
    // The file's own depth is passed along because QImage cannot always express it; it has no
    // 4-bit format, for instance.
    out = Picture::fromImage(image, h.bitCount);
    return true;
}

bool ReadWindowsBitmap(const QString& path, Picture& out, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Read, not mapped: a mapped file that shrinks, or whose disk goes away,
    // while it is decoded would stop the program with a bus error.
    return DecodeWindowsBitmap(file.readAll(), out, error);
}

QByteArray EncodeWindowsBitmap(const Bitmap24& bitmap)
{
    if (bitmap.isNull())
        return {};
    const int width = bitmap.width();
    const int height = bitmap.height();
    const std::size_t stride = std::size_t(bitmap.stride());
    const std::size_t rowBytes = std::size_t(width) * 3;
    const std::size_t imageSize = stride * std::size_t(height);
    // A 5 × 2 bitmap has a stride of 16, so this reserves 54 + 32 = 86 bytes. The puts below must
    // fill exactly 54 of them, as the rows start where p then stands.
    QByteArray bytes(qsizetype(kFileHeaderSize + kInfoHeaderSize + imageSize), Qt::Uninitialized);
    auto* p = reinterpret_cast<uchar*>(bytes.data());
    // Written low byte first, 0x42 'B' comes before 0x4D 'M'.
    put16(p, 0x4D42); // "BM"
    put32(p, uint32_t(bytes.size()));
    put32(p, 0);
    put32(p, kFileHeaderSize + kInfoHeaderSize);
    put32(p, kInfoHeaderSize);
    put32(p, uint32_t(width));
    put32(p, uint32_t(height)); // bottom-up
    put16(p, 1);                // planes
    put16(p, 24);
    put32(p, kRgb);
    put32(p, uint32_t(imageSize));
    put32(p, 0); // pixels per metre
    put32(p, 0);
    put32(p, 0); // palette
    put32(p, 0);
    // The positive height above promises bottom-up rows, so the last row is written first.
    for (int y = height - 1; y >= 0; --y, p += stride) {
        std::memcpy(p, bitmap.row(y), rowBytes);
        std::memset(p + rowBytes, 0, stride - rowBytes);
    }
    return bytes;
}

QByteArray EncodeWindowsBitmap(const Picture& picture)
{
    if (picture.isNull())
        return {};
    if (picture.is24Bit())
        return EncodeWindowsBitmap(picture.bitmap());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    // The buffer writes straight into bytes, so on failure a fresh empty array is returned instead
    // of partial output.
    if (!writer.write(picture.image()))
        return {};
    return bytes;
}
