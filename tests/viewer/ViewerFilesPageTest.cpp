// The "Arquivos" page of the running window: what counts as a folder, next
// and previous image, the arrow keys, tiles dragged onto the tree, sorting
// by date and the heading of the tiles.
#include "ViewerTestUtil.h"

#include "batch/MacroTestSupport.h"
#include "core/FormatText.h"
#include "thumbnails/ThumbnailGrid.h"
#include "thumbnails/tbi_thumb.h"
#include "viewer/TfrEfeitos.h"
#include "viewer/TfrmSalvarComo.h"
#include "viewer/ViewerTexts.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <fcntl.h>
#include <sys/stat.h>

using namespace viewer_test;

namespace {

class ViewerFilesPage : public ViewerFixture {
protected:
    // The window active again (the progress window of a build, or a dialog,
    // took the activation with it and offscreen nothing gives it back).
    void Activate()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // A key typed where the keyboard focus is.
    void Press(Qt::Key key)
    {
        Activate();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window.get(), key);
    }
    QTreeWidgetItem* Row(const QString& name) const
    {
        for (int i = 0; i < window->gridFiles->topLevelItemCount(); ++i)
            if (window->gridFiles->topLevelItem(i)->text(0) == name)
                return window->gridFiles->topLevelItem(i);
        return nullptr;
    }
    tbi_thumb* Tile(const QString& name) const
    {
        for (tbi_thumb* tile : window->scroll->Tiles)
            if (tile->hint() == name)
                return tile;
        return nullptr;
    }
    QStringList TileNames() const
    {
        QStringList names;
        for (const tbi_thumb* tile : window->scroll->Tiles)
            names << tile->hint();
        return names;
    }
    // The thumbnail view with every tile of the folder built.
    void WaitForTiles(int count)
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->ViewMode() >= 1 && !window->scroll->Building && window->scroll->Tiles.size() == count; }))
            << window->scroll->Tiles.size();
    }
    // Drops a drag on a folder of the tree, as the pointer would.
    void DropOnTree(const QString& folder, QMimeData& data)
    {
        auto* model = qobject_cast<QFileSystemModel*>(window->shelltreeview1->model());
        const QModelIndex index = model->index(QDir::cleanPath(folder));
        window->shelltreeview1->scrollTo(index);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return window->shelltreeview1->indexAt(window->shelltreeview1->visualRect(index).center()) == index;
        }));
        const QPoint at = window->shelltreeview1->visualRect(index).center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->shelltreeview1->viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->shelltreeview1->viewport(), &drop);
    }
};

// Sets the last-write time (local time) of a file.
void SetModified(const QString& path, const QDateTime& when)
{
    timespec times[2];
    times[0].tv_sec = times[1].tv_sec = when.toSecsSinceEpoch();
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

} // namespace

// A folder is a folder whatever its name: "Viagem.2024" lists without a size
// like any folder, is drawn as a folder tile, and neither next and previous
// nor the arrow keys open it as a picture.
TEST_F(ViewerFilesPage, AFolderWithADotIsAFolderInTheListAndTheTiles)
{
    InstallSettings();
    WritePicture(photos + QStringLiteral("Viagem.2024/dentro.jpg"), 40, 30);
    QDir().mkpath(photos + QStringLiteral("sub"));
    WritePicture(photos + QStringLiteral("Praia.jpg"), 40, 30);
    WritePicture(photos + QStringLiteral("Zebra.jpg"), 40, 30);
    OpenWindow();
    window->GoToFolder(photos);
    for (const char* folder : {"Viagem.2024", "sub"}) {
        SCOPED_TRACE(folder);
        ASSERT_NE(Row(QLatin1String(folder)), nullptr);
        EXPECT_EQ(Row(QLatin1String(folder))->text(1), QString());
        EXPECT_TRUE(Row(QLatin1String(folder))->icon(0).isNull());
    }
    EXPECT_FALSE(Row(QStringLiteral("Praia.jpg"))->text(1).isEmpty());

    // The list: Praia.jpg, sub, Viagem.2024, Zebra.jpg.
    window->OpenImageFile(photos + QStringLiteral("Zebra.jpg"), true);
    Press(Qt::Key_PageUp);
    EXPECT_EQ(window->CurrentImage, photos + QStringLiteral("Praia.jpg"));

    // The tiles: sub, Viagem.2024, Praia.jpg, Zebra.jpg.
    window->SetViewMode(1);
    WaitForTiles(4);
    EXPECT_TRUE(Tile(QStringLiteral("Viagem.2024"))->IsFolderTile());
    QTest::mouseClick(Tile(QStringLiteral("Praia.jpg")), Qt::LeftButton);
    EXPECT_EQ(window->CurrentImage, photos + QStringLiteral("Praia.jpg"));
    Press(Qt::Key_PageUp); // only folders before it
    EXPECT_EQ(window->CurrentImage, photos + QStringLiteral("Praia.jpg"));
    Press(Qt::Key_Left); // onto the folder tile: selected, not opened
    EXPECT_EQ(window->SelectedPaths(), QStringList{photos + QStringLiteral("Viagem.2024")});
    EXPECT_EQ(window->CurrentImage, photos + QStringLiteral("Praia.jpg"));
    Press(Qt::Key_PageDown);
    EXPECT_EQ(window->CurrentImage, photos + QStringLiteral("Zebra.jpg"));
}

// Next image goes on from the image shown, even when the list and the tiles
// were built again since it was opened: after a start with a file (the
// stored thumbnail view, applied once the window has its size, rebuilds the
// folder), after saving a copy and after "Restaurar original".
TEST_F(ViewerFilesPage, NextImageGoesOnFromTheShownImage)
{
    InstallSettings({{QStringLiteral("SHOW_MINIATURES"), QStringLiteral("1")},
                     {QStringLiteral("SAVE_OPTION"), QStringLiteral("0")},
                     {QStringLiteral("SAVE_PREFIX"), QStringLiteral("copia_")}});
    auto photo = [&](int n) { return photos + QStringLiteral("%1_Dune.jpg").arg(n, 2, 10, QLatin1Char('0')); };
    for (int n = 1; n <= 20; ++n)
        WritePicture(photo(n), 64, 48);
    configureWindow = [](TfrmPhotoView& w) {
        w.Hooks.saveAsDialog = [&w] { return TfrmSalvarComo::Execute(w, false, &w); };
    };
    OpenWindow({QStringLiteral("pictrova"), photo(18)});
    ASSERT_EQ(window->CurrentImage, photo(18));
    WaitForTiles(20);
    // The view-mode timer's tick, as it comes when the start-up was quicker
    // than its 100 ms.
    window->SetViewMode(1);
    WaitForTiles(20);
    QTest::qWait(200); // the cache is being filled meanwhile
    Press(Qt::Key_PageDown);
    EXPECT_EQ(window->CurrentImage, photo(19));

    bool saved = false;
    macro_test::WhenShown<TfrmSalvarComo>([&](TfrmSalvarComo& dialog) {
        dialog.rdbNew->setChecked(true);
        QTest::mouseClick(dialog.btnSalvar, Qt::LeftButton);
        saved = true;
    });
    Press(Qt::Key_F2);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(QFileInfo::exists(photos + QStringLiteral("copia_19_Dune.jpg")));
    Press(Qt::Key_PageDown);
    EXPECT_EQ(window->CurrentImage, photo(20));

    window->frameEfeitos->btnPadrao->click(); // reopens the file and lists the folder again
    ASSERT_EQ(window->CurrentImage, photo(20));
    Press(Qt::Key_PageUp);
    EXPECT_EQ(window->CurrentImage, photo(19));
}

// A tile dragged without being clicked first carries itself: the drop
// copies that file, not the selection, and says so only when it copied.
TEST_F(ViewerFilesPage, ATileDraggedOntoAFolderCopiesWhatWasDragged)
{
    InstallSettings({{QStringLiteral("SHOW_MINIATURES"), QStringLiteral("1")}});
    WritePicture(photos + QStringLiteral("a.jpg"), 40, 30);
    WritePicture(photos + QStringLiteral("b.jpg"), 40, 30);
    const QString target = photos + QStringLiteral("destino/");
    QDir().mkpath(target);
    OpenWindow();
    window->GoToFolder(photos);
    window->SetViewMode(1);
    WaitForTiles(3);
    QTest::mouseClick(Tile(QStringLiteral("a.jpg")), Qt::LeftButton);

    std::unique_ptr<QMimeData> data(window->scroll->DragData(Tile(QStringLiteral("b.jpg"))));
    dialogs.answers.push_back(platform::Answer::Yes);
    DropOnTree(target, *data);
    EXPECT_EQ(QFile(target + QStringLiteral("b.jpg")).size(), QFile(photos + QStringLiteral("b.jpg")).size());
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("a.jpg")));
    EXPECT_EQ(dialogs.messages().value(1), ViewerText(1131) + QLatin1Char(' ') + target);

    // A file gone by the time of the drop is not reported as copied.
    dialogs.shown.clear();
    QFile::remove(photos + QStringLiteral("b.jpg"));
    dialogs.answers.push_back(platform::Answer::Yes);
    DropOnTree(target, *data);
    EXPECT_EQ(dialogs.messages().value(1), DuplicateIncompleteText(1, target));
}

// Arrow keys typed in the address box move its text cursor, not the tiles.
TEST_F(ViewerFilesPage, ArrowKeysTypedInTheAddressBoxStayThere)
{
    InstallSettings({{QStringLiteral("SHOW_MINIATURES"), QStringLiteral("1")}});
    WritePicture(photos + QStringLiteral("a.jpg"), 40, 30);
    WritePicture(photos + QStringLiteral("b.jpg"), 40, 30);
    OpenWindow();
    window->GoToFolder(photos);
    window->SetViewMode(1);
    WaitForTiles(2);
    QTest::mouseClick(Tile(QStringLiteral("a.jpg")), Qt::LeftButton);
    Activate();
    window->ShellCombo->setFocus();
    ASSERT_TRUE(window->ShellCombo->hasFocus());
    // (Up and Down choose another address of its list, as in any combo box.)
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Right}) {
        Press(key);
        EXPECT_EQ(window->CurrentImage, photos + QStringLiteral("a.jpg"));
        EXPECT_EQ(window->SelectedPaths(), QStringList{photos + QStringLiteral("a.jpg")});
    }
    // On the tiles they move the selection.
    Tile(QStringLiteral("a.jpg"))->setFocus();
    Press(Qt::Key_Right);
    EXPECT_EQ(window->CurrentImage, photos + QStringLiteral("b.jpg"));
}

// The heading above the tiles names the folder shown, with the texts the
// program ships.
TEST_F(ViewerFilesPage, TheTilesHeadingNamesTheFolder)
{
    InstallSettings({{QStringLiteral("SHOW_MINIATURES"), QStringLiteral("1")}});
    WritePicture(photos + QStringLiteral("a.jpg"), 40, 30);
    OpenWindow();
    window->GoToFolder(photos);
    window->SetViewMode(1);
    WaitForTiles(1);
    const QString shipped = GetText(QStringLiteral("6000"), QStringLiteral("108"));
    EXPECT_TRUE(shipped.contains(QStringLiteral("%s"))) << shipped.toStdString();
    EXPECT_EQ(window->lbMiniaturas->text(), FormatText(shipped, {QStringLiteral("fotos")}));
    // Above the list it names no folder.
    window->SetViewMode(0);
    EXPECT_EQ(window->lbMiniaturas->text(), QStringLiteral("Pasta atual:"));
}

// The "Modificado" column sorts by the file times whatever the locale reads
// in its "dd/mm/yyyy" texts.
TEST_F(ViewerFilesPage, TheDateColumnSortsByTheFileTimeUnderAnyLocale)
{
    InstallSettings();
    WritePicture(photos + QStringLiteral("marco.jpg"), 40, 30);
    WritePicture(photos + QStringLiteral("abril.jpg"), 40, 30);
    SetModified(photos + QStringLiteral("marco.jpg"), QDateTime(QDate(2024, 3, 25), QTime(10, 0)));
    SetModified(photos + QStringLiteral("abril.jpg"), QDateTime(QDate(2024, 4, 2), QTime(10, 0)));
    const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
                               QLocale(QLocale::Portuguese, QLocale::Brazil)};
    for (const QLocale& locale : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        const macro_test::LocaleScope scope(locale);
        OpenWindow();
        window->GoToFolder(photos);
        ASSERT_EQ(Row(QStringLiteral("abril.jpg"))->text(3), QStringLiteral("02/04/2024"));
        // The first click sorts descending: the later file first.
        QHeaderView* header = window->gridFiles->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(3) + 5, 5));
        EXPECT_EQ(ListedNames(), (QStringList{QStringLiteral("abril.jpg"), QStringLiteral("marco.jpg")}));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(3) + 5, 5));
        EXPECT_EQ(ListedNames(), (QStringList{QStringLiteral("marco.jpg"), QStringLiteral("abril.jpg")}));
        window.reset();
        dataModule.reset();
    }
}
