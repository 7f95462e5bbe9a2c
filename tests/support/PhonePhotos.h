#pragma once
// Photos as cameras and phones write them, made by the tests: a picture of
// 4 x 3 blocks whose top-left block is red, stored turned for each EXIF
// orientation with the orientation set by libexif, and the same picture as
// HEIC and AVIF (libheif's encoders), WebP and TIFF (Qt's writers). Header
// only: the test programs that use it link the imaging library, which brings
// libexif and libheif.
#include "imaging/Bitmap24.h"
#include "imaging/JpegEncoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <cstdlib>
#include <cstring>
#include <libexif/exif-data.h>
#include <libheif/heif.h>

namespace phone_photos {

inline constexpr uint8_t kMarkBgr[3] = {20, 20, 230};    // red
inline constexpr uint8_t kGroundBgr[3] = {200, 160, 60}; // blue-grey

// The upright picture: 4 x 3 blocks of block x block pixels, the top-left
// block red.
inline Bitmap24 MarkedUpright(int block)
{
    Bitmap24 picture(4 * block, 3 * block);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            std::memcpy(picture.row(y) + x * 3, x < block && y < block ? kMarkBgr : kGroundBgr, 3);
    return picture;
}

// What a camera stores for an upright picture and an orientation: the
// stored pixel (x, y) of a W x H stored picture is shown at
//   1 (x, y)  2 (W-1-x, y)  3 (W-1-x, H-1-y)  4 (x, H-1-y)
//   5 (y, x)  6 (H-1-y, x)  7 (H-1-y, W-1-x)  8 (y, W-1-x).
inline Bitmap24 StoredFor(const Bitmap24& upright, int orientation)
{
    const bool swaps = orientation >= 5;
    const int w = swaps ? upright.height() : upright.width();
    const int h = swaps ? upright.width() : upright.height();
    Bitmap24 stored(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int c = x, r = y;
            switch (orientation) {
            case 2: c = w - 1 - x; break;
            case 3: c = w - 1 - x; r = h - 1 - y; break;
            case 4: r = h - 1 - y; break;
            case 5: c = y; r = x; break;
            case 6: c = h - 1 - y; r = x; break;
            case 7: c = h - 1 - y; r = w - 1 - x; break;
            case 8: c = y; r = w - 1 - x; break;
            default: break;
            }
            std::memcpy(stored.row(y) + x * 3, upright.row(r) + c * 3, 3);
        }
    return stored;
}

// Adds an entry of raw bytes to an IFD (libexif frees them with the data).
inline void AddEntry(ExifData* exif, ExifIfd ifd, ExifTag tag, ExifFormat format, unsigned components,
                     const void* bytes, unsigned size)
{
    ExifEntry* entry = exif_entry_new();
    entry->tag = tag;
    entry->format = format;
    entry->components = components;
    entry->size = size;
    entry->data = static_cast<unsigned char*>(std::malloc(size));
    std::memcpy(entry->data, bytes, size);
    exif_content_add_entry(exif->ifd[ifd], entry);
    exif_entry_unref(entry);
}

inline void AddShort(ExifData* exif, ExifIfd ifd, ExifTag tag, uint16_t value)
{
    unsigned char bytes[2];
    exif_set_short(bytes, exif_data_get_byte_order(exif), value);
    AddEntry(exif, ifd, tag, EXIF_FORMAT_SHORT, 1, bytes, 2);
}

inline void AddLong(ExifData* exif, ExifIfd ifd, ExifTag tag, uint32_t value)
{
    unsigned char bytes[4];
    exif_set_long(bytes, exif_data_get_byte_order(exif), value);
    AddEntry(exif, ifd, tag, EXIF_FORMAT_LONG, 1, bytes, 4);
}

inline void AddText(ExifData* exif, ExifIfd ifd, ExifTag tag, const char* text)
{
    const unsigned size = unsigned(std::strlen(text) + 1);
    AddEntry(exif, ifd, tag, EXIF_FORMAT_ASCII, size, text, size);
}

// The payload of an APP1 EXIF segment ("Exif\0\0" + TIFF data) that libexif
// writes for exif; the data is released.
inline QByteArray SaveExif(ExifData* exif)
{
    unsigned char* bytes = nullptr;
    unsigned int size = 0;
    exif_data_save_data(exif, &bytes, &size);
    QByteArray payload(reinterpret_cast<const char*>(bytes), qsizetype(size));
    std::free(bytes);
    exif_data_unref(exif);
    return payload;
}

inline ExifData* NewExif(ExifByteOrder order = EXIF_BYTE_ORDER_INTEL)
{
    ExifData* exif = exif_data_new();
    exif_data_unset_option(exif, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_set_byte_order(exif, order);
    return exif;
}

inline QByteArray ExifWithOrientation(int orientation)
{
    ExifData* exif = NewExif();
    AddShort(exif, EXIF_IFD_0, EXIF_TAG_ORIENTATION, uint16_t(orientation));
    return SaveExif(exif);
}

// JPEG bytes with one more segment right after the start of the file.
inline QByteArray WithSegment(const QByteArray& jpeg, int marker, const QByteArray& payload)
{
    QByteArray segment;
    segment.append(char(0xFF)).append(char(marker));
    const int length = int(payload.size()) + 2;
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(payload);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

inline QByteArray JpegOf(const Bitmap24& picture, int quality = 95)
{
    JpegEncoder encoder;
    encoder.setQuality(quality);
    QByteArray bytes;
    encoder.encode(picture, bytes);
    return bytes;
}

// The marked picture stored for an orientation, with that orientation in
// its EXIF segment.
inline QByteArray OrientedPhoto(int orientation, int block)
{
    return WithSegment(JpegOf(StoredFor(MarkedUpright(block), orientation)), 0xE1, ExifWithOrientation(orientation));
}

// Which corner the red mark is in: 0 top-left, 1 top-right, 2 bottom-left,
// 3 bottom-right; -1 unless exactly one corner block is red. Each corner is
// looked at in the middle of its block, so any scaled copy will do.
inline int MarkedCorner(const Bitmap24& picture)
{
    if (picture.isNull())
        return -1;
    const int xs[2] = {picture.width() / 8, picture.width() * 7 / 8};
    const int ys[2] = {picture.height() / 6, picture.height() * 5 / 6};
    const bool portrait = picture.height() > picture.width();
    int found = -1;
    for (int corner = 0; corner < 4; ++corner) {
        // A portrait picture has 3 blocks across and 4 down.
        const int x = portrait ? picture.width() * (corner % 2 ? 5 : 1) / 6 : xs[corner % 2];
        const int y = portrait ? picture.height() * (corner / 2 ? 7 : 1) / 8 : ys[corner / 2];
        const uint8_t* p = picture.row(y) + x * 3;
        const bool red = p[2] > 150 && p[1] < 100 && p[0] < 100;
        if (red && found >= 0)
            return -1;
        if (red)
            found = corner;
    }
    return found;
}

// The picture through one of Qt's writers ("webp", "tiff").
inline QByteArray QtEncoded(const Bitmap24& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(95);
    writer.write(picture.toQImage());
    return bytes;
}

// The picture through libheif's encoder for HEVC (HEIC) or AV1 (AVIF), with
// a preview fitted into previewSide x previewSide when that is above 0;
// empty when the machine's libheif has no such encoder.
inline QByteArray HeifEncoded(const Bitmap24& picture, heif_compression_format format, int previewSide = 0)
{
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    QByteArray bytes;
    if (heif_context_get_encoder_for_format(context, format, &encoder).code == heif_error_Ok) {
        heif_encoder_set_lossy_quality(encoder, 90);
        heif_image* image = nullptr;
        const int w = picture.width(), h = picture.height();
        heif_image_create(w, h, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
        heif_image_add_plane(image, heif_channel_interleaved, w, h, 8);
        int stride = 0;
        uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* from = picture.row(y) + x * 3;
                uint8_t* to = plane + y * stride + x * 3;
                to[0] = from[2];
                to[1] = from[1];
                to[2] = from[0];
            }
        heif_image_handle* handle = nullptr;
        bool encoded = heif_context_encode_image(context, image, encoder, nullptr, &handle).code == heif_error_Ok;
        if (encoded && previewSide > 0) {
            heif_image_handle* preview = nullptr;
            encoded = heif_context_encode_thumbnail(context, image, handle, encoder, nullptr, previewSide, &preview).code
                      == heif_error_Ok;
            heif_image_handle_release(preview);
        }
        heif_image_handle_release(handle);
        if (encoded) {
            heif_writer writer{};
            writer.writer_api_version = 1;
            writer.write = [](heif_context*, const void* data, size_t size, void* target) {
                static_cast<QByteArray*>(target)->append(static_cast<const char*>(data), qsizetype(size));
                return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
            };
            heif_context_write(context, &writer, &bytes);
        }
        heif_image_release(image);
        heif_encoder_release(encoder);
    }
    heif_context_free(context);
    return bytes;
}

} // namespace phone_photos
