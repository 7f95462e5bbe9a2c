// The reduced copy of a large JPEG that the fitted view is drawn from.
#include "ViewerTestUtil.h"
#include "viewer/ReducedDecode.h"

using namespace viewer_test;

TEST(ReducedDecode, FittedSizeKeepsTheProportions)
{
    EXPECT_EQ(FittedSize(QSize(6000, 4000), QSize(1200, 1000)), QSize(1200, 800));
    EXPECT_EQ(FittedSize(QSize(4000, 6000), QSize(1200, 1000)), QSize(667, 1000));
    EXPECT_EQ(FittedSize(QSize(100, 50), QSize(400, 400)), QSize(400, 200));
}

TEST(ReducedDecode, EighthScalesRoundUp)
{
    EXPECT_TRUE(IsEighthScaleOf(QSize(750, 500), QSize(6000, 4000)));
    EXPECT_TRUE(IsEighthScaleOf(QSize(2, 1), QSize(9, 1)));  // 9 x 1/8 = 1.125 rounds up to 2
    EXPECT_TRUE(IsEighthScaleOf(QSize(6000, 4000), QSize(6000, 4000)));
    EXPECT_FALSE(IsEighthScaleOf(QSize(500, 750), QSize(6000, 4000)));  // turned
    EXPECT_FALSE(IsEighthScaleOf(QSize(751, 500), QSize(6000, 4000)));
    EXPECT_FALSE(IsEighthScaleOf(QSize(0, 0), QSize(0, 0)));
}

TEST(ReducedDecode, OnlyAJpegAtLeastTwiceTheFittedSizeIsReduced)
{
    const QString folder = testing_support::home();
    WritePicture(folder + QStringLiteral("grande.jpg"), 1600, 1200);
    WritePicture(folder + QStringLiteral("grande.bmp"), 1600, 1200);
    WriteBytes(folder + QStringLiteral("quebrada.jpg"), QByteArray("\xFF\xD8\xFF\xE0 nada", 9));

    // 1600 x 1200 fitted into 300 x 300 is 300 x 225: a quarter scale
    // (400 x 300) is the smallest eighth that still covers it.
    const FittedPreview reduced = DecodeFittedPreview(folder + QStringLiteral("grande.jpg"), QSize(300, 300));
    EXPECT_EQ(QSize(reduced.picture.width(), reduced.picture.height()), QSize(400, 300));
    EXPECT_EQ(reduced.fullSize, QSize(1600, 1200));

    struct Case {
        const char* file;
        QSize panel;
    };
    const Case empty[] = {
        {"grande.jpg", QSize(1000, 1000)}, // fitted 1000 x 750: not half the picture
        {"grande.jpg", QSize(0, 0)},
        {"grande.bmp", QSize(300, 300)},
        {"quebrada.jpg", QSize(300, 300)},
        {"falta.jpg", QSize(300, 300)},
    };
    for (const Case& c : empty) {
        SCOPED_TRACE(c.file);
        EXPECT_TRUE(DecodeFittedPreview(folder + QString::fromLatin1(c.file), c.panel).isNull());
    }
}

TEST(ReducedDecode, ThePreparedCopyIsHandedOnlyForItsFileWhileItCoversTheViewAndTheFileIsUnchanged)
{
    const QString folder = testing_support::home();
    const QString a = folder + QStringLiteral("a.jpg");
    const QString b = folder + QStringLiteral("b.jpg");
    WritePicture(a, 1600, 1200);
    WritePicture(b, 1200, 1600);

    NeighbourPreview neighbour;
    neighbour.Prepare(a, QSize(300, 300));
    neighbour.Prepare(a, QSize(300, 300)); // the same again starts nothing
    EXPECT_EQ(neighbour.DecodesStarted(), 1);
    const FittedPreview taken = neighbour.Take(a, QSize(300, 300));
    EXPECT_EQ(QSize(taken.picture.width(), taken.picture.height()), QSize(400, 300));
    EXPECT_TRUE(neighbour.PreparedPath().isEmpty());
    EXPECT_TRUE(neighbour.Take(a, QSize(300, 300)).isNull()); // handed over once

    neighbour.Prepare(a, QSize(300, 300));
    EXPECT_TRUE(neighbour.Take(b, QSize(300, 300)).isNull());
    neighbour.Prepare(b, QSize(300, 300));
    EXPECT_TRUE(neighbour.Take(b, QSize(500, 500)).isNull()); // too small for a larger window
    neighbour.Prepare(b, QSize(300, 300));
    EXPECT_FALSE(neighbour.Take(b, QSize(200, 200)).isNull()); // it covers a smaller one

    // A file written again after its copy was prepared is decoded anew.
    neighbour.Prepare(b, QSize(300, 300));
    QFile::remove(b);
    WritePicture(b, 800, 600);
    EXPECT_TRUE(neighbour.Take(b, QSize(300, 300)).isNull());
}
