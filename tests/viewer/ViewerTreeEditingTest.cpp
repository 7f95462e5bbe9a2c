// The viewer's folder tree: node labels edited in place, folders dragged out
// and onto other folders (moved, across file systems by copy then removal),
// and the long hints in the status bar.
#include "ViewerTestUtil.h"

#include "core/ConfigStore.h"
#include "viewer/FolderMove.h"
#include "viewer/FolderTreeModel.h"
#include "viewer/ImageBar.h"
#include "viewer/ImageDisplay.h"
#include "viewer/ViewerTexts.h"

#include <QEnterEvent>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

using namespace viewer_test;

namespace {

QDateTime modified(const QString& path)
{
    return QFileInfo(path).lastModified();
}

// Works on a fixed tree under photos: sub (with neta inside) is the folder that gets renamed and
// moved, outra is a name already taken, destino is a free target and cheia already holds a sub to
// collide with. Each photo holds one byte matching its own letter, so a test that reads "d" back
// knows the right file survived.
class ViewerTreeEditing : public ViewerFixture {
protected:
    // The folders are on disk before the window opens, and the window is then sent to photos, so
    // each test starts from the same current folder.
    void SetUp() override
    {
        ViewerFixture::SetUp();
        InstallSettings();
        WriteBytes(photos + QStringLiteral("a.jpg"), "a");
        WriteBytes(photos + QStringLiteral("sub/c.jpg"), "c");
        WriteBytes(photos + QStringLiteral("sub/neta/d.jpg"), "d");
        QDir().mkpath(photos + QStringLiteral("outra"));
        QDir().mkpath(photos + QStringLiteral("destino"));
        QDir().mkpath(photos + QStringLiteral("cheia/sub"));
        OpenWindow();
        window->GoToFolder(photos);
    }

    QFileSystemModel* model() const { return qobject_cast<QFileSystemModel*>(window->shelltreeview1->model()); }
    // Paths come in with or without an ending slash, and cleanPath makes both name the same node.
    // A folder that does not exist gives an invalid index.
    QModelIndex node(const QString& folder) const { return model()->index(QDir::cleanPath(folder)); }

    // Opens the in-place editor on a folder's node, replaces its text and
    // ends the edit with the key (Return commits, Escape cancels).
    void EditLabel(const QString& folder, const QString& text, Qt::Key key = Qt::Key_Return)
    {
        // An ASSERT that fails in this helper leaves the helper but not the test that called it,
        // so the callers check the result on disk themselves.
        const QModelIndex index = node(folder);
        ASSERT_TRUE(index.isValid());
        // Calling edit() directly skips the view's edit triggers, so no slow second click has to
        // be imitated. The editor it opens is then found as the node's index widget.
        window->shelltreeview1->edit(index);
        auto* editor = qobject_cast<QLineEdit*>(window->shelltreeview1->indexWidget(index));
        ASSERT_NE(editor, nullptr);
        // The editor must start with the bare folder name. The path is cleaned first because
        // QFileInfo gives an empty file name for a path that ends in a slash.
        EXPECT_EQ(editor->text(), QFileInfo(QDir::cleanPath(folder)).fileName());
        editor->selectAll();
        // Typing an empty string sends no key at all and would leave the old name in place, so an
        // empty label is made by deleting the selected text.
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Backspace);
        else
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, key);
        QApplication::processEvents(); // the rename runs once the editor has closed
        QApplication::processEvents();
    }

    // Sends a drag of `data` over a folder's node and drops it there; returns
    // whether the drag over the node was accepted. Nothing is dropped unless
    // the point hits that very node.
    bool DropOn(const QString& folder, QMimeData& data)
    {
        QTreeView* tree = window->shelltreeview1;
        const QModelIndex index = node(folder);
        // A node outside the visible part has no usable point in the viewport, so it is scrolled
        // into view before its rectangle is used.
        tree->scrollTo(index);
        // The tree lays its rows out in the background.
        const bool shown = QTest::qWaitFor([&] { return tree->indexAt(tree->visualRect(index).center()) == index; });
        EXPECT_TRUE(shown) << folder.toStdString();
        if (!shown)
            return false;
        const QPoint at = tree->visualRect(index).center();
        // Enter, move and drop are sent by hand to the viewport, the widget on which an item view
        // receives its drag events. All three carry the same point and offer both copy and move.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &move);
        // The drop is sent even when the move was refused, so a test that expects a refusal also
        // proves that a drop there changes nothing.
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &drop);
        QApplication::processEvents();
        // This tells only how the drag was received. What the drop itself did has to be read from
        // the dialogs and the disk.
        return enter.isAccepted() && move.isAccepted();
    }

    std::unique_ptr<QMimeData> DragOf(const QString& folder) const
    {
        // The data is built by the model just as for a real drag. mimeData hands over a new
        // object, and the unique_ptr frees it when the test ends.
        return std::unique_ptr<QMimeData>(model()->mimeData({node(folder)}));
    }
};

} // namespace

TEST_F(ViewerTreeEditing, EditingALabelRenamesTheFolderAndTheWindowFollows)
{
    const QString sub = photos + QStringLiteral("sub");
    window->GoToFolder(sub);
    ASSERT_EQ(window->CurrentFolder, sub + QLatin1Char('/'));
    // Kept to show later that a rename does not count as going to another folder: the previous
    // folder must still be the one from before.
    const QString previous = window->PreviousFolder;

    // Escape leaves everything as it was.
    EditLabel(sub, QStringLiteral("praia"), Qt::Key_Escape);
    EXPECT_TRUE(QFileInfo(sub).isDir());
    EXPECT_FALSE(QFileInfo::exists(photos + QStringLiteral("praia")));

    EditLabel(sub, QStringLiteral("praia"));
    // The file two levels down is read through the new name, which shows that the whole content
    // came along and not just an empty folder.
    EXPECT_EQ(testing_support::readHomeFile(QStringLiteral("fotos/praia/neta/d.jpg")), QByteArray("d"));
    EXPECT_FALSE(QFileInfo::exists(sub));
    EXPECT_EQ(window->CurrentFolder, photos + QStringLiteral("praia/"));
    EXPECT_EQ(window->TreeFolder(), photos + QStringLiteral("praia/"));
    EXPECT_EQ(window->lbPasta->text(), photos + QStringLiteral("praia/"));
    EXPECT_EQ(window->PreviousFolder, previous);
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // Renaming a folder above the current one: the window follows inside it.
    window->GoToFolder(photos + QStringLiteral("praia/neta"));
    EditLabel(photos + QStringLiteral("praia"), QStringLiteral("mar"));
    EXPECT_EQ(window->CurrentFolder, photos + QStringLiteral("mar/neta/"));
    // The tree's model reads the renamed folder on its own thread: the node
    // to point at may come a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->TreeFolder() == photos + QStringLiteral("mar/neta/"); }))
        << window->TreeFolder().toStdString();
    // Going from praia to praia/neta made praia/ the previous folder. Its path was changed by the
    // rename as well, so it must now read mar/ or going back would lead to a folder that is gone.
    EXPECT_EQ(window->PreviousFolder, photos + QStringLiteral("mar/"));
    // The saved last folder has to follow too, since the old path no longer exists. cleanPath
    // makes the comparison ignore an ending slash.
    EXPECT_EQ(QDir::cleanPath(ReadSysConfig(QStringLiteral("LAST_FOLDER"))), photos + QStringLiteral("mar/neta"));
}

TEST_F(ViewerTreeEditing, InvalidOrTakenNamesShowTheErrorAndRenameNothing)
{
    const QString sub = photos + QStringLiteral("sub");
    // Two kinds of refusal: names that are empty, are ".." or contain a slash get the invalid-name
    // text, while well-formed names already used by a folder or a file in photos get the
    // rename-failed text.
    const struct {
        const char* name;
        QString message;
    } cases[] = {
        {"../fora", InvalidNameText()},
        {"a/b", InvalidNameText()},
        {"..", InvalidNameText()},
        {"", InvalidNameText()},
        {"outra", RenameFolderFailedText()}, // a folder of that name
        {"a.jpg", RenameFolderFailedText()}, // a file of that name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that the count of one below belongs to this name alone.
        dialogs.shown.clear();
        EditLabel(sub, QString::fromUtf8(c.name));
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text, c.message);
        EXPECT_EQ(dialogs.shown[0].icon, platform::BoxIcon::Error);
        // After each refusal the folder still has its content under the old name, and the folder
        // and file whose names were tried are untouched.
        EXPECT_EQ(testing_support::readHomeFile(QStringLiteral("fotos/sub/neta/d.jpg")), QByteArray("d"));
        EXPECT_TRUE(QFileInfo(photos + QStringLiteral("outra")).isDir());
        EXPECT_EQ(testing_support::readHomeFile(QStringLiteral("fotos/a.jpg")), QByteArray("a"));
    }
    // Taken as a path from photos, "../fora" would land directly in the home folder, so that is
    // where a stray rename would show.
    EXPECT_FALSE(QFileInfo::exists(testing_support::home() + QStringLiteral("fora")));
    // The full listing also catches anything created under an unexpected name, which the single
    // checks above would miss.
    EXPECT_EQ(QDir(photos).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("a.jpg"), QStringLiteral("cheia"), QStringLiteral("destino"),
                           QStringLiteral("outra"), QStringLiteral("sub")}));

    // The pop-up command shares the checks.
    window->PointTreeAt(sub);
    // The name is queued before the command runs because RenameFolder asks for it in a dialog. The
    // command takes no folder argument and works on the node the tree points at.
    dialogs.inputs.push_back(QStringLiteral("outra"));
    window->RenameFolder();
    EXPECT_EQ(dialogs.messages().last(), RenameFolderFailedText());
    EXPECT_TRUE(QFileInfo(sub).isDir());
}

TEST_F(ViewerTreeEditing, OnlyASlowClickEditsAndNeverTheRootOrF2)
{
    // F2 is the window's save key: it never opens the editor.
    EXPECT_EQ(window->shelltreeview1->editTriggers(), QAbstractItemView::SelectedClicked);
    window->PointTreeAt(photos + QStringLiteral("sub"));
    window->shelltreeview1->setFocus();
    QTest::keyClick(window->shelltreeview1, Qt::Key_F2);
    // A null index widget on the current node means that no editor was opened by the key.
    EXPECT_EQ(window->shelltreeview1->indexWidget(window->shelltreeview1->currentIndex()), nullptr);

    const QModelIndex root = node(QStringLiteral("/"));
    ASSERT_TRUE(root.isValid());
    EXPECT_FALSE(model()->flags(root) & Qt::ItemIsEditable);
    EXPECT_FALSE(model()->flags(root) & Qt::ItemIsDragEnabled);
    // edit() does not look at the triggers, so for the root it is the missing editable flag that
    // has to stop the editor.
    window->shelltreeview1->edit(root);
    EXPECT_EQ(window->shelltreeview1->indexWidget(root), nullptr);

    // Qt's own renaming and dropping stay off: every rename passes our checks.
    EXPECT_TRUE(model()->isReadOnly());
}

TEST_F(ViewerTreeEditing, ADraggedNodeCarriesTheFolderAsAFileUrl)
{
    const QString sub = photos + QStringLiteral("sub");
    // Dragging needs both sides: the model must flag the node as draggable and the view must have
    // dragging switched on.
    EXPECT_TRUE(model()->flags(node(sub)) & Qt::ItemIsDragEnabled);
    EXPECT_TRUE(window->shelltreeview1->dragEnabled());
    const auto data = DragOf(sub);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(QStringLiteral("text/uri-list")));
    EXPECT_EQ(data->urls(), QList<QUrl>{QUrl::fromLocalFile(sub)});

    // Elsewhere in the window the folder is not taken for a picture.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    // Sent although the enter was refused, so the window's drop handler is tested by itself and
    // not just the check made on entering.
    QDropEvent drop(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    EXPECT_TRUE(window->CurrentImage.isEmpty());
}

TEST_F(ViewerTreeEditing, DroppedOnAFolderTheFolderIsMovedAfterAsking)
{
    const QString sub = photos + QStringLiteral("sub");
    window->GoToFolder(sub);
    const auto data = DragOf(sub);

    // Nowhere to go: no question, nothing moved.
    for (const QString& target : {sub, sub + QStringLiteral("/neta"), photos}) {
        SCOPED_TRACE(target.toStdString());
        EXPECT_FALSE(DropOn(target, *data));
        EXPECT_TRUE(dialogs.shown.isEmpty());
        EXPECT_EQ(testing_support::readHomeFile(QStringLiteral("fotos/sub/neta/d.jpg")), QByteArray("d"));
    }

    // The target already holds a "sub": the error, no question.
    DropOn(photos + QStringLiteral("cheia"), *data);
    // Comparing the whole list of messages proves that the collision text was the one dialog
    // shown. The empty listing below proves that the two folders were not merged.
    EXPECT_EQ(dialogs.messages(), QStringList{MoveFolderCollisionText(QStringLiteral("sub"), photos + QStringLiteral("cheia"))});
    EXPECT_EQ(QDir(photos + QStringLiteral("cheia/sub")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_TRUE(QFileInfo(sub).isDir());

    // No keeps it; the question is the move's, not the file copy's.
    const QString destino = photos + QStringLiteral("destino");
    dialogs.shown.clear();
    // Answers are queued before the drop, because the question is asked while DropOn is still
    // running.
    dialogs.answers.push_back(platform::Answer::No);
    // True even though the answer is No: the drag is accepted before the question is asked, so the
    // result says nothing about the move.
    EXPECT_TRUE(DropOn(destino, *data));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, MoveFolderQuestion(sub, destino));
    EXPECT_EQ(dialogs.shown[0].buttons, platform::BoxButtons::YesNo);
    EXPECT_TRUE(QFileInfo(sub).isDir());
    EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral("/sub")));

    dialogs.answers.push_back(platform::Answer::Yes);
    EXPECT_TRUE(DropOn(destino, *data));
    // The list was not cleared after the No, so two means one question for each drop and no
    // further message after the Yes.
    EXPECT_EQ(dialogs.shown.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(sub));
    EXPECT_EQ(testing_support::readHomeFile(QStringLiteral("fotos/destino/sub/neta/d.jpg")), QByteArray("d"));
    EXPECT_EQ(testing_support::readHomeFile(QStringLiteral("fotos/destino/sub/c.jpg")), QByteArray("c"));
    // The window was showing the moved folder: it follows.
    EXPECT_EQ(window->CurrentFolder, destino + QStringLiteral("/sub/"));
    EXPECT_EQ(window->TreeFolder(), destino + QStringLiteral("/sub/"));
    // The flag must be down again once the drop is over.
    EXPECT_FALSE(window->DropInProgress);
}

// The pure path rules the moves rely on.
TEST(FolderMoveRules, InsideAndMovedPaths)
{
    // "/a/bc" begins with the same letters as "/a/b" but is a different folder, so the match has
    // to end at a slash. A path inside keeps its remainder and its ending slash: "/a/b/c/" becomes
    // "/x/y/c/". Paths outside, the parent and the empty path come back unchanged.
    const struct {
        const char* path;
        const char* from;
        bool inside;
        const char* moved; // with from -> "/x/y"
    } cases[] = {
        {"/a/b", "/a/b", true, "/x/y"},
        {"/a/b/c/", "/a/b", true, "/x/y/c/"},
        {"/a/b/", "/a/b/", true, "/x/y/"},
        {"/a/bc", "/a/b", false, "/a/bc"},
        {"/a", "/a/b", false, "/a"},
        {"", "/a/b", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsSameOrInsideFolder(QString::fromUtf8(c.path), QString::fromUtf8(c.from)), c.inside);
        EXPECT_EQ(MovedPath(QString::fromUtf8(c.path), QString::fromUtf8(c.from), QStringLiteral("/x/y")),
                  QString::fromUtf8(c.moved));
    }
}

namespace {

// A folder with a photo of a known date, an empty sub-folder and a link.
QString MakeMovableFolder(const QString& parent)
{
    const QString folder = parent + QStringLiteral("/album");
    WriteBytes(folder + QStringLiteral("/foto.jpg"), "foto");
    WriteBytes(folder + QStringLiteral("/dentro/outra.jpg"), "outra");
    QDir().mkpath(folder + QStringLiteral("/vazia"));
    // The link's target is relative, so it is looked up beside the link itself and still works
    // after the folder has moved.
    QFile::link(QStringLiteral("dentro/outra.jpg"), folder + QStringLiteral("/atalho.jpg"));
    QFile file(folder + QStringLiteral("/foto.jpg"));
    // ReadWrite keeps the content, where WriteOnly would empty the file. The date is set last
    // because writing the photo would replace it, and setFileTime needs an open file.
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime(QDate(2011, 5, 6), QTime(7, 8, 9)), QFileDevice::FileModificationTime);
    return folder;
}

// The sizes are the lengths of the texts written by MakeMovableFolder: 4 for "foto" and 5 for
// "outra". The link must still be a link, and its size of 5 is read through it, so its target must
// be reachable too.
void ExpectMovableFolder(const QString& folder)
{
    EXPECT_EQ(QFile(folder + QStringLiteral("/foto.jpg")).size(), 4);
    EXPECT_EQ(modified(folder + QStringLiteral("/foto.jpg")), QDateTime(QDate(2011, 5, 6), QTime(7, 8, 9)));
    EXPECT_EQ(QFile(folder + QStringLiteral("/dentro/outra.jpg")).size(), 5);
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/vazia")).isDir());
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/atalho.jpg")).isSymLink());
    EXPECT_EQ(QFile(folder + QStringLiteral("/atalho.jpg")).size(), 5);
}

} // namespace

TEST(FolderMoveCopy, ACopyThatFailsKeepsTheOriginalAndLeavesNoPartialCopy)
{
    // Each spoil adds one entry that cannot be copied to an otherwise good folder. The permission
    // cases rely on the owner being denied reading.
    const struct {
        const char* what;
        bool needsNonRoot;
        std::function<void(const QString&)> spoil;
    } cases[] = {
        {"a named pipe", false,
         [](const QString& folder) { ::mkfifo(QFile::encodeName(folder + QStringLiteral("/zz.pipe")).constData(), 0600); }},
        {"an unreadable photo", true,
         [](const QString& folder) {
             WriteBytes(folder + QStringLiteral("/dentro/zz.jpg"), "x");
             QFile(folder + QStringLiteral("/dentro/zz.jpg")).setPermissions(QFileDevice::WriteOwner);
         }},
        {"an unreadable folder", true,
         [](const QString& folder) {
             QDir().mkpath(folder + QStringLiteral("/fechada"));
             QFile(folder + QStringLiteral("/fechada")).setPermissions(QFileDevice::WriteOwner);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsNonRoot && ::geteuid() == 0)
            continue; // root reads everything
        // A new folder for each case, so one case's spoiled entry cannot affect the next.
        QTemporaryDir dir;
        const QString folder = MakeMovableFolder(dir.path());
        c.spoil(folder);
        const QString copy = dir.path() + QStringLiteral("/copia");
        EXPECT_EQ(CopyFolderThenRemove(folder, copy), FolderMoveResult::Failed);
        EXPECT_FALSE(QFileInfo::exists(copy));
        ExpectMovableFolder(folder);
        // Gives the owner access again so that the temporary folder's clean-up can enter it. In
        // the other cases there is no such folder and the call changes nothing.
        QFile(folder + QStringLiteral("/fechada")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // An existing destination is never written into.
    QTemporaryDir dir;
    const QString folder = MakeMovableFolder(dir.path());
    QDir().mkpath(dir.path() + QStringLiteral("/copia"));
    EXPECT_EQ(CopyFolderThenRemove(folder, dir.path() + QStringLiteral("/copia")), FolderMoveResult::Failed);
    EXPECT_TRUE(QDir(dir.path() + QStringLiteral("/copia")).isEmpty());
    ExpectMovableFolder(folder);
}

TEST(FolderMoveCopy, ACompleteCopyReplacesTheOriginal)
{
    QTemporaryDir dir;
    const QString folder = MakeMovableFolder(dir.path());
    const QString copy = dir.path() + QStringLiteral("/copia");
    // Both paths are on one file system, where a plain rename would do. Calling the copy directly
    // tests it on every machine, even one with no second file system.
    EXPECT_EQ(CopyFolderThenRemove(folder, copy), FolderMoveResult::Moved);
    ExpectMovableFolder(copy);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(FolderMoveCopy, MovingOntoAnotherFileSystemCopiesThenRemoves)
{
    // A memory file system beside the test's own, when the machine has one.
    QTemporaryDir home;
    QTemporaryDir other(QStringLiteral("/dev/shm/pictrova-XXXXXX"));
    struct stat a {};
    struct stat b {};
    // Different device numbers prove that the two folders are on different file systems. isValid
    // comes first, as the second folder cannot be made where /dev/shm is missing.
    if (!other.isValid() || ::stat(QFile::encodeName(home.path()).constData(), &a) != 0
        || ::stat(QFile::encodeName(other.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system to move onto";
    const QString folder = MakeMovableFolder(home.path());
    // MoveFolderInto takes the folder to move into and keeps the name album, while
    // CopyFolderThenRemove takes the full path of the copy.
    EXPECT_EQ(MoveFolderInto(folder, other.path()), FolderMoveResult::Moved);
    ExpectMovableFolder(other.path() + QStringLiteral("/album"));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

namespace {
class ViewerLongHints : public ViewerFixture {};
} // namespace

TEST_F(ViewerLongHints, ReachTheStatusBarOnceAPhotoWasOpened)
{
    InstallSettings();
    const struct {
        const char* file;
        bool hints;
    } cases[] = {{"foto.jpg", true}, {"foto.gif", true}, {"foto.bmp", true}, {"foto.png", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = photos + QString::fromUtf8(c.file);
        WritePicture(path, 20, 10);
        // Each file type gets a new window, as a photo opened in the previous case would already
        // have changed how the hints behave.
        window.reset();
        OpenWindow();
        // Fetched after OpenWindow, since the button of the previous window went away with it.
        QToolButton* button = window->imageDisplay->bar->btnExibirArquivos;
        ASSERT_FALSE(button->toolTip().isEmpty());
        const auto enter = [&] {
            QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QApplication::sendEvent(button, &event);
        };
        // A marker text: if it is still there after the mouse enters, the hint was not written.
        window->stbPanel1->setText(QStringLiteral("antes"));
        enter();
        EXPECT_EQ(window->stbPanel1->text(), QStringLiteral("antes"));

        window->OpenImageFile(path, false);
        // Set again because opening the photo may write to the panel itself. After that a JPEG,
        // GIF or BMP lets the tool tip replace the marker, and a PNG leaves it.
        window->stbPanel1->setText(QStringLiteral("antes"));
        enter();
        EXPECT_EQ(window->stbPanel1->text(), c.hints ? button->toolTip() : QStringLiteral("antes"));
    }
}
