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
    const Bitmap24 reduced = StartReducedDecode(folder + QStringLiteral("grande.jpg"), QSize(300, 300)).get();
    EXPECT_EQ(QSize(reduced.width(), reduced.height()), QSize(400, 300));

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
        EXPECT_TRUE(StartReducedDecode(folder + QString::fromLatin1(c.file), c.panel).get().isNull());
    }
}
