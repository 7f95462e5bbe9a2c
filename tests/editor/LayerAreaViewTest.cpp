// The view widget: pointer and key events reach the area in canvas
// coordinates with their modifiers, the widget follows the canvas size and
// shows exactly the area's picture.
#include "EditorTestUtil.h"
#include "editor/CLayerArea.h"
#include "editor/LayerAreaView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QTest>

using namespace editor_test;

namespace {

// The widget's picture as the display's byte order.
Bitmap24 Shown(LayerAreaView& view)
{
    const QImage shot = view.grab().toImage().convertToFormat(QImage::Format_BGR888);
    Bitmap24 out(shot.width(), shot.height());
    for (int y = 0; y < shot.height(); ++y)
        std::copy_n(shot.constScanLine(y), shot.width() * 3, out.row(y));
    return out;
}

} // namespace

TEST(LayerAreaViewTest, ModifiersMapToShiftStateBits)
{
    struct Case {
        Qt::KeyboardModifiers modifiers;
        Qt::MouseButtons buttons;
        int expected;
    };
    const Case cases[] = {
        {Qt::NoModifier, Qt::NoButton, 0},
        {Qt::ShiftModifier, Qt::LeftButton, ShiftState::Shift | ShiftState::LeftButton},
        {Qt::AltModifier | Qt::ControlModifier, Qt::RightButton, ShiftState::Alt | ShiftState::Ctrl},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayerAreaView::ShiftStateOf(c.modifiers, c.buttons), c.expected);
}

TEST(LayerAreaViewTest, PointerAndKeysDriveTheArea)
{
    CLayerArea area(60, 40);
    area.AddLayer(FlatLayer(0, 0, 60, 40, 0x00FFFFFF, 0));
    area.SelectLayer(0);
    area.brush->SetWidth(2);
    area.brush->SetHeight(2);
    area.SetBrushColour(0x000000);
    LayerAreaView view(area);
    view.show();
    EXPECT_EQ(view.size(), QSize(60, 40));

    area.SetTool(EditorTool::OpaquePainter);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseMove(&view, QPoint(30, 10));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    EXPECT_EQ(ColourAt(area.currentLayer->pixels.image(), 20, 10), 0x000000u);
    EXPECT_EQ(ColourAt(area.currentLayer->pixels.image(), 20, 20), 0xFFFFFFu);
    EXPECT_TRUE(area.dirty.isEmpty()); // the view took every change
    EXPECT_EQ(Shown(view), area.canvas.display);

    // Shift at the press adds to the selection.
    area.SetTool(EditorTool::RectSelection);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseMove(&view, QPoint(15, 15));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(15, 15));
    QTest::mousePress(&view, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 20));
    QTest::mouseMove(&view, QPoint(40, 30));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::ShiftModifier, QPoint(40, 30));
    EXPECT_EQ(area.selection.region, Region(PixelRect{5, 5, 15, 15}) | Region(PixelRect{30, 20, 40, 30}));
    EXPECT_EQ(Shown(view), area.canvas.display);

    // Enter applies a crop; the widget takes the new canvas size.
    area.SetTool(EditorTool::Crop);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    QTest::mouseMove(&view, QPoint(50, 25));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(50, 25));
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(view.size(), QSize(40, 20));
    EXPECT_EQ(area.tool, EditorTool::MoveLayer);
    EXPECT_EQ(Shown(view), area.canvas.display);
}

namespace {

// Records what each paint event asks to repaint.
class RecordingView : public LayerAreaView {
public:
    using LayerAreaView::LayerAreaView;
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        painted += event->region();
        LayerAreaView::paintEvent(event);
    }
};

} // namespace

// A pointer move repaints where the drawn cursor was and is, nothing else
// (the resize handles at the corners stay as they are).
TEST(LayerAreaViewTest, RepaintsOnlyWhatChanged)
{
    CLayerArea area(200, 150);
    area.AddLayer(FlatLayer(0, 0, 200, 150, 0x00336699, 0));
    area.SelectLayer(0);
    RecordingView view(area);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    area.SetTool(EditorTool::ResizeLayer); // a 10×10 cross, hotspot (5, 5)
    QTest::mouseMove(&view, QPoint(100, 80));
    QTest::qWait(20);
    view.painted = QRegion();

    QTest::mouseMove(&view, QPoint(104, 80));
    QTest::qWait(20);
    EXPECT_FALSE(view.painted.isEmpty());
    EXPECT_TRUE((view.painted - QRegion(95, 75, 14, 10)).isEmpty());
    EXPECT_EQ(Shown(view), area.canvas.display);
}
