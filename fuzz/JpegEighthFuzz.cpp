// The thumbnails' DC-only 1/8 reader, with libjpeg's own 1/8 decode as the
// oracle: what libjpeg refuses must be refused, and what both read must agree
// in size and, within the tests' tolerance, in brightness.
#include "FuzzSupport.h"
#include "imaging/JpegDecoder.h"
#include "support/EighthScaleCompare.h"
#include "thumbnails/JpegEighthDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    Bitmap24 ours;
    if (!DecodeJpegEighth(data, size, ours))
        return 0;
    JpegDecodeOptions eighth;
    eighth.scaleEighths = 1;
    Bitmap24 reference;
    if (!DecodeJpeg(data, size, reference, eighth).ok)
        fuzz_support::fail("the 1/8 reader accepted a file libjpeg refuses");
    if (ours.width() != reference.width() || ours.height() != reference.height())
        fuzz_support::fail("the 1/8 reader's size differs from libjpeg's");
    if (eighth_compare::compare(ours, reference).luma > 2)
        fuzz_support::fail("the 1/8 reader's brightness differs from libjpeg's");
    return 0;
}
