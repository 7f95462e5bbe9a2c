// The metadata of camera photos: the JPEG header walk, the EXIF orientation
// read with libexif, and the in-place edit a save makes to the EXIF segment
// (orientation 1, new pixel dimensions, preview dropped).
#include "FuzzSupport.h"
#include "imaging/JpegMetadata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const int orientation = ReadJpegOrientation(data, size);
    if (orientation < 1 || orientation > 8)
        fuzz_support::fail("an orientation outside 1..8");
    JpegMetadata metadata = ReadJpegMetadata(data, size);
    PrepareMetadataForSave(metadata, 4000, 3000);
    if (const JpegSegment* exif = metadata.exif())
        if (ExifOrientation(exif->payload) != 1)
            fuzz_support::fail("a saved EXIF segment keeps an orientation other than 1");
    // The input as an EXIF payload of its own, as a segment hands it over.
    const QByteArray payload = QByteArrayLiteral("Exif") + QByteArray(2, '\0') + fuzz_support::bytesOf(data, size);
    ExifOrientation(payload);
    JpegMetadata alone{{JpegSegment{0xE1, payload}}};
    PrepareMetadataForSave(alone, 1, 70000);
    return 0;
}
