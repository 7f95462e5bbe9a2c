/*
 * Picks the EXIF, XMP and ICC segments out of a JPEG's header and edits the EXIF one to fit a
 * picture about to be saved. walkHeader parses the markers and hands each segment to a callback,
 * which decides whether to go on; no picture data is decoded. For a save, the metadata is read
 * first and then passed to PrepareMetadataForSave with the new size. That step patches bytes in
 * place through TiffEdit, so the offsets stored in the segment stay valid.
 */
#include "imaging/JpegMetadata.h"

#include "imaging/PhotoOrientation.h"

#include <QFile>
#include <cstring>
#include <utility>
#include <libexif/exif-data.h>

namespace {

constexpr int kApp1 = 0xE1;
constexpr int kApp2 = 0xE2;
constexpr int kSos = 0xDA;
constexpr int kEoi = 0xD9;
// Markers walked before the first scan; real files have a dozen.
constexpr int kMaxHeaderMarkers = 4096;

const char kExifId[] = "Exif\0\0";
const char kXmpId[] = "http://ns.adobe.com/xap/1.0/";
const char kXmpExtensionId[] = "http://ns.adobe.com/xmp/extension/";
const char kIccId[] = "ICC_PROFILE";

template <std::size_t N>
bool startsWith(const uint8_t* payload, std::size_t size, const char (&id)[N])
{
    // The identifiers end with their terminating zero, which the file holds too.
    return size >= N && std::memcmp(payload, id, N) == 0;
}

// kExifId is 7 bytes long with the terminator the compiler adds, one more than the identifier in
// the file, so 6 bytes are compared here instead of calling startsWith.
bool isExif(int marker, const uint8_t* payload, std::size_t size)
{
    return marker == kApp1 && size >= 6 && std::memcmp(payload, kExifId, 6) == 0;
}

// APP1 carries both EXIF and XMP, so the marker alone does not decide and the identifier has to
// match. Other segments, JFIF and comments among them, are dropped.
bool isKept(int marker, const uint8_t* payload, std::size_t size)
{
    if (marker == kApp1)
        return isExif(marker, payload, size) || startsWith(payload, size, kXmpId)
               || startsWith(payload, size, kXmpExtensionId);
    return marker == kApp2 && startsWith(payload, size, kIccId);
}

// These markers have no length field; reading one after them would throw the walk off.
bool isStandalone(int marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// Calls visit(marker, payload, size) for each segment before the first scan;
// visit returns false to stop.
template <typename Visit>
void walkHeader(const uint8_t* data, std::size_t size, Visit visit)
{
    if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return;
    std::size_t pos = 2;
    for (int seen = 0; seen < kMaxHeaderMarkers; ++seen) {
        if (pos >= size || data[pos] != 0xFF)
            return;
        while (pos < size && data[pos] == 0xFF)
            ++pos;
        if (pos >= size)
            return;
        const int marker = data[pos++];
        if (marker == kSos || marker == kEoi)
            return;
        if (isStandalone(marker))
            continue;
        if (pos + 2 > size)
            return;
        // Big-endian, and it counts its own two bytes: 0x00 0x10 is 16, which leaves a 14-byte
        // payload. Below 2 the payload size would wrap round, and a segment running past the end
        // stops the walk unvisited.
        const std::size_t length = (std::size_t(data[pos]) << 8) | data[pos + 1];
        if (length < 2 || pos + length > size)
            return;
        if (!visit(marker, data + pos + 2, length - 2))
            return;
        pos += length;
    }
}

// TIFF data inside an EXIF payload, edited in place with every offset
// checked against its end.
class TiffEdit {
public:
    explicit TiffEdit(QByteArray& payload) : m_payload(payload) {}

    // Has to succeed before the other methods are used: it sets the byte order, and its length
    // check (6 bytes of identifier, 8 of TIFF header) keeps size() from wrapping below zero.
    bool open()
    {
        if (m_payload.size() < 6 + 8)
            return false;
        const uint8_t* p = base();
        if (p[0] == 'I' && p[1] == 'I')
            m_littleEndian = true;
        else if (p[0] == 'M' && p[1] == 'M')
            m_littleEndian = false;
        else
            return false;
        return get16(2) == 42;
    }
    std::size_t size() const { return std::size_t(m_payload.size()) - 6; }
    // Subtracts because offset + length could overflow a 32-bit size_t. The get and put methods
    // check nothing, so callers establish the range here or through entryCount first.
    bool fits(std::size_t offset, std::size_t length) const { return offset <= size() && length <= size() - offset; }

    uint32_t get16(std::size_t at) const
    {
        const uint8_t* p = base() + at;
        return m_littleEndian ? p[0] | p[1] << 8 : p[0] << 8 | p[1];
    }
    uint32_t get32(std::size_t at) const
    {
        const uint8_t* p = base() + at;
        return m_littleEndian ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24
                              : uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
    }
    void put16(std::size_t at, uint32_t value)
    {
        uint8_t* p = base() + at;
        p[m_littleEndian ? 0 : 1] = uint8_t(value);
        p[m_littleEndian ? 1 : 0] = uint8_t(value >> 8);
    }
    void put32(std::size_t at, uint32_t value)
    {
        uint8_t* p = base() + at;
        for (int i = 0; i < 4; ++i)
            p[m_littleEndian ? i : 3 - i] = uint8_t(value >> (8 * i));
    }
    // TIFF offsets count from the byte-order mark, just after the 6-byte identifier. The non-const
    // data() may detach a shared array, so the pointer is fetched afresh for each access.
    uint8_t* base() { return reinterpret_cast<uint8_t*>(m_payload.data()) + 6; }
    const uint8_t* base() const { return reinterpret_cast<const uint8_t*>(m_payload.constData()) + 6; }

    // The entries of the IFD at offset (0 when it does not fit).
    uint32_t entryCount(std::size_t offset) const
    {
        if (offset == 0 || !fits(offset, 2))
            return 0;
        const uint32_t count = get16(offset);
        // The last 4 bytes are the link to the next IFD: 10 entries need 2 + 120 + 4 = 126 bytes.
        // Reserving them here lets dropPreview use the link unchecked.
        return fits(offset + 2, std::size_t(count) * 12 + 4) ? count : 0;
    }

private:
    QByteArray& m_payload;
    bool m_littleEndian = true;
};

constexpr uint32_t kTypeShort = 3;
constexpr uint32_t kTypeLong = 4;

// Sets a one-value SHORT or LONG entry to value (a SHORT too small for it
// becomes a LONG: the value sits in the entry either way).
void setDimension(TiffEdit& tiff, std::size_t entry, uint32_t value)
{
    // An entry holds its tag at 0, type at 2, value count at 4 and value at 8. A width of 4000
    // leaves a SHORT entry as it is, 70000 makes it a LONG.
    const uint32_t type = tiff.get16(entry + 2);
    if ((type != kTypeShort && type != kTypeLong) || tiff.get32(entry + 4) != 1)
        return;
    if (type == kTypeShort && value <= 0xFFFF) {
        tiff.put16(entry + 8, value);
        return;
    }
    tiff.put16(entry + 2, kTypeLong);
    tiff.put32(entry + 8, value);
}

// Drops the preview of IFD1: unlinks IFD1, clears the preview's bytes and
// cuts them off when they end the segment.
void dropPreview(TiffEdit& tiff, QByteArray& payload, std::size_t nextLink)
{
    const std::size_t ifd1 = tiff.get32(nextLink);
    // The chain ends here even when IFD1 turns out unreadable.
    tiff.put32(nextLink, 0);
    const uint32_t count = tiff.entryCount(ifd1);
    uint32_t start = 0, length = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = ifd1 + 2 + std::size_t(i) * 12;
        const uint32_t tag = tiff.get16(entry);
        if (tag == 0x0201)
            start = tiff.get32(entry + 8);
        else if (tag == 0x0202)
            length = tiff.get32(entry + 8);
    }
    if (start == 0 || length == 0 || !tiff.fits(start, length))
        return;
    // Zeroed in place, because removing bytes from the middle would shift data that other offsets
    // point to. At the end nothing follows: with size() 5000, start 3000 and length 2000 the
    // payload is cut to 3006 bytes.
    std::memset(tiff.base() + start, 0, length);
    if (std::size_t(start) + length == tiff.size())
        payload.truncate(qsizetype(6 + start));
}

// False means the segment cannot be corrected; PrepareMetadataForSave then erases it, so edits
// made before the failure do not matter.
bool prepareExif(QByteArray& payload, int width, int height)
{
    TiffEdit tiff(payload);
    if (!tiff.open())
        return false;
    const std::size_t ifd0 = tiff.get32(4);
    const uint32_t count = tiff.entryCount(ifd0);
    if (count == 0)
        return false;
    std::size_t exifIfd = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = ifd0 + 2 + std::size_t(i) * 12;
        switch (tiff.get16(entry)) {
        case 0x0112: // Orientation
            // Orientation 1 shows the rows as stored. An entry of another shape could still make a
            // reader turn the picture, so it costs the whole segment; a missing entry is accepted.
            if (tiff.get16(entry + 2) == kTypeShort && tiff.get32(entry + 4) == 1)
                tiff.put16(entry + 8, 1);
            else
                return false;
            break;
        case 0x0100: // ImageWidth
            setDimension(tiff, entry, uint32_t(width));
            break;
        case 0x0101: // ImageLength
            setDimension(tiff, entry, uint32_t(height));
            break;
        case 0x8769: // Exif IFD
            exifIfd = tiff.get32(entry + 8);
            break;
        }
    }
    const uint32_t exifCount = tiff.entryCount(exifIfd);
    for (uint32_t i = 0; i < exifCount; ++i) {
        const std::size_t entry = exifIfd + 2 + std::size_t(i) * 12;
        const uint32_t tag = tiff.get16(entry);
        if (tag == 0xA002) // PixelXDimension
            setDimension(tiff, entry, uint32_t(width));
        else if (tag == 0xA003) // PixelYDimension
            setDimension(tiff, entry, uint32_t(height));
    }
    // Comes last because it can shorten the payload. With IFD0 at 8 and 10 entries the link lies
    // at 8 + 2 + 120 = 130.
    dropPreview(tiff, payload, ifd0 + 2 + std::size_t(count) * 12);
    return true;
}

} // namespace

const JpegSegment* JpegMetadata::exif() const
{
    for (const JpegSegment& segment : segments)
        if (isExif(segment.marker, reinterpret_cast<const uint8_t*>(segment.payload.constData()),
                   std::size_t(segment.payload.size())))
            return &segment;
    return nullptr;
}

JpegSegment* JpegMetadata::exif()
{
    return const_cast<JpegSegment*>(std::as_const(*this).exif());
}

JpegMetadata ReadJpegMetadata(const uint8_t* data, std::size_t size)
{
    JpegMetadata metadata;
    std::size_t kept = 0;
    walkHeader(data, size, [&](int marker, const uint8_t* payload, std::size_t length) {
        // A second EXIF segment would keep an orientation the save does not
        // set; readers take the first.
        if (!isKept(marker, payload, length) || (isExif(marker, payload, length) && metadata.exif()))
            return true;
        // Passing either limit ends the walk: the segments kept so far are returned, and later
        // ones are left out even if they would fit.
        if (metadata.segments.size() >= std::size_t(kMaxKeptSegments) || kept + length > kMaxKeptMetadataBytes)
            return false;
        kept += length;
        metadata.segments.push_back({marker, QByteArray(reinterpret_cast<const char*>(payload), qsizetype(length))});
        return true;
    });
    return metadata;
}

JpegMetadata ReadJpegMetadataFile(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    // Read, not mapped (a file that shrinks meanwhile must not stop the
    // program); the header is all that is walked.
    const QByteArray bytes = file.readAll();
    return ReadJpegMetadata(reinterpret_cast<const uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
}

int ExifOrientation(const QByteArray& payload)
{
    ExifData* exif = exif_data_new();
    if (!exif)
        return 1;
    // Read as it stands: no mandatory entries made up, none dropped.
    exif_data_unset_option(exif, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(exif, reinterpret_cast<const unsigned char*>(payload.constData()),
                        unsigned(payload.size()));
    int orientation = 1;
    const ExifEntry* entry = exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    // Format and size are checked before exif_get_short reads two bytes; otherwise the orientation
    // stays 1. The entry belongs to exif, so it is read before the unref.
    if (entry && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->size >= 2 && entry->data)
        orientation = exif_get_short(entry->data, exif_data_get_byte_order(exif));
    exif_data_unref(exif);
    return ValidOrientation(orientation);
}

int ReadJpegOrientation(const uint8_t* data, std::size_t size)
{
    int orientation = 1;
    walkHeader(data, size, [&](int marker, const uint8_t* payload, std::size_t length) {
        if (!isExif(marker, payload, length))
            return true;
        // Wraps the bytes without a copy, as they are needed only during this call. The first EXIF
        // segment settles the answer, even when it has no orientation.
        orientation =
            ExifOrientation(QByteArray::fromRawData(reinterpret_cast<const char*>(payload), qsizetype(length)));
        return false;
    });
    return orientation;
}

bool HasJpegComment(const uint8_t* data, std::size_t size, const QByteArray& text)
{
    bool found = false;
    walkHeader(data, size, [&](int marker, const uint8_t* payload, std::size_t length) {
        // Lengths are compared first so that memcmp stays inside both buffers; the whole comment
        // has to equal text.
        found = marker == 0xFE && length == std::size_t(text.size()) && std::memcmp(payload, text.constData(), length) == 0;
        return !found;
    });
    return found;
}

void PrepareMetadataForSave(JpegMetadata& metadata, int width, int height)
{
    for (auto it = metadata.segments.begin(); it != metadata.segments.end(); ++it) {
        if (!isExif(it->marker, reinterpret_cast<const uint8_t*>(it->payload.constData()),
                    std::size_t(it->payload.size())))
            continue;
        // erase invalidates the iterator, so the loop must not go on after it. One pass is enough
        // for metadata from ReadJpegMetadata, which keeps at most one EXIF segment.
        if (!prepareExif(it->payload, width, height))
            metadata.segments.erase(it);
        return;
    }
}
