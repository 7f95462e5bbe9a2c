// JPEG loading through libjpeg: full size, the thumbnails' smallest scale and
// the header-only size read.
#include "FuzzSupport.h"
#include "imaging/JpegDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    int width = 0, height = 0;
    ReadJpegSize(data, size, width, height);
    for (int scale : {8, 1}) {
        JpegDecodeOptions options;
        options.scaleEighths = scale;
        Bitmap24 out;
        const JpegDecodeResult result = DecodeJpeg(data, size, out, options);
        if (result.ok == out.isNull())
            fuzz_support::fail("a decode's result and its picture disagree");
    }
    return 0;
}
