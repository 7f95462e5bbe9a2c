// The thumbnails' DC-only 1/8 reader, with libjpeg's own 1/8 decode as the
// oracle: what libjpeg refuses (an error, not a warning) must be refused, and
// where the program's decoder reads the file too, both must agree in size
// and, within the tests' tolerance, in brightness. (The program's decoder also
// refuses files with damaged AC scans, which the DC-only reader never reads.)
#include "FuzzSupport.h"
#include "imaging/JpegDecoder.h"
#include "support/EighthScaleCompare.h"
#include "thumbnails/JpegEighthDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace {

struct PlainErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void jumpOnError(j_common_ptr codec)
{
    std::longjmp(reinterpret_cast<PlainErrors*>(codec->err)->jump, 1);
}

void ignoreWarning(j_common_ptr, int) {}

// True when libjpeg, left to its own rules, decodes the file at 1/8.
bool libjpegAccepts(const uint8_t* data, std::size_t size)
{
    jpeg_decompress_struct cinfo;
    PlainErrors errors;
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jumpOnError;
    errors.pub.emit_message = ignoreWarning;
    jpeg_create_decompress(&cinfo);
    std::vector<JSAMPLE> row;
    bool ok = false;
    if (setjmp(errors.jump) == 0) {
        cinfo.mem->max_memory_to_use = 1L << 30;
        jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
        jpeg_read_header(&cinfo, TRUE);
        cinfo.scale_num = 1;
        cinfo.scale_denom = 8;
        jpeg_start_decompress(&cinfo);
        row.resize(std::size_t(cinfo.output_width) * std::size_t(cinfo.output_components));
        JSAMPROW rows[1] = {row.data()};
        while (cinfo.output_scanline < cinfo.output_height)
            jpeg_read_scanlines(&cinfo, rows, 1);
        jpeg_finish_decompress(&cinfo);
        ok = true;
    }
    jpeg_destroy_decompress(&cinfo);
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    Bitmap24 ours;
    if (!DecodeJpegEighth(data, size, ours))
        return 0;
    JpegDecodeOptions eighth;
    eighth.scaleEighths = 1;
    Bitmap24 reference;
    if (!DecodeJpeg(data, size, reference, eighth).ok) {
        if (!libjpegAccepts(data, size))
            fuzz_support::fail("the 1/8 reader accepted a file libjpeg refuses");
        return 0;
    }
    if (ours.width() != reference.width() || ours.height() != reference.height())
        fuzz_support::fail("the 1/8 reader's size differs from libjpeg's");
    if (eighth_compare::compare(ours, reference).luma > 2)
        fuzz_support::fail("the 1/8 reader's brightness differs from libjpeg's");
    return 0;
}
