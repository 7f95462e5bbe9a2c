// Zoom steps, zoomed sizes and where KeepImageInPanel puts a panned image.
#include "viewer/ZoomRules.h"

#include <gtest/gtest.h>

TEST(ZoomRules, StepsOf20PercentStopAt20Going)
{
    EXPECT_EQ(ZoomStepIn(0), 20);  // from the fit view
    EXPECT_EQ(ZoomStepIn(100), 120);
    int percent = 100;
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i)
        seen.push_back(percent = ZoomStepOut(percent));
    EXPECT_EQ(seen, (std::vector<int>{80, 60, 40, 20, 20}));
    EXPECT_EQ(ZoomStepOut(0), 20);
}

TEST(ZoomRules, ZoomedSizeRoundsHalfToEven)
{
    EXPECT_EQ(ZoomedSize(QSize(1001, 333), 20), QSize(200, 67));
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
    const Case cases[] = {
        {"gap at the left and top", {50, 20, 800, 600}, {0, 0}},
        {"large image's right edge inside the panel", {-600, -10, 800, 600}, {-400, -10}},
        {"large image's bottom edge inside the panel", {-100, -450, 800, 600}, {-100, -300}},
        {"image exactly the panel's size", {-5, -5, 400, 300}, {0, 0}},
        {"small image partly out to the left stays", {-50, -30, 100, 100}, {-50, -30}},
        {"small image wholly out to the left", {-100, 10, 100, 100}, {0, 0}},
        {"small image wholly out above", {-20, -100, 100, 100}, {0, 0}},
        {"wide short image", {-500, -20, 800, 100}, {-400, -20}},
        {"in place", {-10, -10, 800, 600}, {-10, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeepImageInPanel(c.image, panel), c.expected);
    }
}
