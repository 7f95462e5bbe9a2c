// Zoom steps, zoomed sizes and where KeepImageInPanel puts a panned image.
#include "viewer/ZoomRules.h"

#include <gtest/gtest.h>

TEST(ZoomRules, StepsOf20PercentStopAt20Going)
{
    EXPECT_EQ(ZoomStepIn(100), 120);
    int percent = 100;
    // Each step starts from the result of the one before: 100 goes down to 80, 60, 40 and 20, and
    // the fifth step stays at 20.
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i)
        seen.push_back(percent = ZoomStepOut(percent));
    EXPECT_EQ(seen, (std::vector<int>{80, 60, 40, 20, 20}));
}

// The fitted view's scale is any number: in goes to the next step above it,
// out to the next one below it (20 % at least), so in never shrinks.
TEST(ZoomRules, StepsFromAFittedScale)
{
    struct Case {
        double fitted;
        int in, out;
    };
    // A scale a hair off a step counts as that step: 40.000000000001 goes out to 20, not 40, and
    // 59.99999999999 goes in to 80, not 60. Below the lowest step, 12 goes to 20 both ways.
    const Case cases[] = {
        {37.5, 40, 20}, {40.0, 60, 20}, {40.000000000001, 60, 20}, {59.99999999999, 80, 40},
        {12.0, 20, 20}, {100.0, 120, 80}, {233.3, 240, 220},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fitted);
        EXPECT_EQ(ZoomStepIn(c.fitted), c.in);
        EXPECT_EQ(ZoomStepOut(c.fitted), c.out);
    }
}

TEST(ZoomRules, ZoomedSizeRoundsHalfToEven)
{
    EXPECT_EQ(ZoomedSize(QSize(1001, 333), 20), QSize(200, 67));
    // 2.5 and 1.5 both become 2; rounding halves up would give 3 for the width.
    EXPECT_EQ(ZoomedSize(QSize(5, 3), 50), QSize(2, 2));
    EXPECT_EQ(ZoomedSize(QSize(6000, 4000), 120), QSize(7200, 4800));
}

TEST(ZoomRules, KeepImageInPanel)
{
    const QSize panel(400, 300);
    struct Case {
        const char* what;
        QRect image;
        QPoint expected;
    };
    // Each axis is handled by itself. An image at least as large as the panel is held between
    // panel minus image and 0: 800 wide in 400 allows -400 to 0, so -600 becomes -400. A smaller
    // one is centred wherever it was: 100 wide gives (400 - 100) / 2 = 150.
    const Case cases[] = {
        {"gap at the left and top", {50, 20, 800, 600}, {0, 0}},
        {"large image's right edge inside the panel", {-600, -10, 800, 600}, {-400, -10}},
        {"large image's bottom edge inside the panel", {-100, -450, 800, 600}, {-100, -300}},
        {"image exactly the panel's size", {-5, -5, 400, 300}, {0, 0}},
        {"small image at the corner is centred", {0, 0, 100, 100}, {150, 100}},
        {"small image partly out to the left is centred", {-50, -30, 100, 100}, {150, 100}},
        {"small image wholly out above is centred", {-20, -100, 100, 100}, {150, 100}},
        {"wide short image: kept in sideways, centred upright", {-500, -20, 800, 100}, {-400, 100}},
        {"tall narrow image: centred sideways, kept upright", {-20, -500, 100, 800}, {150, -500}},
        {"in place", {-10, -10, 800, 600}, {-10, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeepImageInPanel(c.image, panel), c.expected);
    }
}
