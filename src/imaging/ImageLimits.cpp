#include "imaging/ImageLimits.h"

#include <QImageReader>

bool FitsDecodeLimit(int64_t width, int64_t height)
{
    if (width <= 0 || height <= 0 || width > 1'000'000'000 || height > 1'000'000'000)
        return false;
    const int64_t stride = (width * 3 + 3) & ~int64_t(3);
    return stride * height <= kMaxDecodedBytes;
}

void RaiseQtImageAllocationLimit()
{
    QImageReader::setAllocationLimit(static_cast<int>(kMaxDecodedBytes >> 20));
}
