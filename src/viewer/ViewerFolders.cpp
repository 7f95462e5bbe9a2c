// The viewer's folders: the tree, the address box, the current and previous
// folder, and the folder commands (delete, rename, create, duplicate, drop).
#include "core/AppError.h"
#include "core/ConfigStore.h"
#include "core/FileHelpers.h"
#include "core/Messages.h"
#include "core/TdtmPrincipal.h"
#include "core/Conversions.h"
#include "platform/Dialogs.h"
#include "viewer/FileListWidget.h"
#include "viewer/FileListing.h"
#include "viewer/FolderCopy.h"
#include "viewer/FolderMove.h"
#include "viewer/FolderTreeModel.h"
#include "viewer/TrashFolder.h"
#include "viewer/TfrmPhotoView.h"
#include "viewer/ViewerProgress.h"
#include "viewer/ViewerTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QTabWidget>
#include <QTreeView>
#include <utility>

namespace {

QString withSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// The path as the folder model knows it: no trailing "/" except for the root.
QString modelPath(const QString& path)
{
    QString p = QDir::cleanPath(path);
    return p.isEmpty() ? QStringLiteral("/") : p;
}

// The last name of a folder path ("/a/b/" gives "b").
QString folderName(const QString& folder)
{
    QString p = folder;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p == QLatin1String("/") ? p : p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

QString TfrmPhotoView::TreeFolder() const
{
    const QModelIndex index = shelltreeview1->currentIndex();
    if (!index.isValid())
        return QString();
    return withSlash(m_folderModel->filePath(index));
}

void TfrmPhotoView::PointTreeAt(QString path)
{
    const QModelIndex index = m_folderModel->index(modelPath(path));
    if (!index.isValid())
        throw AppError(QStringLiteral("pasta não encontrada: ") + path);
    shelltreeview1->setCurrentIndex(index);
    shelltreeview1->scrollTo(index);
    m_treeFollowsNode = true;
}

void TfrmPhotoView::KeepTreeNodeInView()
{
    if (!m_treeFollowsNode || m_treeScrollPending)
        return;
    // Once the rows being read have settled.
    m_treeScrollPending = true;
    QTimer::singleShot(0, shelltreeview1, [this] {
        m_treeScrollPending = false;
        const QModelIndex current = shelltreeview1->currentIndex();
        if (m_treeFollowsNode && current.isValid())
            shelltreeview1->scrollTo(current, QAbstractItemView::PositionAtCenter);
    });
}

bool TfrmPhotoView::BasketVisible() const
{
    return Hooks.basketVisible && Hooks.basketVisible();
}

void TfrmPhotoView::GoToFolder(QString path)
{
    try {
        if (path.trimmed().isEmpty() || !QFileInfo(path).isDir())
            return;
        const int fillsBefore = m_fileListFills;
        PointTreeAt(path);
        CurrentFolder = withSlash(path);
        // Selecting the folder in the tree has usually just listed it: a big
        // folder is not read twice.
        if (m_fileListFills == fillsBefore || m_listedFolder != TreeFolder())
            FillFileList(TreeFolder());
        QApplication::processEvents();
        WriteSysConfig(QStringLiteral("LAST_FOLDER"), path);
    } catch (...) {
    }
}

void TfrmPhotoView::TreeSelectionChanged()
{
    // While the model drops the node the tree points at, the selection
    // passes over a neighbour: that is no folder the user chose.
    if (!DropInProgress && m_treeNodeLost.isEmpty())
        FolderChanged();
}

void TfrmPhotoView::TreeRowsAboutToGo(const QModelIndex& parent, int first, int last)
{
    for (QModelIndex node = shelltreeview1->currentIndex(); node.isValid(); node = node.parent())
        if (node.parent() == parent && node.row() >= first && node.row() <= last) {
            m_treeNodeLost = TreeFolder();
            return;
        }
}

void TfrmPhotoView::TreeRowsGone()
{
    const QString lost = std::exchange(m_treeNodeLost, QString());
    if (lost.isEmpty())
        return;
    // The model read the folders above the node again (a rename, a move) and
    // let go of it while the folder is still there: the tree points at it
    // again. A folder really gone leaves the tree where the model put it.
    if (QFileInfo(lost).isDir()) {
        try {
            PointTreeAt(lost);
            return;
        } catch (...) {
        }
    }
    FolderChanged();
}

void TfrmPhotoView::FolderChanged()
{
    try {
        const QString folder = TreeFolder();
        if (folder.isEmpty() || folder == CurrentFolder)
            return;
        PreviousFolder = PreviousFolder == kMyPhotosStart ? kMyPhotosOk : CurrentFolder;
        CurrentFolder = folder;
        lbPasta->setText(CurrentFolder);
        FillFileList(CurrentFolder);
        AutoThumbnails();
        shelltreeview1->scrollTo(shelltreeview1->currentIndex());
        if (m_startFile.isEmpty())
            pgcImage->setCurrentIndex(0);
    } catch (...) {
    }
}

void TfrmPhotoView::AutoThumbnails()
{
    const TdtmPrincipal* dm = dtmPrincipal();
    if (!dm)
        return;
    try {
        if (!StrToBoolText(dm->SettingsCache.generate_miniatures))
            return;
    } catch (...) {
        return;
    }
    CurrentFolder = TreeFolder();
    if (!FileListShown())
        RebuildThumbnails();
}

void TfrmPhotoView::GoUp()
{
    GoToFolder(ParentFolder(CurrentFolder));
}

void TfrmPhotoView::GoToPreviousFolder()
{
    if (PreviousFolder == kMyPhotosOk)
        pgcPrincipal->setCurrentWidget(tbsMinhasFotos);
    else
        GoToFolder(PreviousFolder);
}

void TfrmPhotoView::AskAndGoToFolder()
{
    const auto path = platform::dialogs().inputBox(this, QStringLiteral("Abrir pasta..."),
                                                   QStringLiteral("Digite o caminho da pasta a ser aberta:"), CurrentFolder);
    if (path)
        GoToFolder(path->trimmed());
}

void TfrmPhotoView::ShellComboGo()
{
    GoToFolder(ShellCombo->currentText().trimmed());
}

void TfrmPhotoView::RefreshTreeNode(const QString& folder)
{
    // The model watches the folders it shows; a node it has not seen yet is
    // read again when asked for.
    const QModelIndex index = m_folderModel->index(modelPath(folder));
    if (index.isValid() && m_folderModel->canFetchMore(index))
        m_folderModel->fetchMore(index);
}

void TfrmPhotoView::DeleteFolderTree()
{
    const QString folder = TreeFolder();
    if (folder.isEmpty() || folder == QLatin1String("/"))
        return;
    const QString path = modelPath(folder);
    // Never a whole tree unasked: to the trash after a question, and for good
    // only after a second question when the trash cannot take it.
    if (!AskYesNo(TrashFolderQuestion(path)))
        return;
    // Our own trash move: Qt 6.4's moves the entry into the working folder
    // when it finds no trash.
    bool removed = MoveToTrash(path);
    if (!removed && QFileInfo(path).isDir()) {
        if (!AskYesNo(DeleteForGoodQuestion(path)))
            return;
        removed = QDir(path).removeRecursively();
        if (!removed)
            ShowError(DeleteFolderFailedText());
    }
    RefreshTreeNode(ParentFolder(folder));
}

void TfrmPhotoView::RenameFolder()
{
    const QString folder = TreeFolder();
    if (folder.isEmpty() || folder == QLatin1String("/"))
        return;
    const auto name = platform::dialogs().inputBox(this, ViewerText(113), ViewerText(114),
                                                   ViewerText(112, folderName(folder), QString()));
    if (name)
        RenameTreeFolder(folder, *name);
}

bool TfrmPhotoView::RenameTreeFolder(const QString& folder, const QString& name)
{
    const QString path = modelPath(folder);
    if (path == QLatin1String("/") || name == folderName(path))
        return false;
    if (!IsPlainEntryName(name)) {
        ShowError(InvalidNameText());
        return false;
    }
    const QString target = ParentFolder(withSlash(path)) + name;
    const QFileInfo existing(target);
    // Qt renames without replacing, so an entry made meanwhile is safe too.
    if (existing.exists() || existing.isSymLink() || !QDir().rename(path, target)) {
        ShowError(RenameFolderFailedText());
        return false;
    }
    RefreshTreeNode(ParentFolder(withSlash(path)));
    FollowMovedFolder(path, target);
    return true;
}

void TfrmPhotoView::MoveTreeFolder(const QString& source, const QString& targetFolder)
{
    const QString from = modelPath(source);
    const QString target = modelPath(targetFolder);
    const FolderMoveCheck check = CheckFolderMove(from, target);
    if (check == FolderMoveCheck::Refused)
        return;
    if (check == FolderMoveCheck::Collision) {
        ShowError(MoveFolderCollisionText(folderName(from), target));
        return;
    }
    if (!AskYesNo(MoveFolderQuestion(from, target)))
        return;
    const QString to = FolderMoveDestination(from, target);
    switch (MoveFolderInto(from, target)) {
    case FolderMoveResult::Refused:
        return;
    case FolderMoveResult::Collision:
        ShowError(MoveFolderCollisionText(folderName(from), target));
        return;
    case FolderMoveResult::Failed:
        ShowError(MoveFolderFailedText(from));
        return;
    case FolderMoveResult::OriginalKept:
        ShowError(MoveFolderOriginalKeptText(to));
        RefreshTreeNode(target);
        return;
    case FolderMoveResult::Moved:
        break;
    }
    RefreshTreeNode(ParentFolder(withSlash(from)));
    RefreshTreeNode(target);
    FollowMovedFolder(from, to);
}

void TfrmPhotoView::FollowMovedFolder(const QString& from, const QString& to)
{
    const QString tree = TreeFolder();
    const QString current = CurrentFolder;
    const QString previous = PreviousFolder;
    // Point the tree at the new place of its node before the model drops the
    // old one (the selection would wander to a neighbour). Selecting it runs
    // FolderChanged, which lists the folder and makes it current.
    QString follow;
    if (IsSameOrInsideFolder(tree, from))
        follow = MovedPath(tree, from, to);
    else if (IsSameOrInsideFolder(current, from))
        follow = MovedPath(current, from, to);
    if (follow.isEmpty())
        return;
    try {
        PointTreeAt(follow);
    } catch (...) {
    }
    if (IsSameOrInsideFolder(current, from) && CurrentFolder != MovedPath(current, from, to))
        GoToFolder(MovedPath(current, from, to));
    else if (IsSameOrInsideFolder(current, from))
        WriteSysConfig(QStringLiteral("LAST_FOLDER"), CurrentFolder);
    // A rename or a move is no visit: the way back stays where it was.
    PreviousFolder = MovedPath(previous, from, to);
}

void TfrmPhotoView::CreateFolder()
{
    const QString folder = TreeFolder();
    if (folder.isEmpty())
        return;
    const auto name = platform::dialogs().inputBox(this, ViewerText(117), ViewerText(118), QString());
    if (!name || name->isEmpty())
        return;
    if (!IsPlainEntryName(*name) || !QDir(folder).mkdir(*name)) {
        ShowError(ViewerText(119));
        return;
    }
    RefreshTreeNode(folder);
}

void TfrmPhotoView::DuplicateFolder()
{
    const QString folder = TreeFolder();
    if (folder.isEmpty() || folder == QLatin1String("/"))
        return;
    const QString ownName = folderName(folder);
    const auto name = platform::dialogs().inputBox(this, ViewerText(120), ViewerText(121),
                                                   ownName + ReadSysConfig(QStringLiteral("save_prefix")));
    if (!name || name->isEmpty() || *name == ownName)
        return;
    if (!IsPlainEntryName(*name)) {
        ShowError(InvalidNameText());
        return;
    }
    const QString target = ParentFolder(folder) + *name;
    // A copy never lands in an existing folder: its files of the same names
    // would be replaced.
    const QFileInfo existing(target);
    if (existing.exists() || existing.isSymLink()) {
        ShowError(DuplicateTargetTakenText(*name));
        return;
    }
    int failed = 0;
    try {
        failed = CopyFolderFiles(
            folder, target, [](int count) { viewer_progress::Start(count, ViewerText(122)); },
            [](const QString& file) {
                viewer_progress::Step(1, ViewerText(123, file, QString()));
                QApplication::processEvents();
            });
    } catch (...) {
    }
    viewer_progress::Finish();
    // A copy that left files behind is not passed off as complete.
    if (failed > 0)
        ShowError(DuplicateIncompleteText(failed, target));

    RefreshTreeNode(ParentFolder(folder));
    const QString old = CurrentFolder;
    CurrentFolder.clear();
    try {
        PointTreeAt(target);
    } catch (...) {
        // No copy to point at: the list still shows the old folder.
        CurrentFolder = old;
    }
    if (PreviousFolder.isEmpty())
        PreviousFolder = old;
}

void TfrmPhotoView::ShellTreeView1DragDrop(const QString& targetFolder, const QStringList& dragged)
{
    const QString target = withSlash(targetFolder);
    if (!QFileInfo(target).isDir())
        return;
    // Files only: a folder dragged along is not copied.
    QStringList files;
    for (const QString& path : dragged)
        if (!QFileInfo(path).isDir())
            files << path;
    if (files.isEmpty())
        return;
    // The tree stays on the folder the list shows, so that the rows and the
    // tree's folder still name the same files after the drop.
    DropInProgress = true;
    try {
        if (AskYesNo(ViewerText(115, folderName(target), QString()))) {
            int failed = 0;
            for (const QString& source : files) {
                // Copies never overwrite; a file that cannot be copied is
                // skipped and counted.
                const QString destination = FreeCopyTarget(target + QFileInfo(source).fileName());
                if (destination.isEmpty() || !QFile::copy(source, destination))
                    ++failed;
            }
            if (failed > 0)
                ShowError(DuplicateIncompleteText(failed, target));
            else
                ShowInfo(ViewerText(1131) + QLatin1Char(' ') + target);
        }
    } catch (const AppError& e) {
        ShowError(e.text());
    } catch (const std::exception& e) {
        ShowError(QString::fromLocal8Bit(e.what()));
    }
    RefreshTreeNode(target);
    DropInProgress = false;
}
