#include "ThumbnailsTestSupport.h"
#include "thumbnails/TileRender.h"

using testing_support::home;
using namespace thumbs_test;

TEST(TileRender, FitTileSizesAndFraming)
{
    struct Case {
        int width, height, viewMode;
        TileFit expected;
    };
    const Case cases[] = {
        {1500, 1000, 1, {110, 73, false}},   // a 3000 x 2000 JPEG at half scale
        {1500, 1000, 2, {640, 427, true}},   // then its centred 118 x 118 window
        {100, 80, 2, {100, 80, false}},      // no enlargement; resampled
        {100, 80, 1, {100, 80, false}},
        {2000, 300, 2, {110, 16, false}},    // focal fit lower than the tile: the 110 fit (16.5 to even)
        {480, 640, 2, {360, 480, true}},     // portrait
        {1000, 1500, 1, {73, 110, false}},
        {1000, 1500, 0, {320, 480, true}},   // tiles outside the grid fit as focal ones
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " mode " << c.viewMode);
        const TileFit fit = FitTile(c.width, c.height, c.viewMode);
        EXPECT_EQ(fit.width, c.expected.width);
        EXPECT_EQ(fit.height, c.expected.height);
        EXPECT_EQ(fit.crop, c.expected.crop);
    }
}

TEST(TileRender, JpegIsDecodedAtTheSmallestScaleStillLargeEnough)
{
    // 3000 x 2000 with a green centre on red: the focal window lies inside the green.
    const QString path = writeJpeg(home() + QStringLiteral("foto.jpg"),
                                   twoColours(3000, 2000, qRgb(200, 0, 0), qRgb(0, 200, 0), QRect(1000, 550, 1000, 900)));
    struct Case {
        int viewMode;
        QSize decoded;
        QSize tile;
    };
    const Case cases[] = {{1, {375, 250}, {110, 73}}, {2, {750, 500}, {118, 118}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewMode);
        TileSource source;
        ASSERT_TRUE(LoadTileSource(
            path, [&](int w, int h) { const TileFit f = FitTile(w, h, c.viewMode); return QSize(f.width, f.height); }, source));
        EXPECT_EQ(source.baseWidth, 1500);
        EXPECT_EQ(source.baseHeight, 1000);
        EXPECT_EQ(QSize(source.picture.width(), source.picture.height()), c.decoded);
        const Bitmap24 tile = ProduceTilePicture(path, c.viewMode);
        EXPECT_EQ(QSize(tile.width(), tile.height()), c.tile);
    }
    // Every pixel of the focal window is green: it is the centre of the picture.
    const QImage window = ProduceTilePicture(path, 2).toQImage();
    for (int y = 0; y < window.height(); y += 9)
        for (int x = 0; x < window.width(); x += 9) {
            const QColor pixel = window.pixelColor(x, y);
            ASSERT_TRUE(pixel.green() > 150 && pixel.red() < 60) << x << "," << y;
        }
}

TEST(TileRender, OtherFilesAtFullSizeAndUnreadableOnesEmpty)
{
    const Bitmap24 small = twoColours(100, 80, qRgb(10, 20, 30), qRgb(10, 20, 30), {});
    struct Case {
        QString name;
        QByteArray bytes; // written as is when not empty
        const char* format;
        QSize tile;
    };
    const Case cases[] = {
        {QStringLiteral("pequena.bmp"), {}, "BMP", {100, 80}},
        {QStringLiteral("pequena.png"), {}, "PNG", {100, 80}},
        {QStringLiteral("vazia.png"), QByteArray(), nullptr, {0, 0}},
        {QStringLiteral("quebrada.jpg"), QByteArray("\xFF\xD8\xFF\xE0 not really a JPEG"), nullptr, {0, 0}},
        {QStringLiteral("pasta.2020"), QByteArray("x"), nullptr, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = home() + c.name;
        if (c.format)
            writeImage(path, small, c.format);
        else
            writeBytes(path, c.bytes);
        const Bitmap24 tile = ProduceTilePicture(path, 2);
        EXPECT_EQ(QSize(tile.width(), tile.height()), c.tile);
    }
    const Bitmap24 preview = ProducePreviewPicture(home() + QStringLiteral("pequena.bmp"));
    EXPECT_EQ(QSize(preview.width(), preview.height()), QSize(50, 40));
}

TEST(TileRender, DatesAreWrittenOnThePicture)
{
    Bitmap24 picture = twoColours(110, 73, qRgb(128, 128, 128), 0, {});
    const Bitmap24 before = picture;
    DrawTileDate(picture, QDate(2024, 5, 1));
    EXPECT_NE(picture, before);
    // The text starts near (5, 2); the lower part of the picture is untouched.
    QImage image = picture.toQImage();
    for (int y = 30; y < 73; ++y)
        for (int x = 0; x < 110; ++x)
            ASSERT_EQ(image.pixelColor(x, y), QColor(128, 128, 128));
    Bitmap24 folder = twoColours(120, 120, qRgb(255, 255, 255), 0, {});
    DrawFolderDate(folder, QDate(2024, 5, 1));
    // Silver text background below row 106.
    bool silver = false;
    image = folder.toQImage();
    for (int x = 27; x < 100 && !silver; ++x)
        silver = image.pixelColor(x, 112) == QColor(192, 192, 192);
    EXPECT_TRUE(silver);
}
