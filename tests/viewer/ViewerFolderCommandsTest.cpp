// The folder and file commands of the viewer window: delete a folder tree,
// rename, create and duplicate folders, delete and rename files.
#include "ViewerTestUtil.h"

#include "viewer/ViewerTexts.h"

#include "batch/ProgressWindows.h"
#include "batch/TfrmProgress.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QTreeView>

using namespace viewer_test;

namespace {

// Every test starts with the window on a folder holding a.jpg, b.jpg, sub/c.jpg and
// sub/neta/d.jpg. The counts and names expected below come from this tree, so adding a file here
// changes them: the two files under sub, for example, are the 2 steps of the duplicate test.
class ViewerFolderCommands : public ViewerFixture {
protected:
    // The pictures and folders are written before GoToFolder, so the list already has their rows
    // when a test begins.
    void SetUp() override
    {
        ViewerFixture::SetUp();
        InstallSettings();
        WritePicture(photos + QStringLiteral("a.jpg"), 20, 10);
        WritePicture(photos + QStringLiteral("b.jpg"), 20, 10);
        WriteBytes(photos + QStringLiteral("sub/c.jpg"), "c");
        WriteBytes(photos + QStringLiteral("sub/neta/d.jpg"), "d");
        OpenWindow();
        window->GoToFolder(photos);
    }

    // Works in two passes over the rows. A name without a row is passed over silently, and an
    // empty list leaves the current row alone and clears the selection.
    void SelectRows(const QStringList& names)
    {
        // The first name is the current row (making it current selects it alone).
        for (int i = 0; i < window->gridFiles->topLevelItemCount(); ++i)
            if (window->gridFiles->topLevelItem(i)->text(0) == names.value(0))
                window->gridFiles->setCurrentItem(window->gridFiles->topLevelItem(i));
        // Sets every row both ways: this adds the further names that making the first one current
        // left out, and drops whatever an earlier call had selected.
        for (int i = 0; i < window->gridFiles->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = window->gridFiles->topLevelItem(i);
            row->setSelected(names.contains(row->text(0)));
        }
    }

    // HOME and the trash in folders of the test's own.
    QTemporaryDir userHome;
    // Both variables take their value from userHome, so it has to be declared above them. Members
    // are destroyed in reverse order, so the variables are dealt with before the folder is
    // removed.
    ScopedEnv home{"HOME", userHome.path()};
    // The desktop trash lives in the Trash folder under XDG_DATA_HOME, which is why the tests look
    // in data/Trash.
    ScopedEnv dataHome{"XDG_DATA_HOME", userHome.path() + QStringLiteral("/data")};
};

} // namespace

TEST_F(ViewerFolderCommands, DeleteKeyInTheTreeAsksAndMovesTheFolderToTheTrash)
{
    const QString sub = photos + QStringLiteral("sub");
    window->PointTreeAt(sub);
    // The answer is queued first because the question comes up while the key click is still
    // running.
    dialogs.answers.push_back(platform::Answer::No);
    QTest::keyClick(window->shelltreeview1, Qt::Key_Delete);
    EXPECT_TRUE(QFileInfo(sub).isDir());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].buttons, platform::BoxButtons::YesNo);
    EXPECT_TRUE(dialogs.shown[0].text.contains(sub));

    dialogs.answers.push_back(platform::Answer::Yes);
    QTest::keyClick(window->shelltreeview1, Qt::Key_Delete);
    EXPECT_FALSE(QFileInfo::exists(sub));
    // Looks two levels down, so that the whole tree has to arrive and not just its top folder.
    EXPECT_TRUE(QFileInfo::exists(userHome.path() + QStringLiteral("/data/Trash/files/sub/neta/d.jpg")));
    // A missing record gives an empty array, so the check below simply fails.
    const QByteArray record = QFile(userHome.path() + QStringLiteral("/data/Trash/info/sub.trashinfo")).exists()
        ? [&] { QFile f(userHome.path() + QStringLiteral("/data/Trash/info/sub.trashinfo")); f.open(QIODevice::ReadOnly); return f.readAll(); }()
        : QByteArray();
    // Slashes stay unescaped in the recorded path. Only the start is compared, since the deletion
    // time differs from run to run.
    EXPECT_TRUE(record.startsWith("[Trash Info]\nPath=" + QUrl::toPercentEncoding(sub, "/") + "\nDeletionDate="));
    // One question for each key press: a successful move shows no further message.
    EXPECT_EQ(dialogs.shown.size(), 2);

    // A second folder of the same name gets a name of its own in the trash.
    WriteBytes(sub + QStringLiteral("/e.jpg"), "e");
    window->PointTreeAt(sub);
    dialogs.answers.push_back(platform::Answer::Yes);
    window->DeleteFolderTree();
    EXPECT_TRUE(QFileInfo::exists(userHome.path() + QStringLiteral("/data/Trash/files/sub.1/e.jpg")));
}

TEST_F(ViewerFolderCommands, WithoutATrashAFolderIsDeletedForGoodOnlyAfterASecondQuestion)
{
    // A file where the trash folder would go: the trash cannot take anything.
    WriteBytes(userHome.path() + QStringLiteral("/data/Trash"), "not a folder");
    const QString sub = photos + QStringLiteral("sub");
    window->PointTreeAt(sub);
    // Yes to the first question, then No to deleting for good, which must leave the tree whole.
    dialogs.answers = {platform::Answer::Yes, platform::Answer::No};
    window->Action(QStringLiteral("mnuExcluirPasta"))->trigger();
    EXPECT_TRUE(QFileInfo::exists(sub + QStringLiteral("/neta/d.jpg")));
    // With no usable trash path, a relative "files/sub" would end up below the working directory;
    // nothing may be moved there.
    EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + QStringLiteral("/files/sub")));
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(dialogs.shown[1].text.contains(QStringLiteral("definitivamente")));

    window->PointTreeAt(sub);
    dialogs.answers = {platform::Answer::Yes, platform::Answer::Yes};
    window->DeleteFolderTree();
    EXPECT_FALSE(QFileInfo::exists(sub));
}

TEST_F(ViewerFolderCommands, RenameAndCreateKeepTypedNamesInsideTheFolder)
{
    const QString sub = photos + QStringLiteral("sub");
    window->PointTreeAt(sub);
    // From photos/sub this name would lead to "fora" beside the photos folder, which is the place
    // checked below.
    dialogs.inputs.push_back(QStringLiteral("../fora"));
    window->RenameFolder();
    EXPECT_TRUE(QFileInfo(sub).isDir());
    EXPECT_FALSE(QFileInfo::exists(testing_support::home() + QStringLiteral("fora")));
    ASSERT_FALSE(dialogs.shown.isEmpty());
    // The name prompt is recorded in the same list as the message boxes: entry 0 is the prompt,
    // entry 1 the error that follows the refused name.
    EXPECT_EQ(dialogs.shown[0].caption, QStringLiteral("Renomear pasta"));
    EXPECT_EQ(dialogs.shown[1].icon, platform::BoxIcon::Error);

    dialogs.inputs.push_back(QStringLiteral("renomeada"));
    // The tree is not pointed again: the refused rename must have left it on sub.
    window->RenameFolder();
    EXPECT_TRUE(QFileInfo(photos + QStringLiteral("renomeada/c.jpg")).exists());
    EXPECT_FALSE(QFileInfo::exists(sub));

    // A new folder is created below the one the tree stands on.
    window->PointTreeAt(photos);
    dialogs.inputs.push_back(QStringLiteral("a/b"));
    window->CreateFolder();
    // Not even the first part of "a/b" may be created.
    EXPECT_FALSE(QFileInfo::exists(photos + QStringLiteral("a")));
    EXPECT_EQ(dialogs.messages().last(), ViewerText(119));
    dialogs.inputs.push_back(QStringLiteral("nova"));
    window->CreateFolder();
    EXPECT_TRUE(QFileInfo(photos + QStringLiteral("nova")).isDir());
}

TEST_F(ViewerFolderCommands, DuplicateCopiesEveryFileUnderTheNewName)
{
    const QString sub = photos + QStringLiteral("sub");
    window->PointTreeAt(sub);
    // No value stands for a cancelled prompt: only the prompt itself is recorded and no message
    // follows.
    dialogs.inputs.push_back(std::nullopt);
    window->DuplicateFolder();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].caption, QStringLiteral("Duplicar pasta"));
    // The proposal is the name followed by "save_prefix".
    dialogs.inputs.push_back(QStringLiteral("subcopia_"));
    window->DuplicateFolder();
    EXPECT_EQ(testing_support::readHomeFile(QStringLiteral("fotos/subcopia_/c.jpg")), QByteArray("c"));
    EXPECT_EQ(testing_support::readHomeFile(QStringLiteral("fotos/subcopia_/neta/d.jpg")), QByteArray("d"));
    // Progress counts files, not folders: c.jpg and neta/d.jpg make 2.
    EXPECT_EQ(frmProgress().Position(), 2);
    EXPECT_FALSE(frmProgress().isVisible());
    // Tree and list both move on to the new copy.
    EXPECT_EQ(window->TreeFolder(), photos + QStringLiteral("subcopia_/"));
    EXPECT_EQ(window->CurrentFolder, photos + QStringLiteral("subcopia_/"));
}

// Files that vanish while the copy runs are reported, not passed over.
TEST_F(ViewerFolderCommands, DuplicateSaysHowManyFilesCouldNotBeCopied)
{
    const QString sub = photos + QStringLiteral("sub");
    window->PointTreeAt(sub);
    dialogs.inputs.push_back(QStringLiteral("copia"));
    // Runs while the copy lets messages run, before its first file.
    QTimer::singleShot(0, [sub] { QFile::remove(sub + QStringLiteral("/neta/d.jpg")); });
    // The timer is set before this call because the copy runs inside it. One file lost does not
    // stop the rest: c.jpg still arrives and the report counts 1.
    window->DuplicateFolder();
    EXPECT_EQ(testing_support::readHomeFile(QStringLiteral("fotos/copia/c.jpg")), QByteArray("c"));
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[1].text, DuplicateIncompleteText(1, photos + QStringLiteral("copia")));
    // The same text written out, so that a change of wording in DuplicateIncompleteText is noticed
    // too.
    EXPECT_EQ(dialogs.shown[1].text, QStringLiteral("1 arquivo(s) não puderam ser copiados para \"") + photos
                                          + QStringLiteral("copia\"."));
}

TEST_F(ViewerFolderCommands, DuplicateNeverWritesIntoAnExistingEntry)
{
    const QString sub = photos + QStringLiteral("sub");
    // It shares its name with sub/c.jpg, so a copy merged into this folder would turn "minha" into
    // "c".
    WriteBytes(photos + QStringLiteral("outra/c.jpg"), "minha");
    // One name taken by a folder and one taken by a file; both must be refused.
    for (const char* taken : {"outra", "a.jpg"}) {
        SCOPED_TRACE(taken);
        const QString name = QString::fromUtf8(taken);
        window->PointTreeAt(sub);
        dialogs.inputs.push_back(name);
        window->DuplicateFolder();
        ASSERT_EQ(dialogs.shown.size(), 2);
        EXPECT_EQ(dialogs.shown[1].text, DuplicateTargetTakenText(name));
        // Emptied so that the next round again counts just its own prompt and refusal.
        dialogs.shown.clear();
        EXPECT_EQ(testing_support::readHomeFile(QStringLiteral("fotos/outra/c.jpg")), QByteArray("minha"));
        EXPECT_FALSE(QFileInfo::exists(photos + QStringLiteral("outra/neta")));
        EXPECT_TRUE(QFileInfo(photos + QStringLiteral("a.jpg")).isFile());
        // The window still shows the folder it showed.
        EXPECT_EQ(window->CurrentFolder, sub + QLatin1Char('/'));
        EXPECT_EQ(window->TreeFolder(), sub + QLatin1Char('/'));
    }
}

// Rows dropped on another folder of the tree are copied there, and the tree
// stays on the folder the list shows: a row then still opens its own file.
TEST_F(ViewerFolderCommands, AfterADropTheRowsStillOpenTheirOwnFiles)
{
    SelectRows({QStringLiteral("a.jpg")});
    dialogs.answers.push_back(platform::Answer::Yes);
    // Calls the drop handler directly, without drag events; the paths are those of the selected
    // rows.
    window->ShellTreeView1DragDrop(photos + QStringLiteral("sub"), window->SelectedPaths());
    // A missing copy would have size 0, so equal sizes also show that it was made.
    EXPECT_EQ(QFile(photos + QStringLiteral("sub/a.jpg")).size(), QFile(photos + QStringLiteral("a.jpg")).size());
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[1].text, ViewerText(1131) + QLatin1Char(' ') + photos + QStringLiteral("sub/"));
    EXPECT_FALSE(window->DropInProgress);
    EXPECT_EQ(window->TreeFolder(), photos);
    EXPECT_EQ(window->CurrentFolder, photos);

    // Opening the rows must add no dialog, such as an error about a file looked for in the drop's
    // target folder.
    const qsizetype shown = dialogs.shown.size();
    for (const char* name : {"a.jpg", "b.jpg"}) {
        SCOPED_TRACE(name);
        SelectRows({QString::fromUtf8(name)});
        QTest::keyClick(window->gridFiles, Qt::Key_Return);
        EXPECT_EQ(window->CurrentImage, photos + QString::fromUtf8(name));
        // Back to the list, where the next round presses Return.
        window->ShowFilesPage();
    }
    EXPECT_EQ(dialogs.shown.size(), shown);
}

TEST_F(ViewerFolderCommands, DeleteKeyInTheListDeletesTheSelectedFilesAfterAsking)
{
    SelectRows({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    dialogs.answers.push_back(platform::Answer::No);
    QTest::keyClick(window->gridFiles, Qt::Key_Delete);
    EXPECT_TRUE(QFileInfo::exists(photos + QStringLiteral("a.jpg")));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("Deseja excluir os arquivos abaixo?\n\n")));
    // The question lists full paths, one to a line, separated by CR LF.
    EXPECT_TRUE(dialogs.shown[0].text.contains(photos + QStringLiteral("a.jpg\r\n") + photos + QStringLiteral("b.jpg")));

    dialogs.answers.push_back(platform::Answer::Yes);
    QTest::keyClick(window->gridFiles, Qt::Key_Delete);
    EXPECT_FALSE(QFileInfo::exists(photos + QStringLiteral("a.jpg")));
    EXPECT_FALSE(QFileInfo::exists(photos + QStringLiteral("b.jpg")));
    // The rows go along with the files; only the folder is left.
    EXPECT_EQ(ListedNames(), QStringList{QStringLiteral("sub")});
}

TEST_F(ViewerFolderCommands, RenameFileStaysInItsFolderAndRenamesTheRow)
{
    // No name is queued here: a folder row is turned down with a message.
    SelectRows({QStringLiteral("sub")});
    window->RenameFile();
    EXPECT_EQ(dialogs.messages().last(), ViewerText(141));

    SelectRows({QStringLiteral("a.jpg")});
    // Opened so that the end of the test can check that the shown image's path follows the rename.
    window->OpenImageFile(photos + QStringLiteral("a.jpg"), false);
    // One name leaves the folder, the other belongs to an existing file; both get the same
    // message.
    for (const char* bad : {"../a.jpg", "b.jpg"}) {
        SCOPED_TRACE(bad);
        dialogs.inputs.push_back(QString::fromUtf8(bad));
        window->RenameFile();
        EXPECT_EQ(dialogs.messages().last(), ViewerText(140));
        EXPECT_TRUE(QFileInfo::exists(photos + QStringLiteral("a.jpg")));
    }
    // Where "../a.jpg" would have put the file.
    EXPECT_FALSE(QFileInfo::exists(testing_support::home() + QStringLiteral("a.jpg")));

    dialogs.inputs.push_back(QStringLiteral("praia.jpg"));
    window->RenameFile();
    EXPECT_TRUE(QFileInfo::exists(photos + QStringLiteral("praia.jpg")));
    EXPECT_EQ(window->gridFiles->currentItem()->text(0), QStringLiteral("praia.jpg"));
    EXPECT_EQ(window->CurrentImage, photos + QStringLiteral("praia.jpg"));
}
