// HEIC/HEIF and AVIF pictures through libheif, whole and for a tile.
#include "FuzzSupport.h"
#include "imaging/HeifFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    for (HeifPurpose purpose : {HeifPurpose::Whole, HeifPurpose::Tile}) {
        Bitmap24 out;
        if (DecodeHeif(data, size, out, purpose) == out.isNull())
            fuzz_support::fail("a decode's result and its picture disagree");
    }
    return 0;
}
