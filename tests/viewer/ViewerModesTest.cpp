// Keys, layouts, the hand-over to the editor, the repair modes, the thumbnail
// view and the history as the viewer window uses them.
#include "ViewerTestUtil.h"

#include "viewer/ViewerTexts.h"

#include "core/ConfigStore.h"
#include "core/TfrmSplash.h"
#include "thumbnails/TfrHistorico.h"
#include "thumbnails/ThumbnailGrid.h"
#include "thumbnails/tbi_thumb.h"
#include "viewer/ImageDisplay.h"
#include "viewer/RenderedImage.h"
#include "viewer/SwitchButton.h"
#include "viewer/TfrEfeitos.h"

#include <QAction>
#include <QRadioButton>
#include <QToolButton>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QSplitter>
#include <QTabWidget>

using namespace viewer_test;

namespace {

// Each test starts from the same folder: three 40 by 30 pictures and one subfolder. Counts further
// down rest on this, such as the 4 tiles expected in the thumbnail view, so adding a file here
// changes them.
class ViewerModes : public ViewerFixture {
protected:
    // The window is not opened here. Each test calls OpenWindow itself, once it has put its hooks,
    // settings or start-up picture in place.
    void SetUp() override
    {
        ViewerFixture::SetUp();
        InstallSettings();
        WritePicture(photos + QStringLiteral("a.jpg"), 40, 30);
        WritePicture(photos + QStringLiteral("b.jpg"), 40, 30);
        WritePicture(photos + QStringLiteral("c.jpg"), 40, 30);
        QDir().mkpath(photos + QStringLiteral("sub"));
    }

    // Looks the name up in column 0 of the top-level rows and makes that row current. A name that
    // isn't there changes nothing and fails nothing, so a misspelt name only shows in the checks
    // that follow.
    void SelectRow(const QString& name)
    {
        for (int i = 0; i < window->gridFiles->topLevelItemCount(); ++i)
            if (window->gridFiles->topLevelItem(i)->text(0) == name)
                window->gridFiles->setCurrentItem(window->gridFiles->topLevelItem(i));
    }
};

} // namespace

TEST_F(ViewerModes, KeysOfTheWindowAndTheList)
{
    int saves = 0, lastAdjusts = 0;
    QString slideFolder, slideFile;
    // The hooks stand in for the save dialog, the stored adjustments and the slide show, and only
    // count or record. They have to be assigned before OpenWindow; the save hook returns true to
    // report a completed save.
    configureWindow = [&](TfrmPhotoView& w) {
        w.Hooks.saveAsDialog = [&] { ++saves; return true; };
        w.Hooks.writeLastAdjusts = [&] { ++lastAdjusts; };
        w.Hooks.slideShow = [&](const QString& folder, const QString& file) {
            slideFolder = folder;
            slideFile = file;
        };
    };
    OpenWindow();
    window->GoToFolder(photos);
    window->gridFiles->setFocus();

    // Releasing Down shows the row moved to; Enter on a file opens the image page.
    SelectRow(QStringLiteral("a.jpg"));
    // keyClick sends both a press and a release. The press moves the current row from a.jpg to its
    // neighbour b.jpg, and the release is what brings up that picture.
    QTest::keyClick(window->gridFiles, Qt::Key_Down);
    EXPECT_EQ(window->CurrentImage, photos + QStringLiteral("b.jpg"));
    QTest::keyClick(window->gridFiles, Qt::Key_Return);
    EXPECT_EQ(window->pgcImage->currentWidget(), window->tbsImagem);

    // Enter left the image page in front, so the file page and the focus are restored before more
    // keys go to the list.
    window->ShowFilesPage();
    window->gridFiles->setFocus();
    QTest::keyClick(window->gridFiles, Qt::Key_F2);
    // A single F2 both opens the save dialog and writes the last adjustments, once each.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(lastAdjusts, 1);
    QTest::keyClick(window->gridFiles, Qt::Key_F5);
    // The slide show gets the folder and the full path of the current picture, which is still
    // b.jpg from the Down key.
    EXPECT_EQ(slideFolder, photos);
    EXPECT_EQ(slideFile, photos + QStringLiteral("b.jpg"));

    // Ctrl held: several tiles can be picked.
    QTest::keyPress(window->gridFiles, Qt::Key_Control);
    EXPECT_TRUE(window->MultiSelect);
    // The tile view holds a flag of its own, which has to follow the window's.
    EXPECT_TRUE(window->scroll->MultiSelect);
    QTest::keyRelease(window->gridFiles, Qt::Key_Control);
    EXPECT_FALSE(window->MultiSelect);

    // Enter on a folder goes into it.
    SelectRow(QStringLiteral("sub"));
    // This is the keypad Enter, while the file above was opened with Return; the list has to
    // answer to both.
    QTest::keyClick(window->gridFiles, Qt::Key_Enter);
    // CurrentFolder carries a trailing slash, and the folder tree moves along with it.
    EXPECT_EQ(window->CurrentFolder, photos + QStringLiteral("sub/"));
    EXPECT_EQ(window->TreeFolder(), photos + QStringLiteral("sub/"));
}

TEST_F(ViewerModes, AdjustmentLayoutMovesTheTilesBesideTheImage)
{
    OpenWindow();
    QList<int> tips;
    // Set after the window is open, so the list holds only tips raised from here on.
    dataModule->usageTipHandler = [&](int tip) { tips << tip; };
    window->GoToFolder(photos);
    window->OpenImageFile(photos + QStringLiteral("a.jpg"), true);
    QTest::mouseClick(window->btnEfeitos, Qt::LeftButton);
    // Lets pending events, such as layout and resize work, run before the sizes and parents are
    // checked.
    QApplication::processEvents();

    EXPECT_TRUE(window->AdjustLayout);
    EXPECT_TRUE(window->SkipTileDblClick);
    EXPECT_EQ(window->pgcImage->currentWidget(), window->tbsImagem);
    EXPECT_TRUE(window->pgcPrincipal->isHidden());
    EXPECT_TRUE(window->pnTop->isHidden());
    EXPECT_EQ(window->scroll->parentWidget(), window->pnLeft);
    // The tiles move into the left pane, which is set to exactly 140 wide.
    EXPECT_EQ(window->splNavigate->sizes().value(0), 140);
    EXPECT_EQ(window->ViewMode(), 1);
    // Three pictures plus the subfolder.
    EXPECT_EQ(window->scroll->Tiles.size(), 4);
    EXPECT_EQ(window->frameEfeitos->pgcAjustes->currentIndex(), 1);
    // The order counts too: tip 7 has to come before tip 3.
    EXPECT_EQ(tips, (QList<int>{7, 3}));

    // Choosing the "Arquivos" page goes back to the standard layout.
    window->pgcImage->setCurrentWidget(window->tbsArquivos);
    QApplication::processEvents();
    EXPECT_FALSE(window->AdjustLayout);
    EXPECT_FALSE(window->pgcPrincipal->isHidden());
    EXPECT_FALSE(window->pnTop->isHidden());
    EXPECT_EQ(window->scroll->parentWidget(), window->pnFiles);
    EXPECT_NE(window->splNavigate->sizes().value(0), 140);
}

// Showing the folder another way (and the adjustment layout, which does so)
// keeps the unsaved mark: leaving the image still asks.
TEST_F(ViewerModes, ViewModeChangesKeepTheUnsavedMark)
{
    OpenWindow();
    window->GoToFolder(photos);
    const QString a = photos + QStringLiteral("a.jpg");
    window->OpenImageFile(a, true);
    // One click on this button raises Lightness to 20, the value checked at the end, and marks the
    // image as changed.
    QTest::mouseClick(window->frameEfeitos->btnBrightPlus, Qt::LeftButton);
    QTest::mouseClick(window->btnEfeitos, Qt::LeftButton);
    EXPECT_EQ(window->ViewMode(), 1);
    EXPECT_TRUE(window->ImageChanged);
    window->SetViewMode(2);
    EXPECT_TRUE(window->ImageChanged);
    EXPECT_EQ(window->stbPanel0->text(), QStringLiteral("Alterada"));

    // Queues the reply to the question about unsaved changes. Cancel has to stop the move to
    // b.jpg, leaving a.jpg shown with its adjustment intact.
    dialogs.answers.push_back(platform::Answer::Cancel);
    window->OpenImageFile(photos + QStringLiteral("b.jpg"), false);
    EXPECT_EQ(dialogs.messages(), QStringList{ViewerText(104)});
    EXPECT_EQ(window->CurrentImage, a);
    EXPECT_EQ(window->ViewerImage().Options().Lightness, 20);
}

// "Sobre o Lumebra" shows the start-up picture again, as the About box; a
// window started without one makes its own.
TEST_F(ViewerModes, AboutShowsTheStartUpPictureAgain)
{
    TfrmSplash startPicture;
    startPicture.show();
    splash = &startPicture;
    OpenWindow();
    // Opening the window hides the start-up picture, so its being visible after the menu action is
    // due to that action.
    EXPECT_FALSE(startPicture.isVisible());
    window->Action(QStringLiteral("mnuSobre"))->trigger();
    EXPECT_TRUE(startPicture.isVisible());
    EXPECT_EQ(startPicture.height(), 377);
    startPicture.hide();

    // The first window goes before the pointer is cleared, so the second one is built with no
    // start-up picture to reuse.
    window.reset();
    splash = nullptr;
    OpenWindow();
    window->Action(QStringLiteral("mnuSobre"))->trigger();
    // Found as a child of the window, so the window owns it and deletes it with itself.
    auto* own = window->findChild<TfrmSplash*>();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isVisible());
}

// Until an editor takes it, "Editar" opens nothing, writes nothing and keeps
// the changes.
TEST_F(ViewerModes, EditingWithoutAnEditorLosesNothing)
{
    // No hand-over hook is set here, which is the state this test is about.
    OpenWindow();
    window->GoToFolder(photos);
    const QString a = photos + QStringLiteral("a.jpg");
    window->OpenImageFile(a, true);
    QTest::mouseClick(window->frameEfeitos->btnBrightPlus, Qt::LeftButton);
    window->gridFiles->clearSelection();
    // The selected file differs from the changed one being shown. If the command went on to the
    // selection, CurrentImage would become b.jpg or a question would appear.
    SelectRow(QStringLiteral("b.jpg"));
    window->gridFiles->currentItem()->setSelected(true);
    QTest::mouseClick(window->frameEfeitos->SpeedButton1, Qt::LeftButton);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(window->CurrentImage, a);
    EXPECT_TRUE(window->ImageChanged);
    EXPECT_EQ(window->ViewerImage().Options().Lightness, 20);
    EXPECT_FALSE(QFileInfo::exists(AppFolder() + QStringLiteral("tmp_pic.bmp")));
}

TEST_F(ViewerModes, SendToEditorWritesTheRenderedPictureForEachSelectedFile)
{
    QStringList handed;
    QList<Bitmap24> pictures;
    configureWindow = [&](TfrmPhotoView& w) {
        // The picture is read inside the hook because the hand-over file is deleted once the hook
        // has returned.
        w.Hooks.handToEditor = [&](const QString& file) {
            handed << file;
            Picture p;
            TImageFunctions().LoadImageFile(p, file);
            pictures << p.to24Bit();
        };
    };
    OpenWindow();
    window->GoToFolder(photos);
    window->OpenImageFile(photos + QStringLiteral("a.jpg"), true);
    // With no row selected, the image being shown is the one sent.
    window->gridFiles->clearSelection();
    QTest::mouseClick(window->frameEfeitos->btnBrightPlus, Qt::LeftButton);
    window->SendToEditor();
    const QString tmp = AppFolder() + QStringLiteral("tmp_pic.bmp");
    ASSERT_EQ(handed, QStringList{tmp});
    // The rendered bitmap (options applied) is what the editor gets; the
    // hand-over file goes once the editor has taken it.
    EXPECT_EQ(pictures.value(0), window->ViewerImage().RenderBuffer());
    EXPECT_FALSE(QFileInfo::exists(tmp));
    // Handing over is not saving, so the unsaved mark stays.
    EXPECT_TRUE(window->ImageChanged);

    handed.clear();
    // Answers the question about the unsaved a.jpg, which has to be left before the selected files
    // can be opened.
    dialogs.answers.push_back(platform::Answer::No);
    SelectRow(QStringLiteral("b.jpg"));
    // Adds the row below b.jpg, which is c.jpg, to the selection, making two files to send. The
    // last one sent stays as the current image.
    window->gridFiles->topLevelItem(window->gridFiles->indexOfTopLevelItem(window->gridFiles->currentItem()) + 1)->setSelected(true);
    window->SendToEditor();
    EXPECT_EQ(handed.size(), 2);
    EXPECT_EQ(window->CurrentImage, photos + QStringLiteral("c.jpg"));
}

// "Abrir o Editor" hands the shown image over, and just shows the editor
// when there is none or the hand-over file cannot be written.
TEST_F(ViewerModes, OpenEditorButtonHandsTheImageOverOrJustShowsTheEditor)
{
    QStringList handed;
    int shown = 0;
    configureWindow = [&](TfrmPhotoView& w) {
        w.Hooks.handToEditor = [&](const QString& file) { handed << file; };
        w.Hooks.showEditor = [&] { ++shown; };
    };
    OpenWindow();
    window->GoToFolder(photos);
    window->gridFiles->clearSelection();
    QTest::mouseClick(window->btnAbrirEditor, Qt::LeftButton);
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_EQ(shown, 1);

    window->OpenImageFile(photos + QStringLiteral("a.jpg"), true);
    // Clears the selection so that the button works on the shown image alone, giving exactly one
    // hand-over.
    window->gridFiles->clearSelection();
    QTest::mouseClick(window->btnAbrirEditor, Qt::LeftButton);
    EXPECT_EQ(handed.size(), 1);
    EXPECT_EQ(shown, 1);

    // A folder in the way of the hand-over file.
    const QString tmp = AppFolder() + QStringLiteral("tmp_pic.bmp");
    // A file left under this name would make mkpath fail. With a folder in its place the bitmap
    // cannot be written, so shown rises from 1 to 2 while handed stays at 1.
    QFile::remove(tmp);
    ASSERT_TRUE(QDir().mkpath(tmp));
    QTest::mouseClick(window->btnAbrirEditor, Qt::LeftButton);
    EXPECT_EQ(handed.size(), 1);
    EXPECT_EQ(shown, 2);
}

TEST_F(ViewerModes, RedEyeModeTakesTheMouseAndZoomStepsEndIt)
{
    const QString red = photos + QStringLiteral("olhos.bmp");
    Bitmap24 eyes(60, 40);
    // The third value is the red one, as the checks on byte 2 of a pixel show: 200 before the
    // repair and 30 after it.
    eyes.fill(30, 30, 200);
    ASSERT_TRUE(TImageFunctions().SaveImageFile(eyes, red, 100, TImageFunctions::SaveNotice::Quiet));
    OpenWindow();
    window->GoToFolder(photos);
    window->OpenImageFile(red, false);
    window->ShowImagePage();
    // At actual size one widget pixel is one image pixel, so the press at (20, 20) lands on image
    // pixel (20, 20).
    window->ZoomActual();

    window->frameEfeitos->btnRedEyeAtivar->click();
    EXPECT_TRUE(window->RedEyeMode);
    EXPECT_FALSE(window->SpotMode);
    EXPECT_EQ(window->frameEfeitos->lbAtivarOlhos->text(), ViewerText(132));
    EXPECT_TRUE(window->imageDisplay->image->testAttribute(Qt::WA_SetCursor));
    EXPECT_TRUE(window->imageDisplay->RepairMode());

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(window->imageDisplay->image->mapToGlobal(QPoint(20, 20))),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->imageDisplay->image, &press);
    // Three bytes per pixel: column 20 starts at byte 60 of row 20.
    const uint8_t* pixel = window->ViewerImage().RenderBuffer().row(20) + 3 * 20;
    EXPECT_EQ(pixel[2], 30); // red brought down to the other channels
    EXPECT_EQ(window->ViewerImage().RenderBuffer().row(0)[2], 200); // outside the brush
    EXPECT_TRUE(window->ImageChanged);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 20), QPointF(window->imageDisplay->image->mapToGlobal(QPoint(20, 20))),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window->imageDisplay->image, &release);

    // The spot mode switches the red-eye mode off; a zoom step ends both.
    window->frameEfeitos->rbMancha2->click();
    EXPECT_TRUE(window->SpotMode);
    EXPECT_FALSE(window->RedEyeMode);
    window->ZoomIn();
    EXPECT_FALSE(window->SpotMode);
    EXPECT_FALSE(window->imageDisplay->RepairMode());
    EXPECT_FALSE(window->imageDisplay->image->testAttribute(Qt::WA_SetCursor));
}

TEST_F(ViewerModes, ThumbnailViewSelectionAndTheStoredViewMode)
{
    // Has to come before OpenWindow, since the stored view mode and folder are picked up when the
    // window starts.
    InstallSettings({{QStringLiteral("SHOW_MINIATURES"), QStringLiteral("1")}, {QStringLiteral("LAST_FOLDER"), photos}});
    OpenWindow();
    // The stored mode is applied shortly after the window has its size.
    QTest::qWait(400);
    EXPECT_EQ(window->ViewMode(), 1);
    EXPECT_FALSE(window->FileListShown());
    EXPECT_FALSE(window->scroll->isHidden());
    ASSERT_EQ(window->scroll->Tiles.size(), 4);

    window->SetMultiSelect(true);
    // With multi-select on, each click adds a tile instead of replacing the last one. The folder
    // tile is left out so that only pictures are picked.
    for (tbi_thumb* tile : window->scroll->Tiles)
        if (tile->hint() != QLatin1String("sub"))
            window->scroll->TileClick(tile);
    // Leaving multi-select must keep the tiles already picked.
    window->SetMultiSelect(false);
    QStringList selected = window->SelectedPaths();
    // Sorted so that the check doesn't depend on the order in which the tiles are reported.
    selected.sort();
    EXPECT_EQ(selected, (QStringList{photos + QStringLiteral("a.jpg"), photos + QStringLiteral("b.jpg"),
                                     photos + QStringLiteral("c.jpg")}));

    // Back to the list from the view-mode menu.
    window->SetViewMode(0);
    EXPECT_TRUE(window->FileListShown());
    // Changing the mode also stores it, replacing the 1 installed at the start.
    EXPECT_EQ(ReadSysConfig(QStringLiteral("show_miniatures")), QStringLiteral("0"));
}

TEST_F(ViewerModes, ViewingImagesOfAFolderEntersItInTheHistory)
{
    OpenWindow();
    ASSERT_NE(window->frHistorico, nullptr);
    window->GoToFolder(photos);
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        window->OpenImageFile(photos + QLatin1String(name), false);
    // Three pictures from one folder make a single entry, as the history lists folders and not
    // files.
    ASSERT_EQ(window->frHistorico->lstHistorico->count(), 1);
    window->close();
    // photos ends in a slash, which cleanPath removes, so the search is for the bare folder path.
    EXPECT_TRUE(testing_support::readHomeFile(QStringLiteral("history.txt")).contains(QDir::cleanPath(photos).toUtf8()));
}
