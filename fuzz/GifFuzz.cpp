// GIF files: the first frame through the program's size checks and Qt's reader.
#include "FuzzSupport.h"
#include "imaging/GifFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    Bitmap24 frame;
    DecodeGifFirstFrame(fuzz_support::bytesOf(data, size), frame);
    return 0;
}
