#include "imaging/Bitmap24.h"

#include <gtest/gtest.h>

TEST(Bitmap24, RowsArePaddedToFourBytesAndRoundTripThroughQImage)
{
    // Width 5: 15 bytes of pixels padded to a 16-byte row.
    Bitmap24 b(5, 3);
    EXPECT_EQ(b.stride(), 16);
    b.row(2)[4 * 3 + 0] = 10;  // blue
    b.row(2)[4 * 3 + 1] = 20;  // green
    b.row(2)[4 * 3 + 2] = 30;  // red
    const QImage image = b.toQImage();
    EXPECT_EQ(image.pixelColor(4, 2), QColor(30, 20, 10));
    EXPECT_EQ(Bitmap24::fromQImage(image), b);
    Bitmap24 copy = b;
    copy.row(0)[0] = 1;
    EXPECT_NE(copy, b);
}
