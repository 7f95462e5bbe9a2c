// Habits of today's desktop viewers kept beside the window's own behaviour:
// files deleted to the trash, Delete and Enter on tiles, closing with unsaved
// changes asks, Home/End and the arrows on the image page, ".jpeg" files as
// ".jpg" ones, and a pasted picture saved under a name of the user's.
#include "ViewerTestUtil.h"
#include "batch/MacroTestSupport.h"

#include "core/ConfigStore.h"
#include "thumbnails/ThumbnailGrid.h"
#include "thumbnails/tbi_thumb.h"
#include "viewer/ImageBar.h"
#include "viewer/ImageDisplay.h"
#include "viewer/PastedPicture.h"
#include "viewer/RenderedImage.h"
#include "viewer/TfrmSalvarComo.h"
#include "viewer/ViewerTexts.h"

#include <QAction>
#include <QClipboard>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace viewer_test;

namespace {

class ViewerDesktopHabits : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        InstallSettings();
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            WritePicture(photos + QString::fromUtf8(name), 40, 30);
    }

    void OpenOn(const QString& folder)
    {
        OpenWindow();
        window->GoToFolder(folder);
    }
    // Waits until the tile view is on, building is over and the count is right, as the count alone
    // could be reached while tiles are still being made. A failed ASSERT leaves only this helper,
    // not the test that called it.
    void WaitForTiles(int count)
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->ViewMode() >= 1 && !window->scroll->Building && window->scroll->Tiles.size() == count; }))
            << window->scroll->Tiles.size();
    }
    // Finds a tile by its hint, which holds the file name. Look it up again for each use, since
    // tiles may be replaced after a rename or a delete.
    tbi_thumb* Tile(const QString& name) const
    {
        for (tbi_thumb* tile : window->scroll->Tiles)
            if (tile->hint() == name)
                return tile;
        return nullptr;
    }
    // Sends the key to the widget that has the focus, as a real key press would go, and to the
    // window when none has it.
    void Key(Qt::Key key)
    {
        window->activateWindow();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window.get(), key);
    }
    QString Trashed(const QString& name) const { return userHome.path() + QStringLiteral("/data/Trash/files/") + name; }

    // Must stay above the two variables below: members are built in order of declaration, and both
    // take their path from this folder. They are also destroyed before it.
    QTemporaryDir userHome;
    ScopedEnv home{"HOME", userHome.path()};
    // The desktop trash lies under XDG_DATA_HOME, so this keeps the tests out of the real trash of
    // whoever runs them.
    ScopedEnv dataHome{"XDG_DATA_HOME", userHome.path() + QStringLiteral("/data")};
};

} // namespace

TEST_F(ViewerDesktopHabits, DeletedFilesGoToTheTrashAndForGoodOnlyAfterASecondQuestion)
{
    OpenOn(photos);
    window->gridFiles->setCurrentItem(window->gridFiles->topLevelItem(0));
    dialogs.answers = {platform::Answer::Yes};
    QTest::keyClick(window->gridFiles, Qt::Key_Delete);
    EXPECT_FALSE(QFileInfo::exists(photos + QStringLiteral("a.jpg")));
    EXPECT_TRUE(QFileInfo::exists(Trashed(QStringLiteral("a.jpg"))));
    // The trash keeps a .trashinfo record beside each file, which is what allows the file to be
    // restored later.
    EXPECT_TRUE(QFileInfo::exists(userHome.path() + QStringLiteral("/data/Trash/info/a.jpg.trashinfo")));
    // One question is enough when the trash works; the second belongs to deleting for good.
    EXPECT_EQ(dialogs.shown.size(), 1);

    // No trash (a file where it would go): a second question; No keeps the file.
    QDir(userHome.path() + QStringLiteral("/data/Trash")).removeRecursively();
    WriteBytes(userHome.path() + QStringLiteral("/data/Trash"), "not a folder");
    window->gridFiles->setCurrentItem(window->gridFiles->topLevelItem(0));
    dialogs.answers = {platform::Answer::Yes, platform::Answer::No};
    QTest::keyClick(window->gridFiles, Qt::Key_Delete);
    // One question from the first delete and two from this one, so index 2 is the second question
    // of this delete.
    ASSERT_EQ(dialogs.shown.size(), 3);
    EXPECT_TRUE(dialogs.shown[2].text.contains(QStringLiteral("definitivamente")));
    EXPECT_TRUE(dialogs.shown[2].text.contains(photos + QStringLiteral("b.jpg")));
    EXPECT_TRUE(QFileInfo::exists(photos + QStringLiteral("b.jpg")));

    window->gridFiles->setCurrentItem(window->gridFiles->topLevelItem(0));
    // The same two questions with Yes to both: only now is b.jpg gone, with no copy in the trash,
    // where a plain file still blocks the place.
    dialogs.answers = {platform::Answer::Yes, platform::Answer::Yes};
    QTest::keyClick(window->gridFiles, Qt::Key_Delete);
    EXPECT_FALSE(QFileInfo::exists(photos + QStringLiteral("b.jpg")));
}

TEST_F(ViewerDesktopHabits, DeleteEnterAndRenameWorkOnTheSelectedTile)
{
    OpenOn(photos);
    window->SetViewMode(1);
    WaitForTiles(3);
    QTest::mouseClick(Tile(QStringLiteral("b.jpg")), Qt::LeftButton);
    ASSERT_EQ(window->SelectedPaths(), QStringList{photos + QStringLiteral("b.jpg")});

    // Enter opens the tile's picture on the image page.
    QTest::keyClick(Tile(QStringLiteral("b.jpg")), Qt::Key_Return);
    EXPECT_EQ(window->pgcImage->currentWidget(), window->tbsImagem);
    EXPECT_EQ(window->CurrentImage, photos + QStringLiteral("b.jpg"));
    // Enter has switched to the image page, so the files page must come back before the tiles can
    // be clicked again.
    window->ShowFilesPage();

    // Renaming works on the selected tile's file.
    QTest::mouseClick(Tile(QStringLiteral("c.jpg")), Qt::LeftButton);
    // The new name is queued first, because the rename action asks for it while it runs.
    dialogs.inputs.push_back(QStringLiteral("d.jpg"));
    window->Action(QStringLiteral("mnuRenomearArquivo"))->trigger();
    EXPECT_TRUE(QFileInfo::exists(photos + QStringLiteral("d.jpg")));
    EXPECT_FALSE(QFileInfo::exists(photos + QStringLiteral("c.jpg")));
    // The count stays at 3 after a rename, so the wait alone does not show that the tile has its
    // new name; the check after it does.
    WaitForTiles(3);
    ASSERT_NE(Tile(QStringLiteral("d.jpg")), nullptr);

    // Delete asks, then moves the selected tile's file to the trash.
    QTest::mouseClick(Tile(QStringLiteral("d.jpg")), Qt::LeftButton);
    dialogs.answers = {platform::Answer::Yes};
    QTest::keyClick(Tile(QStringLiteral("d.jpg")), Qt::Key_Delete);
    EXPECT_TRUE(dialogs.shown.last().text.contains(photos + QStringLiteral("d.jpg")));
    EXPECT_FALSE(QFileInfo::exists(photos + QStringLiteral("d.jpg")));
    EXPECT_TRUE(QFileInfo::exists(Trashed(QStringLiteral("d.jpg"))));
}

TEST_F(ViewerDesktopHabits, ClosingWithUnsavedChangesAsksAsOpeningAnotherImageDoes)
{
    OpenOn(photos);
    window->OpenImageFile(photos + QStringLiteral("a.jpg"), false);
    // Marks the image as changed without editing it, which is all the closing question depends on
    // here.
    window->SetImageChanged(true);

    dialogs.answers = {platform::Answer::Cancel};
    window->close();
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, ViewerText(104));
    EXPECT_EQ(dialogs.shown[0].buttons, platform::BoxButtons::YesNoCancel);

    dialogs.answers = {platform::Answer::No};
    window->close();
    EXPECT_FALSE(window->isVisible());
    // No drops the changes as well as closing, so the mark is cleared and the question is not
    // asked again for them.
    EXPECT_FALSE(window->ImageChanged);

    // Nothing changed: no question.
    OpenOn(photos);
    window->OpenImageFile(photos + QStringLiteral("a.jpg"), false);
    // Counted just before closing, so boxes shown earlier in the test do not matter.
    const qsizetype shown = dialogs.shown.size();
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dialogs.shown.size(), shown);
}

TEST_F(ViewerDesktopHabits, HomeEndAndArrowsOnTheImagePage)
{
    // Sorts after c.jpg, which makes it the last picture, and at 2400 x 1600 it is large enough to
    // scroll at full size.
    WritePicture(photos + QStringLiteral("grande.jpg"), 2400, 1600);
    OpenOn(photos);
    window->OpenImageFile(photos + QStringLiteral("b.jpg"), true);
    window->ShowImagePage();
    // With the whole picture in view there is nothing to scroll, so the arrows are free to change
    // the picture.
    window->imageDisplay->ZoomFit();
    window->imageDisplay->image->setFocus();

    // Each step starts where the one before ended. From b.jpg, End gives grande.jpg, Home a.jpg,
    // Right b.jpg, then c.jpg, Left b.jpg. The final End leaves the large picture open for the
    // scrolling below.
    const struct {
        Qt::Key key;
        const char* shown;
    } steps[] = {{Qt::Key_End, "grande.jpg"}, {Qt::Key_Home, "a.jpg"}, {Qt::Key_Right, "b.jpg"},
                 {Qt::Key_Right, "c.jpg"},    {Qt::Key_Left, "b.jpg"}, {Qt::Key_End, "grande.jpg"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.shown);
        Key(step.key);
        EXPECT_EQ(window->CurrentImage, photos + QString::fromUtf8(step.shown));
    }

    // Larger than the view at 100 %: the arrows scroll the picture instead.
    window->imageDisplay->ZoomActual();
    window->imageDisplay->image->setFocus();
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    EXPECT_EQ(window->CurrentImage, photos + QStringLiteral("grande.jpg"));
    // Scrolling right and down moves the picture left and up, so both offsets fall below zero.
    EXPECT_LT(window->imageDisplay->ImageOffset().x(), 0);
    EXPECT_LT(window->imageDisplay->ImageOffset().y(), 0);
}

TEST_F(ViewerDesktopHabits, JpegFilesAreSavedAndCountedAsJpgFiles)
{
    WritePicture(photos + QStringLiteral("e.jpeg"), 40, 30);
    OpenOn(photos);
    window->OpenImageFile(photos + QStringLiteral("e.jpeg"), false);
    EXPECT_TRUE(window->Action(QStringLiteral("mnuSalvar"))->isEnabled());
    EXPECT_TRUE(window->imageDisplay->bar->btnSalvar->isEnabled());
    // The width of 40 shows that the file was really read as a picture and not just accepted by
    // its name.
    EXPECT_EQ(window->ViewerImage().picture().width(), 40);
}

TEST_F(ViewerDesktopHabits, APastedPictureIsSavedUnderANameInTheLastFolder)
{
    configureWindow = [](TfrmPhotoView& w) {
        // Opens the real save dialog. The hook keeps a reference to the window it is stored in,
        // and OpenOn has to come later for it to be set.
        w.Hooks.saveAsDialog = [&w] { return TfrmSalvarComo::Execute(w, false, &w); };
    };
    OpenOn(photos);
    WriteSysConfig(QStringLiteral("LAST_FOLDER"), photos);
    QImage pasted(9, 6, QImage::Format_RGB32);
    pasted.fill(QColor(10, 200, 30));
    QApplication::clipboard()->setImage(pasted);
    window->PasteFromClipboard();
    // Until it is saved, the pasted picture goes by the file name that PastedPictureName()
    // returns.
    ASSERT_EQ(window->ImageConfig().FileName(), PastedPictureName());

    // Whatever option the dialog shows, the name chooser opens in the last folder.
    const QString target = photos + QStringLiteral("colada.jpg");
    dialogs.files.push_back(target);
    // Arranged before SaveAs, which does not come back until the dialog is done; the click has to
    // happen while it is open.
    macro_test::WhenShown<TfrmSalvarComo>([](TfrmSalvarComo& dialog) { dialog.btnSalvar->click(); });
    window->SaveAs();
    ASSERT_FALSE(dialogs.shown.isEmpty());
    // The chooser offers clipboard.jpg in LAST_FOLDER, while the scripted answer picks colada.jpg,
    // so the name saved is the user's and not the suggestion.
    EXPECT_EQ(dialogs.shown.last().text, photos + QStringLiteral("clipboard.jpg"));
    EXPECT_TRUE(QFileInfo::exists(target));
    // Saving under a real name leaves no file behind under the pasted name, and the window goes on
    // with the new file.
    EXPECT_FALSE(QFileInfo::exists(PastedPictureName()));
    EXPECT_EQ(window->ImageConfig().FileName(), target);
}
