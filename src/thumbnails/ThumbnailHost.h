#pragma once
// What the thumbnail grid needs from the window that embeds it (the viewer).
// Every operation has a harmless default, so a host implements what it has.
#include <QString>

class ThumbnailHost {
public:
    virtual ~ThumbnailHost() = default;

    // The window is closing: building and laying out are skipped.
    virtual bool Closing() const { return false; }
    // The viewer's CurrentFolder, with its trailing "/".
    virtual QString CurrentFolder() const { return QString(); }
    // Width of the "Arquivos" page: building wraps rows against it.
    virtual int FilesPageWidth() const { return 0; }
    // The heading above the tiles (lbMiniaturas).
    virtual void SetHeading(const QString& text) {}
    virtual void EnableViewModeButton() {}
    // Status-bar panel 1 (background cache generation).
    virtual void SetCacheStatus(const QString& text) {}

    // The hidden file list: unselect the current row, select and focus row
    // index and make it current (failures ignored).
    virtual void SelectFileListRow(int index) {}
    virtual int FileListCurrentRow() const { return -1; }
    // Shows the file list (and enables the previous and next buttons) or
    // hides it.
    virtual void ShowFileList(bool visible) {}
    // Refills the file list for the current folder.
    virtual void FillFileList() {}
    virtual void SetImageChanged(bool changed) {}
    // The viewer's AutoThumbnails.
    virtual void AutoThumbnails() {}
    // CurrentFolder <- the folder tree's folder.
    virtual void TakeTreeFolder() {}

    virtual bool BasketVisible() const { return false; }
    // The full path of the image the viewer shows (empty when none).
    virtual QString ShownImage() const { return QString(); }
    virtual void OpenImageFile(const QString& path, bool locate) {}
    virtual void PointTreeAt(const QString& path) {}
    // A folder tile's double click: the left pane's folder page, the folder
    // selected in the tree (its contents then load).
    virtual void OpenFolder(const QString& folder) {}
    virtual bool PreviewVisible() const { return false; }
    virtual void ShowFullScreen() {}
    // Switches the image page control to the image page.
    virtual void ShowImagePage() {}
    // The viewer's one-shot double-click rules (the adjustment layout just
    // entered; the first double click on the My Photos page): true when this
    // double click is used up by them.
    virtual bool InterceptTileDblClick() { return false; }
    // A tile was clicked (the My Photos list wants to know).
    virtual void TileClicked() {}
    // False while arrow keys must not move the selection (tree focused,
    // viewer hidden, file list visible or image page active outside the
    // adjustment layout).
    virtual bool CanMoveSelection() const { return true; }
    virtual bool OnMyPhotosPage() const { return false; }
};
