// Windows bitmaps: the program's own reader and, for the rest, Qt's.
#include "FuzzSupport.h"
#include "imaging/WindowsBitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    Picture picture;
    if (DecodeWindowsBitmap(fuzz_support::bytesOf(data, size), picture) && picture.isNull())
        fuzz_support::fail("a bitmap read without a picture");
    return 0;
}
