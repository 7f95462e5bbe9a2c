// A photo that is cut short, replaced or emptied over and over while its
// thumbnail and its full picture are decoded: every decode gives a picture of
// one of the versions or fails (a skipped tile, a message), never a crash.
#include "ThumbnailsTestSupport.h"
#include "imaging/Picture.h"
#include "imaging/TImageFunctions.h"
#include "thumbnails/TileRender.h"

#include <atomic>
#include <thread>

using testing_support::home;
using namespace thumbs_test;

namespace {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ChangingFile, DecodesWhileTheFileIsCutAndReplacedGiveAPictureOrFail)
{
    const QString path = home() + QStringLiteral("fotos/muda.jpg");
    QDir().mkpath(home() + QStringLiteral("fotos"));
    writeJpeg(path, twoColours(640, 480, qRgb(200, 40, 40), qRgb(20, 200, 40), QRect(100, 100, 200, 200)));
    const QByteArray large = readBytes(path);
    writeJpeg(path, twoColours(320, 200, qRgb(40, 40, 200), qRgb(40, 40, 200), {}));
    const QByteArray small = readBytes(path);
    const QList<QByteArray> versions = {large, large.left(large.size() / 2), small, QByteArray(), large.left(700)};

    std::atomic<bool> done{false};
    std::thread changer([&] {
        // Rewritten in place (truncate, then write), as a copy in progress does.
        for (int i = 0; !done; ++i) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(versions.at(i % versions.size()));
        }
    });
    int pictures = 0, failures = 0;
    for (int round = 0; round < 60; ++round) {
        const Bitmap24 tile = ProduceTilePicture(path, 1);
        if (tile.isNull()) {
            ++failures;
        } else {
            ++pictures;
            EXPECT_LE(std::max(tile.width(), tile.height()), 120);
        }
        Picture full;
        if (TImageFunctions().LoadImageFile(full, path) && !full.isNull()) {
            ++pictures;
            const QSize size(full.width(), full.height());
            EXPECT_TRUE(size == QSize(640, 480) || size == QSize(320, 200)) << size.width() << "x" << size.height();
        }
    }
    done = true;
    changer.join();
    EXPECT_GT(pictures + failures, 0);
}
