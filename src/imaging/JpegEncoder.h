#pragma once
// JPEG encoding with libjpeg-turbo from Bitmap24 rows. One encoder owns one
// compressor and can be reused: every setting is applied afresh at each
// encode, so nothing survives from one picture to the next except what the
// caller sets here.
#include "imaging/Bitmap24.h"

#include <QByteArray>
#include <QString>
#include <memory>

struct JpegCompressor;
struct JpegMetadata;

class JpegEncoder {
public:
    JpegEncoder();
    ~JpegEncoder();
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;

    // Compression quality 1..100 (values outside are clamped); 90 by default.
    void setQuality(int quality);
    int quality() const { return m_quality; }
    // Fast, lower-quality integer DCT (thumbnails); off by default.
    void setFastDct(bool fast) { m_fastDct = fast; }

    // Baseline JPEG with 4:2:0 chroma subsampling into out. False (with the
    // reason in error) when the bitmap is empty or libjpeg fails. The
    // segments of metadata (when given) follow the start of the file as they
    // stand; with an EXIF segment among them no JFIF segment is written, as
    // EXIF files have none.
    bool encode(const Bitmap24& bitmap, QByteArray& out, QString* error = nullptr,
                const JpegMetadata* metadata = nullptr);

private:
    std::unique_ptr<JpegCompressor> m_compressor;
    int m_quality = 90;
    bool m_fastDct = false;
};
