#pragma once
// Shared by the thumbnail tests: a data module whose facade holds the
// history and the cache (as the program's start-up adds them), generated
// image files, and fixed file times.
#include "batch/ProgressWindows.h"
#include "core/CLFacade.h"
#include "core/CLLang.h"
#include "core/TdtmPrincipal.h"
#include "imaging/Bitmap24.h"
#include "imaging/JpegEncoder.h"
#include "support/TestHome.h"
#include "thumbnails/CLCache.h"
#include "thumbnails/CLHistorico.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>

namespace thumbs_test {

inline void populateFacade()
{
    CLFacade::SetPopulate([](CLFacade& facade) {
        facade.Add(std::make_unique<CLLang>());
        facade.Add(std::make_unique<CLHistorico>());
        facade.Add(std::make_unique<CLCache>());
    });
}

// A test with the program's data module (created after the test's home).
class WithDataModule : public ::testing::Test {
protected:
    WithDataModule() : dm((populateFacade(), std::make_unique<TdtmPrincipal>())) {}
    ~WithDataModule() override
    {
        DestroyProgressWindows();
        dm.reset();
        CLFacade::SetPopulate({});
    }
    CLCache& cache() { return dm->Facade().Get<CLCache>(); }
    CLHistorico& history() { return dm->Facade().Get<CLHistorico>(); }

    std::unique_ptr<TdtmPrincipal> dm;
};

// A picture of one colour with a different colour in the given rectangle.
inline Bitmap24 twoColours(int width, int height, QRgb outside, QRgb inside, QRect insideRect)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(outside);
    for (int y = insideRect.top(); y <= insideRect.bottom(); ++y)
        for (int x = insideRect.left(); x <= insideRect.right(); ++x)
            image.setPixel(x, y, inside);
    return Bitmap24::fromQImage(image);
}

inline QString writeJpeg(const QString& path, const Bitmap24& picture)
{
    JpegEncoder encoder;
    QByteArray bytes;
    encoder.encode(picture, bytes);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return path;
}

inline QString writeImage(const QString& path, const Bitmap24& picture, const char* format)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    picture.toQImage().save(path, format);
    return path;
}

inline QString writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return path;
}

// Sets the last-write time (local time) of a file or folder.
inline void setModified(const QString& path, const QDateTime& when)
{
    timespec times[2];
    times[0].tv_sec = times[1].tv_sec = when.toSecsSinceEpoch();
    times[0].tv_nsec = times[1].tv_nsec = 0;
    utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

} // namespace thumbs_test
