// The render buffer follows the picture and its options: shared with a 24-bit
// picture while every option is neutral, rendered apart otherwise.
#include "imaging/AdjustableImage.h"
#include "imaging/RenderOptions.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

Picture Striped(int width, int height)
{
    Bitmap24 b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = b.row(y) + 3 * x;
            p[0] = static_cast<uint8_t>(20 * x);
            p[1] = static_cast<uint8_t>(30 * y);
            p[2] = 90;
        }
    return Picture(std::move(b));
}

TEST(AdjustableImage, BufferFollowsPictureAndOptions)
{
    AdjustableImage image(Striped(7, 5));
    int renders = 0;
    image.SetRenderedHandler([&] { ++renders; });
    EXPECT_EQ(image.RenderBuffer(), image.picture().bitmap());

    // A change in place shows once the image is told, whether or not the
    // changed rectangle is given.
    image.picture().bitmap().row(2)[3] = 255;
    image.PictureChanged(PixelRect{1, 2, 2, 3});
    EXPECT_EQ(image.RenderBuffer().row(2)[3], 255);
    EXPECT_EQ(renders, 1);

    // An option renders a buffer of its own and leaves the picture alone.
    const Bitmap24 original = image.picture().bitmap();
    BitmapOptions brighter;
    brighter.Lightness = 40;
    image.SetOptions(brighter);
    Bitmap24 expected;
    RenderOptions(image.picture(), brighter, expected);
    EXPECT_EQ(image.RenderBuffer(), expected);
    EXPECT_NE(image.RenderBuffer(), original);
    EXPECT_EQ(image.picture().bitmap(), original);

    // With an option in force, a change in place is rendered through it.
    image.picture().bitmap().row(0)[0] = 0;
    image.PictureChanged(PixelRect{0, 0, 1, 1});
    RenderOptions(image.picture(), brighter, expected);
    EXPECT_EQ(image.RenderBuffer(), expected);

    image.SetOptions(BitmapOptions{});
    EXPECT_EQ(image.RenderBuffer(), image.picture().bitmap());
}

TEST(AdjustableImage, PictureOfAnotherDepthIsShownIn24Bits)
{
    QImage grey(6, 4, QImage::Format_Grayscale8);
    grey.fill(120);
    AdjustableImage image(Picture::fromImage(grey, 8));
    ASSERT_FALSE(image.picture().is24Bit());
    ASSERT_EQ(image.RenderBuffer().width(), 6);
    EXPECT_EQ(image.RenderBuffer().row(3)[5 * 3 + 1], 120);
}

TEST(AdjustableImage, ChangesDuringAnUpdateRenderOnceAtItsEnd)
{
    AdjustableImage image(Striped(4, 4));
    int renders = 0;
    image.SetRenderedHandler([&] { ++renders; });
    {
        AdjustableImageUpdate update(image);
        image.picture().bitmap().row(1)[0] = 7;
        image.PictureChanged(PixelRect{0, 1, 1, 2});
        BitmapOptions grey;
        grey.GrayScale = true;
        image.SetOptions(grey);
        EXPECT_EQ(renders, 0);
    }
    EXPECT_EQ(renders, 1);
    Bitmap24 expected;
    RenderOptions(image.picture(), image.Options(), expected);
    EXPECT_EQ(image.RenderBuffer(), expected);
}

} // namespace

// A pending picture gives its size at once and is taken, once, by the first
// use of its pixels; with neutral options taking it redraws nothing (the
// reduced copy already showed it), and a new picture drops it untaken.
TEST(AdjustableImage, APendingPictureIsTakenOnceByTheFirstUseOfItsPixels)
{
    struct Case {
        const char* use;
        std::function<void(AdjustableImage&)> touch;
        int rendersAfterTaking;
    };
    BitmapOptions brighter;
    brighter.Lightness = 40;
    const Case cases[] = {
        {"render buffer", [](AdjustableImage& i) { (void)i.RenderBuffer(); }, 0},
        {"picture", [](AdjustableImage& i) { (void)i.picture(); }, 0},
        {"options", [&](AdjustableImage& i) { i.SetOptions(brighter); }, 1},
        {"change in place", [](AdjustableImage& i) { i.PictureChanged(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use);
        AdjustableImage image(Striped(3, 2));
        int renders = 0;
        int takes = 0;
        image.SetRenderedHandler([&] { ++renders; });
        image.SetPendingPicture(QSize(7, 5), [&] {
            ++takes;
            return Striped(7, 5);
        });
        EXPECT_EQ(renders, 1); // the control drops what it drew
        EXPECT_TRUE(image.PicturePending());
        EXPECT_EQ(image.PictureSize(), QSize(7, 5));
        EXPECT_EQ(takes, 0);

        c.touch(image);
        EXPECT_EQ(takes, 1);
        EXPECT_FALSE(image.PicturePending());
        EXPECT_EQ(renders, 1 + c.rendersAfterTaking);
        Bitmap24 expected;
        RenderOptions(Striped(7, 5), image.Options(), expected);
        EXPECT_EQ(image.RenderBuffer(), expected);
        EXPECT_EQ(takes, 1);
    }

    AdjustableImage replaced;
    replaced.SetPendingPicture(QSize(7, 5), [] {
        ADD_FAILURE() << "a dropped pending picture was taken";
        return Picture();
    });
    replaced.SetPicture(Striped(2, 2));
    EXPECT_FALSE(replaced.PicturePending());
    EXPECT_EQ(replaced.PictureSize(), QSize(2, 2));
}
