// The colour tolerance window: setting in, eraser tolerance, setting out.
#include "ToolTestArea.h"

#include "core/ConfigStore.h"
#include "editor/CTranspEraserBrush.h"
#include "editor/window/dialogs/TfrmEditorColorTolerance.h"
#include "editor/window/tools/EraserBrush.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

using tool_test::AreaWithLayers;

TEST(DialogColorTolerance, StartsFromTheSettingSetsTheEraserAndWritesTheValueAtClose)
{
    // Must be written before the window is built, since the constructor reads it and passes it on
    // to the eraser.
    WriteString("EDITOR", "color_tolerance", "37");
    auto area = AreaWithLayers({"a"});
    CTranspEraserBrush* eraser = EraserBrush(*area);
    // The window deletes itself on closing, so a QPointer is used: it turns null then, where a
    // plain pointer would dangle.
    QPointer<TfrmEditorColorTolerance> window = new TfrmEditorColorTolerance(*area);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->trkTolerancia->value(), 37);
    EXPECT_EQ(eraser->tolerance, 37);

    window->trkTolerancia->setValue(120);
    EXPECT_EQ(eraser->tolerance, 120);
    // Moving the slider reaches the eraser at once, but the stored setting keeps 37 until the
    // window closes.
    EXPECT_EQ(ReadString("EDITOR", "color_tolerance", "0"), QStringLiteral("37"));

    window->show();
    QSignalSpy toggle(window.data(), &TfrmEditorColorTolerance::toggleToolWindowsRequested);
    QTest::keyClick(window->trkTolerancia, Qt::Key_F4);
    EXPECT_EQ(toggle.count(), 1);
    EXPECT_EQ(eraser->tolerance, 120);

    window->btnFechar->click();
    QTest::qWait(0);
    // Deferred deletions are not carried out by ordinary event processing at this level, so they
    // are flushed explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(ReadString("EDITOR", "color_tolerance", "0"), QStringLiteral("120"));
}

TEST(DialogColorTolerance, SettingThatIsNoNumberStartsAtZero)
{
    WriteString("EDITOR", "color_tolerance", "muito");
    auto area = AreaWithLayers({"a"});
    // A value other than 0 beforehand shows that the window really overwrites the tolerance when
    // the setting cannot be parsed.
    EraserBrush(*area)->tolerance = 99;
    TfrmEditorColorTolerance window(*area);
    EXPECT_EQ(window.Tolerance(), 0);
    EXPECT_EQ(EraserBrush(*area)->tolerance, 0);
}
