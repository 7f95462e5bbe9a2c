#include "imaging/JpegDecoder.h"

#include "imaging/ImageLimits.h"
#include "imaging/JpegErrorManager.h"
#include "imaging/JpegMetadata.h"
#include "imaging/PhotoOrientation.h"
#include "imaging/PictureMemory.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Owns one decompressor for one call; destroyed on every path out.
struct Decompressor {
    jpeg_decompress_struct cinfo;
    JpegErrorManager errors;
    jpeg_progress_mgr progress;
    const std::atomic<bool>* cancel = nullptr;
    bool tooLarge = false;
    bool cancelled = false;

    Decompressor()
    {
        std::memset(&cinfo, 0, sizeof cinfo);
        std::memset(&progress, 0, sizeof progress);
        cinfo.err = InitJpegErrorManager(errors);
    }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
};

bool isRestartMarker(int marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

// Called before every MCU row is read. Besides the scan limit: arithmetic-
// coded data that reaches its end marker while whole MCU rows of the scan are
// still to come was cut short. (libjpeg feeds zeros from there on without a
// word, which an encoder's dropped trailing zero bytes make legal: a file
// whose last MCU rows are one flat colour can end that early and is refused
// too; a cut file would otherwise load as if whole, and a later save would
// write the made-up rows over the photo.)
// It also stops a decode whose caller cancelled it.
void checkInput(j_common_ptr codec)
{
    auto* d = reinterpret_cast<j_decompress_ptr>(codec);
    auto* owner = static_cast<Decompressor*>(d->client_data);
    if (owner->cancel && owner->cancel->load(std::memory_order_relaxed)) {
        owner->cancelled = true;
        FailJpeg(codec, "Cancelled");
    }
    if (d->input_scan_number > kMaxJpegScans)
        FailJpeg(codec, "Too many progressive scans");
    if (d->arith_code && d->unread_marker != 0 && !isRestartMarker(d->unread_marker) &&
        d->input_iMCU_row < d->total_iMCU_rows)
        FailJpeg(codec, "Arithmetic-coded data ends before its picture");
}

// Arithmetic coding has no such floor (a flat block costs a tiny fraction of
// a bit, and an encoder drops the zero bytes at the end of a scan), so its
// frames get a ceiling instead: photos take a byte per block or two, and a
// picture with thousands of blocks per byte of file can only be one flat
// colour, which is refused rather than decoded for seconds into a coefficient
// buffer of hundreds of megabytes.
constexpr uint64_t kMaxArithmeticBlocksPerByte = 4096;

uint64_t blocksOf(const jpeg_component_info& c)
{
    return uint64_t(c.width_in_blocks) * c.height_in_blocks;
}

// Called after the header, before any picture memory is taken: every block of
// a Huffman-coded first scan takes at least one bit, so a frame whose first
// scan could not fit in the rest of the file is damaged.
bool dataCanFillFrame(const jpeg_decompress_struct& cinfo, std::size_t fileSize)
{
    if (cinfo.arith_code) {
        uint64_t blocks = 0;
        for (int i = 0; i < cinfo.num_components; ++i)
            blocks += blocksOf(cinfo.comp_info[i]);
        return blocks <= kMaxArithmeticBlocksPerByte * fileSize;
    }
    if (cinfo.Ss != 0)
        return true;
    uint64_t blocks = 0;
    for (int i = 0; i < cinfo.comps_in_scan; ++i)
        blocks += blocksOf(*cinfo.cur_comp_info[i]);
    return blocks <= 8 * uint64_t(cinfo.src->bytes_in_buffer);
}

// The wanted size is upright; the stored picture is compared on its own sides.
void chooseScale(jpeg_decompress_struct& cinfo, const JpegDecodeOptions& options, int orientation)
{
    cinfo.scale_denom = 8;
    if (options.atLeastWidth > 0 && options.atLeastHeight > 0) {
        const QSize wanted = UprightSize(options.atLeastWidth, options.atLeastHeight, orientation);
        for (unsigned m = 1; m <= 8; ++m) {
            cinfo.scale_num = m;
            jpeg_calc_output_dimensions(&cinfo);
            if (cinfo.output_width >= unsigned(wanted.width()) && cinfo.output_height >= unsigned(wanted.height()))
                return;
        }
        return;
    }
    cinfo.scale_num = unsigned(options.scaleEighths >= 1 && options.scaleEighths <= 8 ? options.scaleEighths : 8);
    jpeg_calc_output_dimensions(&cinfo);
}

// CMYK rows as libjpeg gives them (inverted in files with an Adobe marker,
// which is nearly all of them) to blue, green, red.
void cmykToBgr(const JSAMPLE* cmyk, uint8_t* bgr, unsigned width, bool inverted)
{
    for (unsigned x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        bgr[0] = uint8_t(y * k / 255);
        bgr[1] = uint8_t(m * k / 255);
        bgr[2] = uint8_t(c * k / 255);
    }
}

void clearPadding(Bitmap24& out)
{
    const std::size_t rowBytes = std::size_t(out.width()) * 3;
    const std::size_t padding = std::size_t(out.stride()) - rowBytes;
    if (padding)
        for (int y = 0; y < out.height(); ++y)
            std::memset(out.row(y) + rowBytes, 0, padding);
}

// A turned picture: each batch of stored rows is decoded into libjpeg's own
// rows and placed upright, so no second full-size picture is needed.
void readTurned(jpeg_decompress_struct& cinfo, Bitmap24& out, bool cmyk, int orientation)
{
    const unsigned width = cinfo.output_width;
    const unsigned height = cinfo.output_height;
    constexpr unsigned kBatch = 8;
    JSAMPARRAY rows = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, width * 3, kBatch);
    JSAMPARRAY cmykRow = cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                             width * 4, 1)
                              : nullptr;
    clearPadding(out);
    while (cinfo.output_scanline < height) {
        const unsigned y = cinfo.output_scanline;
        unsigned count = 0;
        if (cmyk) {
            jpeg_read_scanlines(&cinfo, cmykRow, 1);
            cmykToBgr(cmykRow[0], rows[0], width, cinfo.saw_Adobe_marker);
            count = 1;
        } else {
            count = jpeg_read_scanlines(&cinfo, rows, std::min(kBatch, height - y));
        }
        PlaceStoredRows(out, rows, int(count), int(y), int(width), int(height), orientation);
    }
}

// The whole libjpeg conversation. Nothing with a destructor lives in this
// frame: an error jumps back to the setjmp below.
bool decode(Decompressor& d, const uint8_t* data, std::size_t size, Bitmap24& out, const JpegDecodeOptions& options,
            int orientation)
{
    jpeg_decompress_struct& cinfo = d.cinfo;
    if (setjmp(d.errors.jump))
        return false;

    jpeg_create_decompress(&cinfo);
    cinfo.client_data = &d;
    d.cancel = options.cancel;
    d.progress.progress_monitor = checkInput;
    cinfo.progress = &d.progress;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    cinfo.dct_method = options.fastDct ? JDCT_IFAST : JDCT_ISLOW;
    chooseScale(cinfo, options, orientation);
    if (!FitsDecodeLimit(cinfo.output_width, cinfo.output_height)) {
        d.tooLarge = true;
        FailJpeg(reinterpret_cast<j_common_ptr>(&cinfo), "Picture too large");
    }
    if (!dataCanFillFrame(cinfo, size))
        FailJpeg(reinterpret_cast<j_common_ptr>(&cinfo), "JPEG data shorter than its picture");

    // The picture and libjpeg's own buffers (the whole coefficient set of a
    // progressive file) share the limit: past it libjpeg fails before it
    // allocates, and the picture is taken only once libjpeg's buffers fit.
    const unsigned width = cinfo.output_width;
    const unsigned height = cinfo.output_height;
    const int64_t pictureBytes = int64_t(Bitmap24::strideFor(int(width))) * height;
    cinfo.mem->max_memory_to_use = long(std::max<int64_t>(1, kMaxDecodedBytes - pictureBytes));
    jpeg_start_decompress(&cinfo);
    if (orientation != 1) {
        const QSize upright = UprightSize(int(width), int(height), orientation);
        out.resize(upright.width(), upright.height(), Bitmap24::Fill::Uninitialised);
        readTurned(cinfo, out, cmyk, orientation);
        jpeg_finish_decompress(&cinfo);
        return true;
    }
    out.resize(int(width), int(height), Bitmap24::Fill::Uninitialised);

    const std::size_t rowBytes = std::size_t(width) * 3;
    const std::size_t padding = std::size_t(out.stride()) - rowBytes;
    // CMYK needs a row of four bytes per pixel; it lives in libjpeg's pool.
    JSAMPARRAY cmykRow = cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                             width * 4, 1)
                              : nullptr;
    while (cinfo.output_scanline < height) {
        const unsigned y = cinfo.output_scanline;
        if (cmyk) {
            jpeg_read_scanlines(&cinfo, cmykRow, 1);
            cmykToBgr(cmykRow[0], out.row(int(y)), width, cinfo.saw_Adobe_marker);
        } else {
            JSAMPROW rows[8];
            const unsigned count = std::min(8u, height - y);
            for (unsigned i = 0; i < count; ++i)
                rows[i] = out.row(int(y + i));
            jpeg_read_scanlines(&cinfo, rows, count);
        }
        if (padding)
            for (unsigned i = y; i < cinfo.output_scanline; ++i)
                std::memset(out.row(int(i)) + rowBytes, 0, padding);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

} // namespace

JpegDecodeResult DecodeJpeg(const uint8_t* data, std::size_t size, Bitmap24& out, const JpegDecodeOptions& options)
{
    JpegDecodeResult result;
    if (!data || size == 0) {
        out = Bitmap24();
        result.error = QStringLiteral("Empty JPEG file");
        return result;
    }
    const int orientation = options.upright ? ReadJpegOrientation(data, size) : 1;
    Decompressor d;
    try {
        result.ok = decode(d, data, size, out, options, orientation);
    } catch (const std::bad_alloc&) {
        std::strcpy(d.errors.reason, "Out of memory");
    }
    if (!result.ok) {
        out = Bitmap24();
        result.tooLarge = d.tooLarge;
        result.cancelled = d.cancelled;
        result.error = QString::fromLatin1(d.errors.reason);
    }
    return result;
}

JpegDecodeResult DecodeJpegFile(const QString& path, Bitmap24& out, const JpegDecodeOptions& options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out = Bitmap24();
        return {false, false, file.errorString()};
    }
    const WholeFile bytes = ReadWholeFile(file);
    return DecodeJpeg(bytes.data.get(), bytes.size, out, options);
}

namespace {

bool readHeader(Decompressor& d, const uint8_t* data, std::size_t size, int& width, int& height)
{
    if (setjmp(d.errors.jump))
        return false;
    jpeg_create_decompress(&d.cinfo);
    jpeg_mem_src(&d.cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&d.cinfo, TRUE);
    width = int(d.cinfo.image_width);
    height = int(d.cinfo.image_height);
    return true;
}

} // namespace

bool ReadJpegSize(const uint8_t* data, std::size_t size, int& width, int& height)
{
    if (!data || size == 0)
        return false;
    Decompressor d;
    if (!readHeader(d, data, size, width, height))
        return false;
    const QSize upright = UprightSize(width, height, ReadJpegOrientation(data, size));
    width = upright.width();
    height = upright.height();
    return true;
}
