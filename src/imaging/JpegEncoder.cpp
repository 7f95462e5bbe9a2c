/*
 * Turns a Bitmap24 into JPEG bytes inside the caller's QByteArray. encode sizes the array with a
 * guess, points the destination at it and calls compress, during which libjpeg calls back to
 * start, grow and trim the array. The compressor is made on the first encode and kept for later
 * ones. Errors in libjpeg or a callback leave through longjmp, which runs no destructors, so these
 * functions keep only references and plain values.
 */
#include "imaging/JpegEncoder.h"

#include "imaging/JpegErrorManager.h"
#include "imaging/JpegMetadata.h"

#include <algorithm>
#include <cstring>

namespace {

// The compressed bytes go straight into the caller's QByteArray, which grows
// by doubling; the unused tail is cut at the end.
struct ByteArrayDestination {
    jpeg_destination_mgr pub; // first member: libjpeg's pointer is ours
    QByteArray* target = nullptr;
};

QByteArray& targetOf(j_compress_ptr cinfo)
{
    return *reinterpret_cast<ByteArrayDestination*>(cinfo->dest)->target;
}

void startDestination(j_compress_ptr cinfo)
{
    QByteArray& out = targetOf(cinfo);
    cinfo->dest->next_output_byte = reinterpret_cast<JOCTET*>(out.data());
    cinfo->dest->free_in_buffer = std::size_t(out.size());
}

// libjpeg calls this when the buffer is full and need not have updated its counters by then, so
// the whole size counts as used. A full 16384-byte array becomes 32768, and writing goes on at
// offset 16384 with 16384 bytes free.
boolean growDestination(j_compress_ptr cinfo)
{
    QByteArray& out = targetOf(cinfo);
    const qsizetype used = out.size();
    bool grown = true;
    try {
        out.resize(used * 2);
    } catch (...) {
        grown = false;
    }
    // The jump waits until the handler has ended: an exception must not pass through libjpeg's C
    // frames, and a longjmp out of a catch block would skip the exception's cleanup.
    if (!grown)
        FailJpeg(reinterpret_cast<j_common_ptr>(cinfo), "Out of memory");
    cinfo->dest->next_output_byte = reinterpret_cast<JOCTET*>(out.data()) + used;
    cinfo->dest->free_in_buffer = std::size_t(out.size() - used);
    return TRUE;
}

void endDestination(j_compress_ptr cinfo)
{
    QByteArray& out = targetOf(cinfo);
    out.resize(out.size() - qsizetype(cinfo->dest->free_in_buffer));
}

} // namespace

// Owns the compressor for the encoder's whole life.
struct JpegCompressor {
    jpeg_compress_struct cinfo;
    JpegErrorManager errors;
    ByteArrayDestination destination;

    JpegCompressor()
    {
        // A null cinfo.mem marks a compressor not created yet; compress tests it, and
        // jpeg_destroy_compress accepts it.
        std::memset(&cinfo, 0, sizeof cinfo);
        std::memset(&destination.pub, 0, sizeof destination.pub);
        destination.pub.init_destination = startDestination;
        destination.pub.empty_output_buffer = growDestination;
        destination.pub.term_destination = endDestination;
        cinfo.err = InitJpegErrorManager(errors);
    }
    ~JpegCompressor() { jpeg_destroy_compress(&cinfo); }
};

namespace {

// The whole libjpeg conversation. Nothing with a destructor lives in this
// frame: an error jumps back to the setjmp below.
bool compress(JpegCompressor& c, const Bitmap24& bitmap, int quality, bool fastDct, const JpegMetadata* metadata)
{
    jpeg_compress_struct& cinfo = c.cinfo;
    c.errors.reason[0] = '\0';
    if (setjmp(c.errors.jump)) {
        // Leaves the compressor ready for the next picture.
        if (cinfo.mem)
            jpeg_abort_compress(&cinfo);
        return false;
    }
    // Comes after setjmp because creation can itself fail. It zeroes most of cinfo, so dest has to
    // be set afterwards.
    if (!cinfo.mem)
        jpeg_create_compress(&cinfo);
    cinfo.dest = &c.destination.pub;
    cinfo.image_width = JDIMENSION(bitmap.width());
    cinfo.image_height = JDIMENSION(bitmap.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    // Needs in_color_space already set, and resets what the previous picture changed, so the
    // quality, DCT and JFIF choices come after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (fastDct)
        cinfo.dct_method = JDCT_IFAST;
    if (metadata && metadata->exif())
        cinfo.write_JFIF_header = FALSE;
    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg accepts markers only between jpeg_start_compress and the first scanline.
    if (metadata)
        for (const JpegSegment& segment : metadata->segments)
            jpeg_write_marker(&cinfo, segment.marker, reinterpret_cast<const JOCTET*>(segment.payload.constData()),
                              unsigned(segment.payload.size()));
    const unsigned height = cinfo.image_height;
    while (cinfo.next_scanline < height) {
        JSAMPROW rows[16];
        const unsigned y = cinfo.next_scanline;
        const unsigned count = std::min(16u, height - y);
        for (unsigned i = 0; i < count; ++i)
            rows[i] = const_cast<JSAMPROW>(bitmap.row(int(y + i)));
        jpeg_write_scanlines(&cinfo, rows, count);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

} // namespace

JpegEncoder::JpegEncoder() = default;
JpegEncoder::~JpegEncoder() = default;

void JpegEncoder::setQuality(int quality)
{
    m_quality = std::clamp(quality, 1, 100);
}

bool JpegEncoder::encode(const Bitmap24& bitmap, QByteArray& out, QString* error, const JpegMetadata* metadata)
{
    if (bitmap.isNull()) {
        if (error)
            *error = QStringLiteral("Empty picture");
        return false;
    }
    if (!m_compressor)
        m_compressor = std::make_unique<JpegCompressor>();
    // About 3 bits per pixel: enough for most photos at high quality, so the
    // buffer rarely grows.
    out.resize(std::max<qsizetype>(16384, qsizetype(bitmap.width()) * bitmap.height() * 3 / 8));
    m_compressor->destination.target = &out;
    const bool ok = compress(*m_compressor, bitmap, m_quality, m_fastDct, metadata);
    // The array belongs to the caller and may be gone by the next encode.
    m_compressor->destination.target = nullptr;
    if (!ok) {
        out.clear();
        if (error)
            *error = QString::fromLatin1(m_compressor->errors.reason);
    }
    return ok;
}
