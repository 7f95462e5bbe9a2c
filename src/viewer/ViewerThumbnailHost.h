/*
 * Adapts the viewer window to the interface its thumbnail grid calls. Most calls pass straight to
 * the window's widgets and methods, so folder, shown image and flags stay in the window and the
 * adapter keeps no copy. The rest add small rules: when the selection may move, who takes a double
 * click, and how a path becomes a tree folder.
 */
#pragma once
// The viewer window as its thumbnail grid sees it (the grid's host).
#include "core/FileHelpers.h"
#include "thumbnails/ThumbnailGrid.h"
#include "thumbnails/ThumbnailHost.h"
#include "viewer/FileListWidget.h"
#include "viewer/ImageDisplay.h"
#include "viewer/TfrmPhotoView.h"

#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

// The window as the grid sees it.
class ViewerThumbnailHost : public ThumbnailHost {
public:
    // Holds only a reference, so the window must outlive this object.
    explicit ViewerThumbnailHost(TfrmPhotoView& viewer) : v(viewer) {}

    bool Closing() const override { return v.Closing; }
    QString CurrentFolder() const override { return v.CurrentFolder; }
    int FilesPageWidth() const override { return v.tbsArquivos->width(); }
    void SetHeading(const QString& text) override { v.lbMiniaturas->setText(text); }
    void EnableViewModeButton() override { v.scroll->btnViewMode->setEnabled(true); }
    void SetCacheStatus(const QString& text) override { v.stbPanel1->setText(text); }

    // An index outside the list, such as -1, just deselects the current row.
    void SelectFileListRow(int index) override
    {
        QTreeWidget* list = v.gridFiles;
        if (QTreeWidgetItem* current = list->currentItem())
            current->setSelected(false);
        if (index < 0 || index >= list->topLevelItemCount())
            return;
        QTreeWidgetItem* row = list->topLevelItem(index);
        list->setCurrentItem(row);
        row->setSelected(true);
    }
    // Gives -1 when the list has no current row.
    int FileListCurrentRow() const override { return v.gridFiles->indexOfTopLevelItem(v.gridFiles->currentItem()); }
    void ShowFileList(bool visible) override { v.ShowFileList(visible); }
    void FillFileList() override { v.FillFileList(v.CurrentFolder); }
    void AutoThumbnails() override { v.AutoThumbnails(); }
    // Only records the tree's folder; a later FillFileList then lists it.
    void TakeTreeFolder() override { v.CurrentFolder = v.TreeFolder(); }

    bool BasketVisible() const override { return v.BasketVisible(); }
    QString ShownImage() const override { return v.CurrentImage; }
    void OpenImageFile(const QString& path, bool locate) override { v.OpenImageFile(path, locate); }
    // A file path is turned into its parent folder first. Errors stop here, so the grid carries on
    // with the tree as it is.
    void PointTreeAt(const QString& path) override
    {
        try {
            v.PointTreeAt(QFileInfo(path).isDir() ? path : ParentFolder(path));
        } catch (...) {
        }
    }
    void OpenFolder(const QString& folder) override
    {
        v.pgcPrincipal->setCurrentWidget(v.tbsPastas);
        PointTreeAt(folder);
    }
    bool PreviewVisible() const override { return !v.pnPreview->isHidden(); }
    void ShowFullScreen() override
    {
        if (v.Hooks.slideShow)
            v.Hooks.slideShow(v.TreeFolder(), v.CurrentImage);
    }
    void ShowImagePage() override { v.ShowImagePage(); }
    bool InterceptTileDblClick() override
    {
        // The flag swallows one double click and is cleared at once, so the next one is handled as
        // usual.
        if (v.SkipTileDblClick) {
            v.SkipTileDblClick = false;
            return true;
        }
        return OnMyPhotosPage() && v.Hooks.myPhotosDblClickUsed && v.Hooks.myPhotosDblClickUsed();
    }
    void TileClicked() override
    {
        if (OnMyPhotosPage() && v.Hooks.myPhotosTileClicked)
            v.Hooks.myPhotosTileClicked();
    }
    // The selection stays put while the tree has the focus, the window is hidden or the file list
    // is shown. On the image page it moves only when AdjustLayout is set.
    bool CanMoveSelection() const override
    {
        if (v.shelltreeview1->hasFocus() || !v.isVisible() || v.FileListShown())
            return false;
        return v.pgcImage->currentWidget() != v.tbsImagem || v.AdjustLayout;
    }
    bool OnMyPhotosPage() const override { return v.pgcPrincipal->currentWidget() == v.tbsMinhasFotos; }

private:
    TfrmPhotoView& v;
};

