// The viewer's file list: filling, sorting, the current row, and the file
// commands (open, delete, rename).
#include "core/Conversions.h"
#include "core/FileHelpers.h"
#include "core/Messages.h"
#include "core/TdtmPrincipal.h"
#include "platform/Dialogs.h"
#include "viewer/AddressBox.h"
#include "viewer/FileListWidget.h"
#include "viewer/FileListing.h"
#include "viewer/TfrmPhotoView.h"
#include "viewer/TrashFolder.h"
#include "viewer/ViewerProgress.h"
#include "viewer/ViewerTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>

namespace {
// Item data kept in column 0 beside the visible text. RowIsFolder reads the first one back, so it
// need not ask the disk.
constexpr int kFolderRole = Qt::UserRole;
constexpr int kIconRole = Qt::UserRole + 1;
}

// Refills the list from a folder; a blank name means CurrentFolder, and the tree is then moved
// there first. If that move throws, the old rows stay, as nothing has been cleared yet. If reading
// the folder throws later, the list is left empty.
void TfrmPhotoView::FillFileList(QString folder)
{
    QString base = folder;
    try {
        if (base.trimmed().isEmpty()) {
            base = CurrentFolder;
            PointTreeAt(base);
        }
    } catch (...) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    gridFiles->setUpdatesEnabled(false);
    gridFiles->clear();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    ++m_fileListFills;
    m_listedFolder = base;
    try {
        // Rows are made apart and added at once: one insertion for the view
        // to take in, however big the folder.
        const QList<FileListEntry> entries = ListFolder(base);
        QList<QTreeWidgetItem*> rows;
        rows.reserve(entries.size());
        for (const FileListEntry& entry : entries) {
            auto* row = new FileListItem;
            rows.append(row);
            row->setText(0, entry.name);
            row->setText(1, entry.sizeText);
            row->setText(2, entry.typeText);
            row->setText(kDateColumn, entry.dateText);
            row->Modified = entry.modified;
            row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            row->setData(0, kFolderRole, entry.isFolder);
            row->setData(0, kIconRole, entry.iconIndex);
            // Index 0 and indexes beyond the icon list leave the row without an icon.
            if (entry.iconIndex > 0 && entry.iconIndex < m_extensionIcons.size())
                row->setIcon(0, m_extensionIcons.at(entry.iconIndex));
        }
        gridFiles->addTopLevelItems(rows);
        SortList();
    } catch (...) {
    }
    // Reached after a failure as well, since the block above swallows exceptions; otherwise the
    // wait cursor would stay and the list would no longer repaint.
    QApplication::restoreOverrideCursor();
    gridFiles->setUpdatesEnabled(true);
    PointAddressBoxAt(*ShellCombo, TreeFolder());
}

void TfrmPhotoView::SortList()
{
    if (Closing)
        return;
    gridFiles->SortRows();
}

void TfrmPhotoView::SortByColumn(int index)
{
    TdtmPrincipal* dm = dtmPrincipal();
    if (!dm)
        return;
    dm->SetSortColumn(index);
    // The direction flips on each call, also when a different column is chosen, and must be set
    // before SortList so that the new order is applied.
    dm->SetSortDescending(!dm->SortDescending);
    SortList();
}

QTreeWidgetItem* TfrmPhotoView::CurrentRow() const
{
    return gridFiles->currentItem();
}

QString TfrmPhotoView::RowPath(const QTreeWidgetItem* row) const
{
    // Plain joining, so CurrentFolder must end in a slash and must be the folder the rows came
    // from: "/fotos/" and "a.jpg" give "/fotos/a.jpg".
    return row ? CurrentFolder + row->text(0) : QString();
}

int TfrmPhotoView::ListRowOf(const QString& path) const
{
    if (path.isEmpty())
        return -1;
    // Both sides are cleaned so that spelling differences do not matter: "/fotos//a.jpg" finds the
    // row for "/fotos/a.jpg".
    const QString wanted = QDir::cleanPath(path);
    for (int i = 0; i < gridFiles->topLevelItemCount(); ++i)
        if (QDir::cleanPath(RowPath(gridFiles->topLevelItem(i))) == wanted)
            return i;
    return -1;
}

bool TfrmPhotoView::RowIsFolder(const QTreeWidgetItem* row) const
{
    return row && row->data(0, kFolderRole).toBool();
}

QStringList TfrmPhotoView::SelectedPaths() const
{
    QStringList paths;
    // The rows are used when the list is shown or the tiles have no selection to offer. They come
    // in display order and may include folders.
    if (FileListShown() || !TileSelectionAvailable()) {
        for (int i = 0; i < gridFiles->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = gridFiles->topLevelItem(i);
            if (row->isSelected())
                paths << RowPath(row);
        }
    } else {
        paths = SelectedTilePaths();
    }
    return paths;
}

QString TfrmPhotoView::SelectedFiles() const
{
    QString text;
    for (const QString& path : SelectedPaths())
        text += path + QStringLiteral("\r\n");
    return text;
}

void TfrmPhotoView::ShowListFile()
{
    // While the basket is visible, moving through the list does not open images.
    if (BasketVisible())
        return;
    QTreeWidgetItem* row = CurrentRow();
    // A folder row has no picture to show.
    if (!row || RowIsFolder(row))
        return;
    OpenImageFile(RowPath(row), false);
    gridFiles->setFocus();
}

void TfrmPhotoView::OpenListEntry()
{
    QTreeWidgetItem* row = CurrentRow();
    if (!row)
        return;
    const QString path = TreeFolder() + row->text(0);
    if (QFileInfo(path).isDir()) {
        try {
            PointTreeAt(path);
        } catch (...) {
            return;
        }
        // Changed only after the tree has moved, so a failure there keeps the old folder. It must
        // precede FillFileList, because RowPath builds paths from it, and it needs the closing
        // slash.
        CurrentFolder = path + QLatin1Char('/');
        AutoThumbnails();
        FillFileList(CurrentFolder);
        return;
    }
    OpenImageFile(path, false);
    const TdtmPrincipal* dm = dtmPrincipal();
    // Full screen is on for any value but "0", an empty one included. Without a slide show hook
    // the image page is used instead.
    const bool fullScreen = dm && dm->SettingsCache.show_full_screen != QLatin1String("0");
    if (fullScreen && Hooks.slideShow)
        Hooks.slideShow(TreeFolder(), path);
    else
        ShowImagePage();
}

// Selects the first row whose name matches exactly, case included; without a match the present
// selection stays.
void TfrmPhotoView::SelectRowByName(const QString& name)
{
    for (int i = 0; i < gridFiles->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = gridFiles->topLevelItem(i);
        if (row->text(0) == name) {
            gridFiles->clearSelection();
            gridFiles->setCurrentItem(row);
            row->setSelected(true);
            ScrollRowTo(row);
            return;
        }
    }
}

void TfrmPhotoView::ScrollRowTo(QTreeWidgetItem* row)
{
    // The row 20 px below the top of the list.
    gridFiles->scrollToItem(row, QAbstractItemView::PositionAtTop);
    QScrollBar* bar = gridFiles->verticalScrollBar();
    // The scroll bar limits the value to its range, so a row at the very start simply stays at the
    // top.
    bar->setValue(bar->value() - 20);
}

void TfrmPhotoView::DeleteFiles()
{
    const QStringList files = SelectedPaths();
    if (files.isEmpty())
        return;
    if (!AskYesNo(ViewerText(116, SelectedFiles().left(255), QString())))
        return;
    // Kept as a number because FillFileList destroys the row objects; it is -1 when there is no
    // current row.
    const int rowIndex = gridFiles->indexOfTopLevelItem(CurrentRow());
    // To the trash, as folders go; what the trash cannot take is deleted for
    // good only after a second question.
    QStringList notTrashed;
    viewer_progress::Start(int(files.size()), ViewerText(135));
    for (const QString& file : files) {
        const QString path = file.trimmed();
        // A path that has disappeared in the meantime is not offered for permanent deletion.
        if (!MoveToTrash(path) && QFileInfo::exists(path))
            notTrashed << path;
        viewer_progress::Step(1, ViewerText(136, path, QString()));
        QApplication::processEvents();
    }
    viewer_progress::Finish();
    if (!notTrashed.isEmpty() && AskYesNo(DeleteFilesForGoodQuestion(notTrashed.join(QLatin1Char('\n')).left(255)))) {
        // QFile::remove does not delete folders, so a folder the trash refused ends up in this
        // list and is reported.
        QStringList failed;
        for (const QString& path : std::as_const(notTrashed))
            if (!QFile::remove(path))
                failed << path;
        if (!failed.isEmpty())
            ShowError(DeleteFilesFailedText(failed.join(QLatin1Char('\n')).left(255)));
    }
    FillFileList(CurrentFolder);
    // After the refill the same index holds the entry that followed the deleted one: with row 3
    // gone, the former row 4 is now row 3. If the last row was deleted, the index equals the count
    // and nothing is selected.
    if (rowIndex < 0 || rowIndex >= gridFiles->topLevelItemCount())
        return;
    QTreeWidgetItem* row = gridFiles->topLevelItem(rowIndex);
    gridFiles->setCurrentItem(row);
    row->setSelected(true);
    ScrollRowTo(row);
    ShowListFile();
}

void TfrmPhotoView::RenameFile()
{
    // With the tiles shown, the selected tile's file.
    if (!FileListShown() && TileSelectionAvailable()) {
        RenameSelectedTile();
        return;
    }
    QTreeWidgetItem* row = CurrentRow();
    if (!row) {
        ShowError(ViewerText(142));
        return;
    }
    // Only the row's text changes; the list is neither read again nor sorted.
    if (const auto target = AskAndRenameFile(RowPath(row)))
        row->setText(0, QFileInfo(*target).fileName());
}

std::optional<QString> TfrmPhotoView::AskAndRenameFile(const QString& path)
{
    if (QFileInfo(path).isDir()) {
        ShowError(ViewerText(141));
        return std::nullopt;
    }
    const QString oldName = QFileInfo(path).fileName();
    const auto name = platform::dialogs().inputBox(this, ViewerText(138), ViewerText(139), oldName);
    if (!name || *name == oldName)
        return std::nullopt;
    // The checks below run left to right and stop at the first failure, so the file is renamed
    // only when the name is plain and the target is free.
    const QString target = ParentFolder(path) + *name;
    // The new name stays in the file's folder and never replaces a file.
    if (!IsPlainEntryName(*name) || QFileInfo::exists(target) || !QFile::rename(path, target)) {
        ShowError(ViewerText(140));
        return std::nullopt;
    }
    // The open image must follow its file, or CurrentImage and the image settings would keep a
    // name that no longer exists.
    if (CurrentImage == path) {
        CurrentImage = target;
        ImageConfig().SetFileName(target);
    }
    return target;
}
