#include "ImagingTestUtil.h"
#include "NegImageFakes.h"
#include "imaging/CLNegImage.h"

#include <gtest/gtest.h>

using namespace imaging_test;

namespace {

// A disc of the brush as the region walk stamps it, centred on a picture point.
Region Disc(int d, QPoint centre)
{
    return Region::Ellipse(PixelRect{0, 0, d, d}).translated(centre.x() - d / 2, centre.y() - d / 2);
}

} // namespace

TEST(Repair, RedEyeLowersOnlyDistinctlyRedPixels)
{
    struct Case {
        Rgb in;
        int threshold;
        Rgb out;
    } cases[] = {
        {{200, 60, 50}, 10, {60, 60, 50}},
        {{200, 195, 50}, 10, {200, 195, 50}},
        {{200, 190, 50}, 10, {200, 190, 50}}, // G + t equal to R is not below it
        {{200, 189, 50}, 10, {189, 189, 50}},
        {{200, 150, 160}, 50, {200, 150, 160}},
        {{200, 150, 160}, 0, {160, 150, 160}},
    };
    CLNegImage neg;
    neg.SetDisplayScale(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in << " at " << c.threshold);
        Picture picture(Flat(40, 40, c.in));
        neg.RepairRedEye(20, 20, c.threshold, picture, 20, 20);
        EXPECT_EQ(PixelAt(picture.bitmap(), 20, 20), c.out);
        EXPECT_EQ(PixelAt(picture.bitmap(), 2, 2), c.in); // outside the disc
    }
}

TEST(Repair, AClickPaintsOneDiscScaledToThePicture)
{
    CLNegImage neg;
    const QSize picture(200, 150);
    neg.SetDisplayScale(0);
    EXPECT_FALSE(neg.BrushRegion(5, 5, 5, 5, picture).has_value());

    neg.SetDisplayScale(1);
    EXPECT_EQ(*neg.BrushRegion(50, 60, 60, 50, picture), Disc(15, {50, 60}));
    // At display scale 0.5 the default brush covers 30 picture pixels.
    neg.SetDisplayScale(0.5);
    const Region big = *neg.BrushRegion(40, 30, 30, 40, picture);
    EXPECT_EQ(big, Disc(30, {80, 60}));
    EXPECT_EQ(big.boundingBox().width(), 30);
    // Clipped to the picture.
    neg.SetDisplayScale(1);
    EXPECT_EQ(neg.BrushRegion(0, 0, 0, 0, picture)->boundingBox(), (PixelRect{0, 0, 8, 8}));
}

TEST(Repair, AFastDragPaintsAContinuousBand)
{
    CLNegImage neg;
    neg.SetDisplayScale(1);
    neg.SetBrushDiameter(7);
    const QSize picture(300, 200);
    // Far-apart mouse positions: every intermediate point is stamped, the end
    // point itself is left for the next segment.
    const Region straight = *neg.BrushRegion(10, 50, 50, 190, picture);
    for (int x = 7; x < 192; ++x)
        EXPECT_TRUE(straight.contains(x, 50)) << x;
    EXPECT_FALSE(straight.contains(193, 50));

    const QPoint a(10, 10), b(250, 150);
    const Region diagonal = *neg.BrushRegion(a.x(), a.y(), b.y(), b.x(), picture);
    for (int k = 0; k < 200; ++k) {
        const QPoint p = a + (b - a) * (k / 200.0);
        EXPECT_TRUE(diagonal.contains(p.x(), p.y())) << p.x() << "," << p.y();
    }
}

TEST(Repair, SpotStrokeSmoothsInsideAndLeavesTheBorder)
{
    CLNegImage neg;
    neg.SetDisplayScale(1);
    const Bitmap24 original = Noise(30, 20);
    Picture picture{Bitmap24(original)};
    neg.RemoveSpot(0, 0, 99, picture, 0, 29);  // along the top row
    neg.RemoveSpot(0, 0, 99, picture, 19, 0);  // down the left column
    const Bitmap24& b = picture.bitmap();
    for (int x = 0; x < 30; ++x) {
        EXPECT_EQ(PixelAt(b, x, 0), PixelAt(original, x, 0));
        EXPECT_EQ(PixelAt(b, x, 19), PixelAt(original, x, 19));
    }
    for (int y = 0; y < 20; ++y) {
        EXPECT_EQ(PixelAt(b, 0, y), PixelAt(original, 0, y));
        EXPECT_EQ(PixelAt(b, 29, y), PixelAt(original, 29, y));
    }
    EXPECT_NE(PixelAt(b, 5, 2), PixelAt(original, 5, 2));
    EXPECT_EQ(PixelAt(b, 20, 15), PixelAt(original, 20, 15)); // away from both strokes
}

TEST(Repair, PressScaleAndOffsetsFollowTheFittedSide)
{
    struct Case {
        QSize client, picture;
        double scale;
        QPoint offset;
    } cases[] = {
        {{400, 300}, {800, 400}, 0.5, {0, -50}},      // fitted to the width
        {{400, 300}, {400, 800}, 0.375, {-125, 0}},   // fitted to the height
        {{640, 480}, {640, 480}, 1.0, {0, 0}},        // 100 %
        {{100, 100}, {333, 100}, 100.0 / 333, {0, -35}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height());
        const double s = CLNegImage::BrushDisplayScale(c.client, c.picture);
        EXPECT_DOUBLE_EQ(s, c.scale);
        EXPECT_EQ(CLNegImage::BrushOffset(s, c.client, c.picture), c.offset);
    }
}

TEST(Repair, ViewerStrokesRepairTheShownPictureWithOneLevelOfUndo)
{
    FakeViewer viewer;
    CLNegImage neg;
    neg.SetViewer(&viewer);
    const Bitmap24 red = Flat(200, 100, {200, 60, 50});
    viewer.image.SetPicture(Picture(red));
    Picture untouched = viewer.image.picture();
    neg.RestoreUndo(untouched); // nothing saved yet: nothing happens
    EXPECT_EQ(untouched.bitmap(), red);

    // Client 100 × 80 shows the picture at 0.5, 15 px from the top.
    const QSize client(100, 80);
    neg.RepairPress(RepairMode::RedEye, {20, 40}, client, 15, 10);
    EXPECT_EQ(neg.DisplayScale(), 0.5);
    EXPECT_EQ(neg.LastBrushPoint(), QPoint(20, 25));
    const Bitmap24& picture = viewer.image.picture().bitmap();
    EXPECT_EQ(PixelAt(picture, 40, 50), (Rgb{60, 60, 50}));
    EXPECT_EQ(PixelAt(picture, 40, 70), (Rgb{200, 60, 50}));
    EXPECT_EQ(viewer.image.RenderBuffer(), picture); // redrawn
    const Bitmap24 afterFirst = picture;

    neg.RepairPress(RepairMode::RedEye, {60, 40}, client, 15, 10);
    neg.RepairMove(RepairMode::RedEye, {80, 40}, client, 10);
    EXPECT_EQ(neg.LastBrushPoint(), QPoint(80, 25));
    EXPECT_EQ(PixelAt(viewer.image.RenderBuffer(), 140, 50), (Rgb{60, 60, 50}));

    // Undo gives the picture before the last stroke, however often pressed.
    for (int i = 0; i < 2; ++i) {
        neg.RestoreUndo(viewer.image.picture());
        viewer.image.PictureChanged();
        EXPECT_EQ(viewer.image.picture().bitmap(), afterFirst);
        EXPECT_EQ(viewer.image.RenderBuffer(), afterFirst);
    }
}
