#include "viewer/ReducedDecode.h"

#include "imaging/CLNegImage.h"
#include "imaging/ImageLimits.h"
#include "imaging/JpegDecoder.h"
#include "imaging/PictureReadAhead.h"

#include <QFile>
#include <cmath>

bool IsEighthScaleOf(QSize reduced, QSize picture)
{
    for (int m = 1; m <= 8; ++m)
        if (reduced.width() == (picture.width() * m + 7) / 8 && reduced.height() == (picture.height() * m + 7) / 8)
            return !reduced.isEmpty();
    return false;
}

QSize FittedSize(QSize picture, QSize panel)
{
    const double scale = CLNegImage::BrushDisplayScale(panel, picture);
    return QSize(static_cast<int>(std::nearbyint(picture.width() * scale)),
                 static_cast<int>(std::nearbyint(picture.height() * scale)));
}

std::future<Bitmap24> StartReducedDecode(const QString& path, QSize panel)
{
    // A picture decoded ahead is at hand whole: a second decode of the file
    // would only compete with it.
    if (PictureReadAhead::Holds(path)) {
        std::promise<Bitmap24> none;
        none.set_value(Bitmap24());
        return none.get_future();
    }
    return std::async(std::launch::async, [path, panel] {
        Bitmap24 reduced;
        QFile file(path);
        if (panel.isEmpty() || !file.open(QIODevice::ReadOnly))
            return reduced;
        // Read, not mapped (see DecodeJpegFile).
        const QByteArray bytes = file.readAll();
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
        const auto size = static_cast<std::size_t>(bytes.size());
        int width = 0, height = 0;
        // A picture the full decode refuses is not worth a reduced copy.
        if (bytes.isEmpty() || !ReadJpegSize(data, size, width, height) || !FitsDecodeLimit(width, height))
            return reduced;
        const QSize fitted = FittedSize(QSize(width, height), panel);
        if (fitted.isEmpty() || width < 2 * fitted.width() || height < 2 * fitted.height())
            return reduced;
        JpegDecodeOptions options;
        options.atLeastWidth = fitted.width();
        options.atLeastHeight = fitted.height();
        if (!DecodeJpeg(data, size, reduced, options).ok)
            reduced = Bitmap24();
        return reduced;
    });
}
