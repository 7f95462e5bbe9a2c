// The viewer window's browsing side: listing, sorting, folders, start-up.
#include "ViewerTestUtil.h"

#include "core/ConfigStore.h"
#include "core/ImageControl.h"
#include "viewer/AddressBox.h"
#include "viewer/FileListWidget.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

using namespace viewer_test;

namespace {

class ViewerBrowsing : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        InstallSettings();
        WritePicture(photos + QStringLiteral("FOTO.JPG"), 40, 30);
        WritePicture(photos + QStringLiteral("b.bmp"), 20, 20);
        WritePicture(photos + QStringLiteral("c.gif"), 20, 20);
        WritePicture(photos + QStringLiteral("d.png"), 20, 20);
        WriteBytes(photos + QStringLiteral("leia.txt"), "texto");
        // The next three sizes, 1023, 1024 and 0 bytes, sit at the edges of the KB rounding. Their
        // contents are no pictures, which shows that listing goes by the extension.
        WriteBytes(photos + QStringLiteral("velha.jpe"), QByteArray(1023, 'j'));
        WriteBytes(photos + QStringLiteral("k1024.jpg"), QByteArray(1024, 'k'));
        WriteBytes(photos + QStringLiteral("vazia.gif"), QByteArray());
        QDir().mkpath(photos + QStringLiteral("sub/neta"));
    }

    // Finds a row by its name and not by position, so checks hold in whatever order the list is
    // sorted. Returns nullptr when the name is not listed.
    QTreeWidgetItem* Row(const QString& name) const
    {
        for (int i = 0; i < window->gridFiles->topLevelItemCount(); ++i)
            if (window->gridFiles->topLevelItem(i)->text(0) == name)
                return window->gridFiles->topLevelItem(i);
        return nullptr;
    }
};

} // namespace

TEST_F(ViewerBrowsing, ListsImagesAndFoldersWithSizesAndDates)
{
    OpenWindow();
    window->GoToFolder(photos);
    EXPECT_EQ(window->CurrentFolder, photos);
    QStringList names = ListedNames();
    // Sorted here so that this check does not depend on the list's own order. The sort is
    // case-sensitive, which puts FOTO.JPG first. leia.txt must be missing, and so must "neta",
    // which lies one level further down.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("FOTO.JPG"), QStringLiteral("b.bmp"), QStringLiteral("c.gif"),
                                  QStringLiteral("d.png"), QStringLiteral("k1024.jpg"), QStringLiteral("sub"),
                                  QStringLiteral("vazia.gif"), QStringLiteral("velha.jpe")}));
    EXPECT_EQ(window->gridFiles->headerItem()->text(0), QStringLiteral("Nome"));
    EXPECT_EQ(window->gridFiles->headerItem()->text(3), QStringLiteral("Modificado"));
    // The sizes expected match whole division by 1024 plus one: 1023 gives 0 + 1 = 1KB, 1024 gives
    // 1 + 1 = 2KB, and the empty file still shows 1KB.
    EXPECT_EQ(Row(QStringLiteral("velha.jpe"))->text(1), QStringLiteral("1KB"));
    EXPECT_EQ(Row(QStringLiteral("k1024.jpg"))->text(1), QStringLiteral("2KB"));
    EXPECT_EQ(Row(QStringLiteral("vazia.gif"))->text(1), QStringLiteral("1KB"));
    EXPECT_EQ(Row(QStringLiteral("b.bmp"))->text(2), QString());
    // SetUp has just written the file, so its date is today's.
    EXPECT_EQ(Row(QStringLiteral("b.bmp"))->text(3), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // The address box and the folder label follow; the last folder is stored.
    EXPECT_EQ(window->ShellCombo->currentText(), photos);
    EXPECT_EQ(ReadSysConfig(QStringLiteral("LAST_FOLDER")), photos);
}

TEST_F(ViewerBrowsing, ColumnClicksSortDescendingFirstThenFlip)
{
    // One byte under 9 and 10 KB, so by the rounding above they show as 9KB and 10KB. As text
    // "9KB" would come after "10KB". Only a comparison by number puts dez.jpg first in descending
    // order.
    WriteBytes(photos + QStringLiteral("nove.jpg"), QByteArray(9 * 1024 - 1, 'n'));
    WriteBytes(photos + QStringLiteral("dez.jpg"), QByteArray(10 * 1024 - 1, 'd'));
    OpenWindow();
    window->GoToFolder(photos);
    // Reads the list anew on each call, so it can be used before and after a click.
    auto indexOf = [&](const char* name) { return ListedNames().indexOf(QLatin1String(name)); };

    // Size column (1): the first click sorts descending.
    QHeaderView* header = window->gridFiles->header();
    // The x position comes from the header itself, five pixels into the section, so the click
    // finds the column whatever the widths are.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
    // The sort state is kept in the data module and not in the window's list.
    EXPECT_TRUE(dataModule->SortDescending);
    EXPECT_EQ(dataModule->SortColumn, 1);
    EXPECT_LT(indexOf("dez.jpg"), indexOf("nove.jpg"));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
    EXPECT_FALSE(dataModule->SortDescending);
    EXPECT_GT(indexOf("dez.jpg"), indexOf("nove.jpg"));

    // The name column compares text ignoring case; the order stays after a refill.
    window->SortByColumn(0);
    // Refilling builds the rows again, so the order can only survive if the fill applies the
    // stored column and direction.
    window->FillFileList(photos);
    const QStringList names = ListedNames();
    QStringList expected = names;
    // The expected order is made from the listed names themselves, with > for descending. Folders
    // are sorted in among the files, as "sub" is part of the same list.
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return QString::localeAwareCompare(a.toLower(), b.toLower()) > 0; });
    EXPECT_EQ(names, expected);
}

TEST_F(ViewerBrowsing, FolderNavigationRemembersThePreviousFolder)
{
    OpenWindow();
    // CurrentFolder ends in a slash even when the folder was asked for without one, so paths to be
    // compared with it are written with the slash.
    const QString sub = photos + QStringLiteral("sub/");
    window->GoToFolder(photos);
    SelectFolder(sub);
    EXPECT_EQ(window->CurrentFolder, sub);
    EXPECT_EQ(window->PreviousFolder, photos);
    EXPECT_EQ(window->lbPasta->text(), sub);
    EXPECT_EQ(ListedNames(), QStringList{QStringLiteral("neta")});

    // Going back exchanges the two fields: photos becomes the current folder and sub the previous
    // one.
    QTest::mouseClick(window->btnPastaAnterior, Qt::LeftButton);
    EXPECT_EQ(window->CurrentFolder, photos);
    EXPECT_EQ(window->PreviousFolder, sub);

    window->GoToFolder(sub + QStringLiteral("neta"));
    QTest::mouseClick(window->btnAcima, Qt::LeftButton);
    EXPECT_EQ(window->CurrentFolder, sub);

    // Typed into the address box.
    window->ShellCombo->setEditText(photos);
    // Setting the edit text only fills the box; the Return key is what makes the window go there.
    QTest::keyClick(window->ShellCombo, Qt::Key_Return);
    EXPECT_EQ(window->CurrentFolder, photos);

    // Chosen from the address box's list: the way down to the folder shown.
    window->GoToFolder(sub + QStringLiteral("neta"));
    QComboBox* box = window->ShellCombo;
    EXPECT_EQ(box->currentText(), sub + QStringLiteral("neta/"));
    EXPECT_EQ(box->itemText(0), QStringLiteral("/"));
    // Item 0 is the root, so a folder below it must be found at 1 or later, with the next step
    // down right after it.
    const int up = box->findText(photos);
    ASSERT_GE(up, 1);
    EXPECT_EQ(box->itemText(up + 1), sub);
    box->setCurrentIndex(up);
    // setCurrentIndex does not send activated, which Qt keeps for choices made by the user, so the
    // test sends it itself.
    emit box->activated(up);
    EXPECT_EQ(window->CurrentFolder, photos);
    EXPECT_EQ(box->currentText(), photos);

    // The path label asks for a folder.
    dialogs.inputs.push_back(sub);
    QTest::mouseClick(window->lbPasta, Qt::LeftButton);
    EXPECT_EQ(window->CurrentFolder, sub);
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.shown.last().caption, QStringLiteral("Abrir pasta..."));
}

// The list is built in three parts, the way down from the root, the home folder and the mount
// points, and a folder already listed is not added again.
TEST(AddressBox, ListsTheWayDownThenHomeAndMountPoints)
{
    const QStringList mounts{QStringLiteral("/"), QStringLiteral("/media/usb/")};
    struct Case {
        const char* folder;
        // In the first row home is part of the way down and "/" is a mount point too, yet both
        // appear once. In the third "/media/usb/" is dropped from the mounts for the same reason.
        // An empty folder has no way down, so home comes first.
        QStringList expected;
    } cases[] = {
        {"/home/ana/fotos", {"/", "/home/", "/home/ana/", "/home/ana/fotos/", "/media/usb/"}},
        {"/", {"/", "/home/ana/", "/media/usb/"}},
        {"/media/usb/viagem/", {"/", "/media/", "/media/usb/", "/media/usb/viagem/", "/home/ana/"}},
        {"", {"/home/ana/", "/", "/media/usb/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // Home is given without its final slash and must come back with one, or it would not match
        // the same folder on the way down.
        EXPECT_EQ(AddressBoxFolders(QString::fromUtf8(c.folder), QStringLiteral("/home/ana"), mounts), c.expected);
    }
}

TEST_F(ViewerBrowsing, BackAfterMyPhotosReturnsToThatPage)
{
    OpenWindow();
    window->GoToFolder(photos);
    window->pgcPrincipal->setCurrentWidget(window->tbsMinhasFotos);
    // PreviousFolder can hold a marker in place of a path. Choosing a folder turns kMyPhotosStart
    // into kMyPhotosOk, and the back button then changes the page and leaves the folder alone.
    window->PreviousFolder = TfrmPhotoView::kMyPhotosStart;
    SelectFolder(photos + QStringLiteral("sub"));
    EXPECT_EQ(window->PreviousFolder, TfrmPhotoView::kMyPhotosOk);
    // Leaves the page first, so that finding it current again can only be the back button's doing.
    window->pgcPrincipal->setCurrentWidget(window->tbsPastas);
    QTest::mouseClick(window->btnPastaAnterior, Qt::LeftButton);
    EXPECT_EQ(window->pgcPrincipal->currentWidget(), window->tbsMinhasFotos);
    EXPECT_EQ(window->CurrentFolder, photos + QStringLiteral("sub/"));
}

TEST_F(ViewerBrowsing, StartUpOpensTheLastFolderAndStopsWithoutShowPreview)
{
    struct Case {
        bool keyPresent;
        bool folderOpened;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyPresent);
        // The window of the round before has to go before the settings are replaced, so that the
        // next one starts from the new ones.
        window.reset();
        // The second argument names the keys to leave out: none in the first round, SHOW_PREVIEW
        // in the second.
        InstallSettings({{QStringLiteral("LAST_FOLDER"), photos}},
                        c.keyPresent ? QStringList() : QStringList{QStringLiteral("SHOW_PREVIEW")});
        int tips = 0;
        int usageTips = 0;
        // Set before OpenWindow, so the hooks are in place when start-up calls them. They capture
        // this round's counters by reference and so must not be called after the round ends.
        configureWindow = [&](TfrmPhotoView& w) {
            w.Hooks.showTips = [&] { ++tips; };
            w.Hooks.createUsageTipWindow = [&] { ++usageTips; };
        };
        OpenWindow();
        // Both rounds store the same LAST_FOLDER, so the missing key alone decides whether the
        // folder is opened and the tips are shown.
        EXPECT_EQ(window->CurrentFolder == photos, c.folderOpened);
        EXPECT_EQ(tips, c.folderOpened ? 1 : 0);
        EXPECT_EQ(usageTips, c.folderOpened ? 1 : 0);
        // Block a. ran either way.
        EXPECT_EQ(dataModule->SettingsCache.history_qtd, 3);
        EXPECT_EQ(dataModule->SettingsCache.SHOW_TIPS, QStringLiteral("-1"));
        EXPECT_TRUE(window->SettingsRead);
        EXPECT_TRUE(QFileInfo(AppFolder() + QStringLiteral("temp")).isDir());
        EXPECT_TRUE(QFileInfo(AppFolder() + QStringLiteral("cache")).isDir());
    }
}

TEST_F(ViewerBrowsing, LayoutSettingsAreAppliedAndWrittenAtOnce)
{
    // Replaces the settings from SetUp. It has to come before OpenWindow, since they are read at
    // start-up.
    InstallSettings({{QStringLiteral("SHOW_PREVIEW"), QStringLiteral("0")}, {QStringLiteral("SPL_NAVIGATE_SIZE"), QStringLiteral("300")}});
    OpenWindow();
    EXPECT_FALSE(window->ShowPreview);
    EXPECT_TRUE(window->pnPreview->isHidden());
    EXPECT_FALSE(window->Action(QStringLiteral("mnuPreVisualizacao"))->isChecked());
    window->Action(QStringLiteral("mnuPreVisualizacao"))->trigger();
    EXPECT_TRUE(window->ShowPreview);
    // isHidden tells whether the pane itself was hidden, whatever the state of the widgets around
    // it.
    EXPECT_FALSE(window->pnPreview->isHidden());
    // The value is read while the window is still open, so it was stored by the menu action and
    // not on closing.
    EXPECT_EQ(ReadSysConfig(QStringLiteral("show_preview")), QStringLiteral("-1"));
    window->SetShowNavigation(false);
    EXPECT_EQ(ReadSysConfig(QStringLiteral("show_navigation")), QStringLiteral("0"));
    window->SetFileSize(150);
    EXPECT_EQ(ReadSysConfig(QStringLiteral("spl_file_size")), QStringLiteral("150"));
}

TEST_F(ViewerBrowsing, PreviewFitsEvenASmallPictureToThePane)
{
    OpenWindow();
    window->resize(900, 700);
    window->OpenImageFile(photos + QStringLiteral("b.bmp"), false);
    // Lets the layout settle, so the pane's rectangle is the final one before it is compared.
    QApplication::processEvents();
    const QRect pane = window->imgPreview->rect();
    const QRect shown = window->imgPreview->PictureRect();
    // The picture is 20 x 20, so a pane over 40 each way means it has to be enlarged to more than
    // twice its size.
    ASSERT_GT(pane.width(), 40);
    ASSERT_GT(pane.height(), 40);
    // A square picture: as large as the pane's shorter side, centred.
    EXPECT_EQ(shown.width(), std::min(pane.width(), pane.height()));
    EXPECT_EQ(shown.height(), shown.width());
    EXPECT_EQ(shown.center(), pane.center());
}

TEST_F(ViewerBrowsing, CloseAsksAndStoresTheFolder)
{
    OpenWindow();
    window->GoToFolder(photos + QStringLiteral("sub"));
    // Going to the folder stores it already, so another value is put in its place. Finding the
    // folder there at the end proves that closing wrote it.
    WriteSysConfig(QStringLiteral("LAST_FOLDER"), QStringLiteral("/"));
    dialogs.answers.push_back(platform::Answer::No);
    QTest::mouseClick(window->btnFechar, Qt::LeftButton);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Deseja fechar o Pictrova?"));
    dialogs.answers.push_back(platform::Answer::Yes);
    QTest::mouseClick(window->btnFechar, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->Closing);
    EXPECT_EQ(ReadSysConfig(QStringLiteral("LAST_FOLDER")), photos + QStringLiteral("sub/"));
}

// Folders are read in the background: the rows read above the node the window
// points at must not push it out of sight, until the user scrolls the tree.
TEST_F(ViewerBrowsing, TreeKeepsTheCurrentFolderInViewWhileFoldersAreRead)
{
    // The names run from a000 to a149 and sort before "sub", which puts far more rows above the
    // current node than a window 500 pixels high can show.
    for (int i = 0; i < 150; ++i)
        QDir().mkpath(photos + QStringLiteral("a%1").arg(i, 3, 10, QLatin1Char('0')));
    OpenWindow();
    window->resize(900, 500);
    window->GoToFolder(photos + QStringLiteral("sub/neta"));
    QTreeView* tree = window->shelltreeview1;
    // visualRect is invalid for a node that is not laid out, for instance under a closed parent.
    // The node must also lie wholly inside the viewport.
    const auto currentShown = [tree] {
        const QRect node = tree->visualRect(tree->currentIndex());
        return node.isValid() && tree->viewport()->rect().contains(node);
    };
    // The folders arrive from a background read, so the check is repeated until it holds or ten
    // seconds have gone by.
    QTRY_VERIFY_WITH_TIMEOUT(currentShown(), 10000);

    // Rows re-sorted by the model bring the node back...
    tree->verticalScrollBar()->setValue(0);
    // A model sends layoutChanged after sorting its rows. Here it is sent by hand, so the test
    // need not wait for a real re-sort.
    emit tree->model()->layoutChanged();
    QTRY_VERIFY_WITH_TIMEOUT(currentShown(), 5000);
    // ...until the user scrolls.
    tree->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    // triggerAction sends actionTriggered, as a user's scrolling does, while setValue above does
    // not. That is how the two moves to the top can be told apart.
    emit tree->model()->layoutChanged();
    QApplication::processEvents();
    EXPECT_EQ(tree->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(currentShown());
}
