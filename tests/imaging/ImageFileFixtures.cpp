/*
 * Builds picture files in memory, with pixels that follow from their coordinates, so a test needs
 * no files on disk. JPEG data comes either from the project's JpegEncoder or from libjpeg driven
 * directly, BMP data from Qt, while GIF and WMF data is put together byte by byte in little-endian
 * order. The last part goes the other way: it copies quantisation tables out of libjpeg, for a
 * finished JPEG or for a quality setting, so that the two lists can be compared. Calls share no
 * state.
 */
#include "ImageFileFixtures.h"

#include "imaging/JpegEncoder.h"

#include <QBuffer>
#include <QImageWriter>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <jpeglib.h>

namespace image_fixtures {

// The casts wrap modulo 256, so x = 37 gives blue 259 - 256 = 3. As 7 and 11 are odd, blue repeats
// only after 256 columns and green after 256 rows, which keeps all pixels distinct up to 256 x
// 256.
Bitmap24 Gradient(int width, int height)
{
    Bitmap24 b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = b.row(y) + x * 3;
            p[0] = uint8_t(x * 7);
            p[1] = uint8_t(y * 11);
            p[2] = uint8_t(x + y);
        }
    return b;
}

QByteArray JpegOf(int width, int height, int quality)
{
    JpegEncoder encoder;
    encoder.setQuality(quality);
    QByteArray bytes;
    encoder.encode(Gradient(width, height), bytes);
    return bytes;
}

QByteArray ProgressiveJpegOf(int width, int height)
{
    return LibjpegJpegOf(width, height, true, false);
}

namespace {

// libjpeg's own compressor over the rows rowAt(y) gives (components bytes a
// pixel in colour space space); setup changes the defaults.
QByteArray compressWithLibjpeg(int width, int height, int components, J_COLOR_SPACE space,
                               const std::function<void(jpeg_compress_struct&)>& setup,
                               const std::function<const unsigned char*(int)>& rowAt)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output itself and sets the final buffer and size when compression
    // finishes, so neither may be read before jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // The defaults depend on in_color_space, which must therefore be set first; setup has to
    // follow, or the defaults would overwrite its choices.
    jpeg_set_defaults(&cinfo);
    setup(cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rowAt(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    // jpeg_destroy_compress leaves the memory destination's buffer to the caller, so it is freed
    // here, after the copy.
    std::free(buffer);
    return bytes;
}

} // namespace

QByteArray LibjpegJpegOf(int width, int height, bool progressive, bool arithmetic)
{
    const Bitmap24 picture = Gradient(width, height);
    // JCS_EXT_BGR matches the blue, green, red byte order of Bitmap24 rows, so they are handed
    // over without conversion.
    return compressWithLibjpeg(
        width, height, 3, JCS_EXT_BGR,
        [&](jpeg_compress_struct& cinfo) {
            if (progressive)
                jpeg_simple_progression(&cinfo);
            cinfo.arith_code = arithmetic ? TRUE : FALSE;
        },
        [&](int y) { return picture.row(y); });
}

QByteArray CmykJpegOf(int width, int height)
{
    // One buffer serves every row: the loop above passes a row to libjpeg before it asks for the
    // next, so overwriting it is fine.
    std::vector<unsigned char> row(std::size_t(width) * 4);
    return compressWithLibjpeg(
        width, height, 4, JCS_CMYK, [](jpeg_compress_struct&) {},
        [&](int y) {
            for (int x = 0; x < width; ++x) {
                unsigned char* p = row.data() + std::size_t(x) * 4;
                p[0] = uint8_t(x * 9);
                p[1] = uint8_t(y * 11);
                p[2] = 40;
                p[3] = 250;
            }
            return row.data();
        });
}

QImage IndexedImage()
{
    QImage image(4, 3, QImage::Format_Indexed8);
    // More than 16 colours, so the file is written with 8 bits per pixel.
    QList<QRgb> palette = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(10, 20, 30)};
    while (palette.size() < 20)
        palette << qRgb(int(palette.size()), 0, 0);
    // The table goes in before the pixels because setPixel rejects an index outside it.
    image.setColorTable(palette);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, uint((x + y) % 4));
    return image;
}

QByteArray IndexedBmp()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a QBuffer has no file suffix to derive it from.
    QImageWriter(&buffer, "bmp").write(IndexedImage());
    return bytes;
}

namespace {

void put16(QByteArray& b, unsigned v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

// Low word first, so 0x9AC6CDD7 becomes the bytes D7 CD C6 9A.
void put32(QByteArray& b, unsigned v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// LZW data for 2-bit pixels: a clear code before every two pixels keeps the
// code size at 3 bits, so no real compression is needed.
QByteArray gifImageData(const std::vector<int>& pixels)
{
    // Pixel values take codes 0 to 3, so clear is 4, end is 5 and the first free table entry is 6.
    // Two pixels after a clear add at most one entry, short of the point where codes grow to 4
    // bits.
    const unsigned clear = 4, end = 5;
    std::vector<unsigned> codes;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i % 2 == 0)
            codes.push_back(clear);
        codes.push_back(unsigned(pixels[i]));
    }
    codes.push_back(end);
    QByteArray packed;
    unsigned accumulator = 0, bits = 0;
    // Codes are packed from the low bit up. Six pixels need 3 clears, 6 pixel codes and 1 end: 10
    // codes or 30 bits, which is three full bytes and a fourth with the last 6 bits.
    for (unsigned code : codes) {
        accumulator |= code << bits;
        bits += 3;
        while (bits >= 8) {
            packed.append(char(accumulator & 0xFF));
            accumulator >>= 8;
            bits -= 8;
        }
    }
    if (bits)
        packed.append(char(accumulator & 0xFF));
    QByteArray out;
    out.append(char(2)); // minimum code size
    // A single length byte covers the data, so packed may hold at most 255 bytes; the zero below
    // ends the chain of blocks.
    out.append(char(packed.size()));
    out.append(packed);
    out.append(char(0));
    return out;
}

// Each frame covers the whole 3 x 2 screen, so pixels must hold six palette indices, row by row
// from the top.
void gifFrame(QByteArray& gif, const std::vector<int>& pixels)
{
    gif.append(char(0x2C));
    put16(gif, 0);
    put16(gif, 0);
    put16(gif, 3);
    put16(gif, 2);
    gif.append(char(0)); // no local colour table
    gif.append(gifImageData(pixels));
}

} // namespace

QByteArray TwoFrameGif()
{
    QByteArray gif("GIF89a");
    put16(gif, 3);
    put16(gif, 2);
    // The low three bits are 1, which means 2^(1 + 1) = 4 entries and 12 palette bytes: 0 red, 1
    // blue, 2 green, 3 black.
    gif.append(char(0x81)); // global colour table of 4 entries
    gif.append(char(0));
    gif.append(char(0));
    const unsigned char palette[] = {255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0, 0};
    gif.append(reinterpret_cast<const char*>(palette), sizeof palette);
    gifFrame(gif, {0, 0, 0, 1, 1, 1});
    gifFrame(gif, {2, 2, 2, 2, 2, 2});
    gif.append(char(0x3B));
    return gif;
}

QByteArray RedRectangleWmf()
{
    QByteArray records;
    auto record = [&records](unsigned function, std::initializer_list<unsigned> words) {
        // The size counts 16-bit words, including its own two and the function word: RECTANGLE has
        // 3 + 4 = 7.
        put32(records, unsigned(3 + words.size()));
        put16(records, function);
        for (unsigned w : words)
            put16(records, w);
    };
    record(0x020B, {0, 0});                   // SETWINDOWORG y, x
    record(0x020C, {30, 40});                 // SETWINDOWEXT height, width
    record(0x02FC, {0, 0x00FF, 0x0000, 0});   // CREATEBRUSHINDIRECT solid, red (0x000000FF)
    // Objects are numbered in order of creation, so the brush is 0 and the pen 1. The null pen
    // keeps an outline from being drawn around the red area.
    record(0x012D, {0});                      // SELECTOBJECT 0
    record(0x01FA, {5, 0, 0, 0, 0});          // CREATEPENINDIRECT null pen
    record(0x012D, {1});                      // SELECTOBJECT 1
    record(0x041B, {20, 30, 5, 10});          // RECTANGLE bottom, right, top, left
    record(0x0000, {});                       // EOF

    QByteArray header;
    put16(header, 1);      // in memory
    put16(header, 9);      // header words
    put16(header, 0x0300); // version
    // The records above take 43 words, so this total is 9 + 43 = 52.
    put32(header, unsigned(9 + records.size() / 2));
    put16(header, 2);      // objects
    put32(header, 8);      // largest record in words
    put16(header, 0);

    QByteArray placeable;
    put32(placeable, 0x9AC6CDD7u);
    put16(placeable, 0);
    put16(placeable, 0);  // left
    put16(placeable, 0);  // top
    put16(placeable, 40); // right
    put16(placeable, 30); // bottom
    put16(placeable, 96); // units per inch
    put32(placeable, 0);
    // XOR of the ten words written so far, each read low byte first; these fields give 0x5747. It
    // must come after them, since a change to one changes the sum.
    unsigned checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= uint8_t(placeable[i]) | uint8_t(placeable[i + 1]) << 8;
    put16(placeable, checksum);
    return placeable + header + records;
}

namespace {

// The quantisation tables in use, in slot order.
std::vector<QuantTable> TablesOf(JQUANT_TBL* const* inUse)
{
    // The values are copied because the tables are freed with the libjpeg object. The loop ends at
    // the first empty slot, so a table behind a gap is not listed.
    std::vector<QuantTable> tables;
    for (int t = 0; t < NUM_QUANT_TBLS && inUse[t]; ++t) {
        QuantTable table{};
        for (int i = 0; i < 64; ++i)
            table[i] = inUse[t]->quantval[i];
        tables.push_back(table);
    }
    return tables;
}

} // namespace

std::vector<QuantTable> QuantTablesOf(const QByteArray& jpeg)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.constData()), jpeg.size());
    // Reading the header stops at the first scan, by which point the tables defined before it are
    // loaded; no pixels are decoded.
    jpeg_read_header(&cinfo, TRUE);
    std::vector<QuantTable> tables = TablesOf(cinfo.quant_tbl_ptrs);
    jpeg_destroy_decompress(&cinfo);
    return tables;
}

std::vector<QuantTable> QuantTablesForQuality(int quality)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    // Compression never starts, so no destination or image size is needed, but jpeg_set_defaults
    // does need the colour space.
    cinfo.in_color_space = JCS_RGB;
    cinfo.input_components = 3;
    jpeg_set_defaults(&cinfo);
    // TRUE limits the entries to 1..255. Quality 100 brings every entry down to 1.
    jpeg_set_quality(&cinfo, quality, TRUE);
    std::vector<QuantTable> tables = TablesOf(cinfo.quant_tbl_ptrs);
    jpeg_destroy_compress(&cinfo);
    return tables;
}

} // namespace image_fixtures
