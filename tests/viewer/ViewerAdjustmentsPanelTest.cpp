// The adjustments panel as the running window shows it: every control of
// every tab within reach, at the window's default size and at 1366 x 768.
#include "ViewerTestUtil.h"

#include "viewer/TfrEfeitos.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

using namespace viewer_test;

namespace {

class ViewerAdjustmentsPanel : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        InstallSettings();
        WritePicture(photos + QStringLiteral("a.jpg"), 640, 480);
    }

    // Each shown control of the current tab lies inside the panel's visible
    // height (wholly) and inside the width the panel scrolls through.
    void ExpectTabReachable(int tab)
    {
        QScrollArea* area = window->sbxEfeitos;
        const QWidget* page = window->frameEfeitos->pgcAjustes->widget(tab);
        int controls = 0;
        // findChildren goes down through all levels, so controls inside group boxes or nested
        // frames are checked too.
        for (const QWidget* child : page->findChildren<QWidget*>()) {
            const bool control = qobject_cast<const QAbstractButton*>(child) || qobject_cast<const QAbstractSlider*>(child)
                                 || qobject_cast<const QLabel*>(child) || qobject_cast<const QAbstractScrollArea*>(child);
            // isVisibleTo leaves out controls that are hidden within the page, and widgets without
            // an object name are passed over as well.
            if (!control || !child->isVisibleTo(page) || child->objectName().isEmpty())
                continue;
            ++controls;
            SCOPED_TRACE(child->objectName().toStdString());
            // Mapping to the viewport takes the current scroll position into account: a control
            // scrolled off the top gets a negative y and fails.
            const QRect inViewport(child->mapTo(area->viewport(), QPoint(0, 0)), child->size());
            EXPECT_GE(inViewport.top(), 0);
            // QRect::bottom() is top + height - 1, so in a viewport 600 pixels high the last row
            // allowed is 599.
            EXPECT_LE(inViewport.bottom(), area->viewport()->height() - 1);
            const QRect inPanel(child->mapTo(window->frameEfeitos, QPoint(0, 0)), child->size());
            EXPECT_TRUE(window->frameEfeitos->rect().contains(inPanel));
            // Catches controls squeezed flat by the layout. The smaller of the two hints is the
            // limit, so a control may shrink to its minimum but no further.
            EXPECT_GE(child->height(), std::min(child->minimumSizeHint().height(), child->sizeHint().height()));
        }
        // At least three controls must have been checked. Otherwise a tab whose children were all
        // skipped would pass unnoticed.
        EXPECT_GT(controls, 2);
    }
};

} // namespace

TEST_F(ViewerAdjustmentsPanel, EveryControlOfEveryTabIsWithinReach)
{
    OpenWindow();
    window->GoToFolder(photos);
    window->OpenImageFile(photos + QStringLiteral("a.jpg"), true);
    window->ShowImagePage();
    QApplication::processEvents();
    // The default size is read here, before the loop resizes the window for the first time.
    const QSize sizes[] = {window->size(), QSize(1366, 768)};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        window->resize(size);
        for (int tab = 0; tab < window->frameEfeitos->pgcAjustes->count(); ++tab) {
            SCOPED_TRACE(tab);
            window->frameEfeitos->pgcAjustes->setCurrentIndex(tab);
            // Layout requests are handled as events. Without this the positions measured would be
            // those from before the tab change or the resize.
            QApplication::processEvents();
            ExpectTabReachable(tab);
        }
    }
}
