// Windows metafiles drawn by libwmf within the program's drawing budget.
#include "FuzzSupport.h"
#include "imaging/WmfFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    Bitmap24 out;
    RenderWmfBytes(fuzz_support::bytesOf(data, size), out);
    return 0;
}
