// The magnifier window: zoom steps, the cursor feed and closing.
#include "ToolTestArea.h"

#include "editor/window/tools/TfrmToolZoom.h"

#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

using tool_test::AreaWithLayers;

TEST(ToolZoom, PlusTakesASmallerAreaMinusALargerOneWithinTheMagnifiersLimits)
{
    struct Case {
        double start;
        bool plus;
        double expected;
    };
    // One step is 0.05. A step that would leave the limits is refused as a whole and not cut to
    // the limit: 5.96 stays 5.96 and does not become 6.
    const Case cases[] = {
        {0.5, true, 0.45}, {0.5, false, 0.55}, {0.1, true, 0.1} /* 0.05 is refused */, {5.96, false, 5.96} /* 6.01 */,
    };
    auto area = AreaWithLayers({"a"});
    TfrmToolZoom window(*area);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // The start value is written straight to the area, so the window has to read the current
        // zoom from there at each click and cannot rely on a copy.
        area->magnifierZoom = c.start;
        (c.plus ? window.btnMais : window.btnMenos)->click();
        EXPECT_DOUBLE_EQ(area->magnifierZoom, c.expected);
    }
}

TEST(ToolZoom, ShowsTheCursorFeedAndTheMagnifierFollowsThePictureSize)
{
    auto area = AreaWithLayers({"a"});
    TfrmToolZoom window(*area);
    area->magnifierOn = true;
    area->onCursorInfo = [&window](QPoint centre, uint32_t colour, const Bitmap24& picture) {
        window.ShowCursorInfo(centre, colour, picture);
    };
    window.resize(200, 220);
    window.show();
    // Read after the resize and show, so that the area's magnifier size is compared with the size
    // the window really ended up with.
    const QSize picture = window.PictureSize();
    EXPECT_EQ(area->magnifierWidth, picture.width());
    EXPECT_EQ(area->magnifierHeight, picture.height());

    area->colourUnderCursor = 0x00336699;
    area->UpdateMagnifier();
    EXPECT_TRUE(window.lbX->text().startsWith(QStringLiteral("x: ")));
    EXPECT_EQ(window.imgZoom->pixmap().size(), picture);
    // The low byte is red: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    EXPECT_EQ(window.shpCor->palette().color(QPalette::Window), QColor(0x99, 0x66, 0x33));
}

TEST(ToolZoom, ClosingHidesItAndReportsIt)
{
    auto area = AreaWithLayers({"a"});
    TfrmToolZoom window(*area);
    QSignalSpy closed(&window, &TfrmToolZoom::closed);
    window.show();
    // The window lives on the stack and is queried after close(), so closing must not delete it.
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(closed.count(), 1);
}
