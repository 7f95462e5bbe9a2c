// The crop tool's rubber-band selector: drawing that undoes itself, the
// normalised and clipped rectangle, and the crop of the picture at a display
// scale.
#include "DisplayTestUtil.h"
#include "imaging/ImagingTestUtil.h"
#include "viewer/TSeletorImagem.h"

#include <QImage>
#include <gtest/gtest.h>

using display_test::Coded;
using imaging_test::Flat;
using imaging_test::PixelAt;
using imaging_test::Rgb;

namespace {

// The right and bottom edges of a PixelRect are exclusive, so the last border column is right - 1.
// For {3, 2, 12, 9} the border is columns 3 and 11 and rows 2 and 8.
bool OnBorder(const PixelRect& r, int x, int y)
{
    const bool inside = r.contains(x, y);
    return inside && (x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1);
}

} // namespace

TEST(SeletorImagem, DrawsADottedInvertedBorderThatDrawingAgainRemoves)
{
    const Bitmap24 original = Flat(21, 15, {10, 200, 60});
    Bitmap24 target = original;
    TSeletorImagem selector;
    selector.SetTarget(&target);

    selector.Begin(3, 2);
    selector.Move(12, 9);
    EXPECT_TRUE(selector.Drawn);
    const PixelRect drawn{3, 2, 12, 9};
    EXPECT_EQ(selector.SelectionRect(), drawn);
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            // Pixels with an even x + y are inverted: (4, 2) changes and (3, 2) does not.
            // Inverting takes 10, 200, 60 to 245, 55, 195, and doing it twice gives the first
            // value back, which is how a second drawing removes the border.
            const bool inverted = OnBorder(drawn, x, y) && (x + y) % 2 == 0;
            EXPECT_EQ(PixelAt(target, x, y), (inverted ? Rgb{245, 55, 195} : Rgb{10, 200, 60}));
        }

    // Following the pointer removes the old rectangle before drawing the new.
    selector.Move(5, 14);
    // The reference goes straight to the last corner on a fresh copy. Equal pictures mean that
    // nothing of the 3, 2, 12, 9 rectangle is left, not even around the corner (3, 2) that both
    // rectangles share.
    Bitmap24 expected = original;
    TSeletorImagem reference;
    reference.SetTarget(&expected);
    reference.Begin(3, 2);
    reference.Move(5, 14);
    EXPECT_EQ(target, expected);

    // A new drag and a reset leave the picture as it was.
    selector.End(5, 14);
    // End leaves the rectangle on the picture, so it is the next Begin that has to remove it.
    selector.Begin(1, 1);
    EXPECT_EQ(target, original);
    selector.Move(20, 14);
    selector.Reset();
    EXPECT_EQ(target, original);
    EXPECT_FALSE(selector.Drawn);
    EXPECT_FALSE(selector.Tracking);
    EXPECT_EQ(selector.StartPoint, QPoint(0, 0));
    EXPECT_EQ(selector.EndPoint, QPoint(0, 0));
}

TEST(SeletorImagem, KeepsTheRectangleNormalisedAndInsideTheTarget)
{
    Bitmap24 target = Flat(40, 30, {0, 0, 0});
    TSeletorImagem selector;
    selector.SetTarget(&target);
    selector.Begin(25, 12);
    selector.Move(-8, 44);
    // The corners (25, 12) and (-8, 44) are sorted first, giving -8 to 25 across and 12 to 44
    // down, and then cut to the 40 × 30 target.
    EXPECT_EQ(selector.SelectionRect(), (PixelRect{0, 12, 25, 30}));

    // Moves after the button is released are ignored.
    selector.End(30, 20);
    const Bitmap24 before = target;
    selector.Move(2, 2);
    EXPECT_EQ(selector.EndPoint, QPoint(30, 20));
    EXPECT_EQ(target, before);

    // Corners that coincide draw nothing.
    Bitmap24 clean = Flat(10, 10, {1, 2, 3});
    const Bitmap24 untouched = clean;
    TSeletorImagem click;
    click.SetTarget(&clean);
    click.Begin(4, 4);
    click.Move(4, 4);
    EXPECT_EQ(clean, untouched);
}

TEST(SeletorImagem, CropsTheSelectionInsideItsBorderAtTheDisplayScale)
{
    // For "inside" the rectangle runs from 10 to 31 and from 10 to 21. Without its one-pixel
    // border that leaves 11 to 30 and 11 to 20, which at scale 2 is 22 to 60 and 22 to 40, a size
    // of 38 × 18 with its first pixel at (22, 22).
    struct Case {
        const char* what;
        QPoint start, end;
        double scale;      // picture pixels per overlay pixel
        QSize size;        // expected picture size
        QPoint origin;     // picture pixel that lands at (0, 0)
    };
    // Picture 200 × 160 shown in an overlay of 100 × 80 (display scale 0.5).
    const Case cases[] = {
        {"inside", {10, 10}, {31, 21}, 2.0, {38, 18}, {22, 22}},
        {"dragged backwards", {31, 21}, {10, 10}, 2.0, {38, 18}, {22, 22}},
        {"past the right edge", {80, 5}, {140, 30}, 2.0, {38, 46}, {162, 12}},
        {"past the top-left corner", {-30, -9}, {6, 4}, 2.0, {10, 6}, {0, 0}},
    };
    // A side dragged out of the overlay gives up no border pixel, so the crop reaches the
    // picture's edge. Past the right edge it runs from 81 × 2 = 162 to 200, a width of 38; past
    // the top-left corner it runs from 0 to 5 × 2 = 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap24 overlay(100, 80);
        TSeletorImagem selector;
        selector.SetTarget(&overlay);
        selector.Begin(c.start.x(), c.start.y());
        selector.Move(c.end.x(), c.end.y());
        selector.End(c.end.x(), c.end.y());
        Picture picture(Coded(200, 160));
        selector.Crop(picture, c.scale);
        ASSERT_EQ(QSize(picture.width(), picture.height()), c.size);
        EXPECT_FALSE(selector.Drawn);
        // The coded picture holds its own row in green and its own column in blue, so a pixel
        // tells where it came from. The last pixel of "inside", (37, 17), must read row 39 and
        // column 59.
        for (QPoint p : {QPoint(0, 0), QPoint(c.size.width() - 1, c.size.height() - 1), QPoint(3, 2)})
            EXPECT_EQ(PixelAt(picture.bitmap(), p.x(), p.y()), (Rgb{7, c.origin.y() + p.y(), c.origin.x() + p.x()}))
                << p.x() << "," << p.y();
    }
}

TEST(SeletorImagem, CropRoundsAtAFractionalScaleAndLeavesEmptySelectionsAlone)
{
    // Display scale 0.3: overlay 60 × 45 for a 200 × 150 picture.
    Bitmap24 overlay(60, 45);
    TSeletorImagem selector;
    selector.SetTarget(&overlay);
    selector.Begin(9, 4);
    selector.Move(40, 31);
    selector.End(40, 31);
    Picture picture(Coded(200, 150));
    selector.Crop(picture, 1 / 0.3);
    // Inside the border: 10..39 × 5..30, i.e. 33.33..130 × 16.67..100.
    EXPECT_EQ(QSize(picture.width(), picture.height()), QSize(97, 83));
    // The edges are rounded, not the size: 33.33 becomes 33 and 16.67 becomes 17, which gives 130
    // - 33 = 97 and 100 - 17 = 83. The first pixel is therefore row 17, column 33.
    EXPECT_EQ(PixelAt(picture.bitmap(), 0, 0), (Rgb{7, 17, 33}));

    struct Empty {
        const char* what;
        QPoint start, end;
    };
    // From 5 to 7 the rectangle is two columns wide and both are border, so the inside has no
    // width although its height is 23. Such a crop must leave the picture as it was.
    const Empty empties[] = {{"a click", {5, 5}, {5, 5}}, {"nothing inside the border", {5, 5}, {7, 30}}};
    for (const Empty& e : empties) {
        SCOPED_TRACE(e.what);
        TSeletorImagem thin;
        thin.SetTarget(&overlay);
        thin.Begin(e.start.x(), e.start.y());
        thin.Move(e.end.x(), e.end.y());
        thin.End(e.end.x(), e.end.y());
        Picture untouched(Coded(200, 150));
        thin.Crop(untouched, 2.0);
        EXPECT_EQ(untouched.bitmap(), Coded(200, 150));
    }
}

TEST(SeletorImagem, CropOfAPictureOfAnotherDepthGivesA24BitPicture)
{
    QImage indexed(40, 30, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0)});
    indexed.fill(0);
    // Columns 20 and up are red. The crop covers columns 15 to 28, so its column 0 is still black
    // and its column 13, source column 28, is red.
    for (int x = 20; x < 40; ++x)
        for (int y = 0; y < 30; ++y)
            indexed.setPixel(x, y, 1);
    Picture picture = Picture::fromImage(indexed, 8);
    Bitmap24 overlay(40, 30);
    TSeletorImagem selector;
    selector.SetTarget(&overlay);
    selector.Begin(14, 4);
    selector.Move(30, 20);
    selector.End(30, 20);
    selector.Crop(picture, 1.0);
    // Checked with ASSERT because the pixel tests below read the picture as 24-bit colours;
    // palette indices would mean nothing there.
    ASSERT_TRUE(picture.is24Bit());
    EXPECT_EQ(QSize(picture.width(), picture.height()), QSize(14, 14));
    EXPECT_EQ(PixelAt(picture.bitmap(), 0, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(PixelAt(picture.bitmap(), 13, 0), (Rgb{255, 0, 0}));
}
