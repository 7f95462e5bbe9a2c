#pragma once
// The metadata segments of a JPEG file that a save keeps: EXIF (APP1
// "Exif"), XMP (APP1, the main packet and its extension chunks) and the ICC
// colour profile (APP2 "ICC_PROFILE", every chunk), in file order, and the
// EXIF orientation read from them with libexif.
//
// The segments come from outside: only the header before the first scan is
// read, each segment is bounded by the format (64 KiB), and at most
// kMaxKeptSegments segments and kMaxKeptMetadataBytes bytes are kept (an ICC
// profile of 16 MiB passes; the rest of a longer list is dropped).
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kMaxKeptSegments = 512;
constexpr std::size_t kMaxKeptMetadataBytes = std::size_t(16) << 20;

struct JpegSegment {
    int marker = 0;     // 0xE1 or 0xE2
    QByteArray payload; // the bytes after the length field
};

struct JpegMetadata {
    std::vector<JpegSegment> segments;

    bool isEmpty() const { return segments.empty(); }
    // The first EXIF segment; null without one.
    const JpegSegment* exif() const;
    JpegSegment* exif();
};

// The kept segments of JPEG bytes (empty for anything that is not a JPEG).
JpegMetadata ReadJpegMetadata(const uint8_t* data, std::size_t size);
// The same for a file; empty when it cannot be read.
JpegMetadata ReadJpegMetadataFile(const QString& path);

// The orientation (1..8) of JPEG bytes: the first EXIF segment's IFD0 value,
// 1 without a segment or a readable value. Cheap: only the header is walked.
int ReadJpegOrientation(const uint8_t* data, std::size_t size);
// The orientation (1..8) an EXIF segment's payload ("Exif\0\0" + TIFF data)
// holds, 1 when it holds none.
int ExifOrientation(const QByteArray& payload);

// True when JPEG bytes carry a comment segment (COM) holding exactly text
// before their first scan.
bool HasJpegComment(const uint8_t* data, std::size_t size, const QByteArray& text);

// Makes the metadata of a file describe a new upright picture of width x
// height: in the EXIF segment the orientation becomes 1, the pixel
// dimensions (and IFD0's image width and length, where present) the new
// size, and the embedded preview is dropped (unlinked, its bytes cleared, and
// cut off when it ends the segment). Every other byte stays as it was, so
// maker notes and their offsets survive. An EXIF segment whose structure
// cannot be followed is left out rather than written with a stale
// orientation.
void PrepareMetadataForSave(JpegMetadata& metadata, int width, int height);
