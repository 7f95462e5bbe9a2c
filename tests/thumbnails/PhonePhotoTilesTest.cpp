// Tiles of camera and phone photos: upright for every EXIF orientation,
// through the quick DC-only reader as well as the full decoder, and made for
// the phone and web formats; a damaged file gives no tile.
#include "ThumbnailsTestSupport.h"
#include "support/PhonePhotos.h"
#include "thumbnails/JpegEighthDecoder.h"
#include "thumbnails/TileRender.h"

using namespace phone_photos;
using testing_support::writeHomeFile;

TEST(PhonePhotoTiles, EveryOrientationGivesAnUprightTileAndPreview)
{
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        // 1024 x 768 upright: large enough for the tile to come from the DC terms.
        const QByteArray photo = OrientedPhoto(orientation, 256);
        Bitmap24 eighth;
        ASSERT_TRUE(DecodeJpegEighth(reinterpret_cast<const uint8_t*>(photo.constData()), std::size_t(photo.size()), eighth));
        EXPECT_EQ(QSize(eighth.width(), eighth.height()), QSize(128, 96));
        EXPECT_EQ(MarkedCorner(eighth), 0);

        const QString path = writeHomeFile(QStringLiteral("o%1.jpg").arg(orientation), photo);
        const Bitmap24 tile = ProduceTilePicture(path, 1);
        EXPECT_EQ(QSize(tile.width(), tile.height()), QSize(110, 82));
        EXPECT_EQ(MarkedCorner(tile), 0);
        EXPECT_EQ(MarkedCorner(ProducePreviewPicture(path)), 0);
    }
}

TEST(PhonePhotoTiles, PhoneAndWebFormatsGiveTilesAndDamagedOnesNone)
{
    const Bitmap24 picture = MarkedUpright(64);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {{"a.heic", HeifEncoded(picture, heif_compression_HEVC)},
                          {"a.avif", HeifEncoded(picture, heif_compression_AV1)},
                          {"a.webp", QtEncoded(picture, "webp")},
                          {"a.tif", QtEncoded(picture, "tiff")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty());
        const QString name = QString::fromLatin1(c.name);
        const Bitmap24 tile = ProduceTilePicture(writeHomeFile(name, c.bytes), 1);
        EXPECT_EQ(QSize(tile.width(), tile.height()), QSize(110, 82));
        EXPECT_EQ(MarkedCorner(tile), 0);
        EXPECT_TRUE(ProduceTilePicture(writeHomeFile(QStringLiteral("cut-") + name, c.bytes.left(c.bytes.size() / 2)), 1)
                        .isNull());
    }
}
