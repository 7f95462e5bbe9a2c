// PNG, ICO and whatever else Qt's readers take, through the viewer's entry
// point for pictures that are not JPEG, BMP or GIF (the format is decided by
// the contents).
#include "FuzzSupport.h"
#include "viewer/ViewerPictureRead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    Picture picture;
    ReadOtherPicture(fuzz_support::writeInput(QStringLiteral("input.png"), data, size), picture);
    return 0;
}
