#include "imaging/GifFile.h"

#include "imaging/ImageLimits.h"
#include "imaging/QtPictureRead.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <algorithm>

namespace {

constexpr int kScreenHeaderSize = 13;
constexpr int kImageHeaderSize = 10;
constexpr int64_t kLzwTableSize = 4096;

int u16(const QByteArray& b, qsizetype at)
{
    return uchar(b[at]) | uchar(b[at + 1]) << 8;
}

int64_t colourTableBytes(uchar flags)
{
    return (flags & 0x80) ? 3 * (int64_t(2) << (flags & 7)) : 0;
}

// The most pixels LZW data of this many bytes can give: the k-th code after
// a clear gives at most k pixels (each code adds one to the longest string),
// and no string passes the table's 4096 entries.
int64_t lzwMostPixels(int64_t dataBytes, int minimumCodeSize)
{
    const int64_t codeBits = std::clamp(minimumCodeSize + 1, 1, 12);
    const int64_t codes = 8 * dataBytes / codeBits;
    if (codes <= kLzwTableSize)
        return codes * (codes + 1) / 2;
    return kLzwTableSize * (kLzwTableSize + 1) / 2 + (codes - kLzwTableSize) * kLzwTableSize;
}

// True when the LZW data of the first frame could fill the picture the reader
// allocates for it: the screen, widened to the frame's own extent (its
// offset included). Frames of no pixels before it are held to the same rule,
// since the reader sizes its picture from them too. Small files that declare
// huge pictures are refused before any pixel memory is taken.
bool dataCanFillFirstFrame(const QByteArray& b)
{
    const qsizetype size = b.size();
    if (size < kScreenHeaderSize)
        return false;
    const int64_t screenWidth = u16(b, 6), screenHeight = u16(b, 8);
    qsizetype at = kScreenHeaderSize + colourTableBytes(uchar(b[10]));
    while (at < size) {
        const uchar introducer = uchar(b[at]);
        if (introducer == 0x21) { // extension: label, then sub-blocks
            at += 2;
            while (at < size && b[at] != 0)
                at += uchar(b[at]) + 1;
            ++at;
            continue;
        }
        if (introducer != 0x2C || size - at < kImageHeaderSize + 1)
            return false; // no picture before the trailer or the end
        const int64_t left = u16(b, at + 1), top = u16(b, at + 3);
        const int64_t width = u16(b, at + 5), height = u16(b, at + 7);
        at += kImageHeaderSize + colourTableBytes(uchar(b[at + 9]));
        if (at >= size)
            return false;
        const int minimumCodeSize = uchar(b[at++]);
        int64_t dataBytes = 0;
        while (at < size && b[at] != 0) {
            dataBytes += std::min<int64_t>(uchar(b[at]), size - at - 1);
            at += uchar(b[at]) + 1;
        }
        ++at;
        const int64_t extent = std::max(screenWidth, left + width) * std::max(screenHeight, top + height);
        if (extent > lzwMostPixels(dataBytes, minimumCodeSize))
            return false;
        if (width > 0 && height > 0)
            return true;
    }
    return false;
}

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool DecodeGifFirstFrame(const QByteArray& bytes, Bitmap24& out, QString* error)
{
    if (!dataCanFillFirstFrame(bytes))
        return fail(error, QStringLiteral("GIF data shorter than its picture"));
    RaiseQtImageAllocationLimit();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The extension decides the decoder; the contents are not sniffed.
    QImageReader reader(&buffer, "gif");
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (size.isValid() && !FitsDecodeLimit(size.width(), size.height()))
        return fail(error, QStringLiteral("Picture too large"));
    QImage frame = reader.read();
    if (frame.isNull())
        return fail(error, reader.errorString());
    out = FlattenOnWhite(std::move(frame));
    return true;
}

bool ReadGifFirstFrame(const QString& path, Bitmap24& out, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, file.errorString());
    return DecodeGifFirstFrame(file.readAll(), out, error);
}
