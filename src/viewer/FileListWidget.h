#pragma once
// The viewer's file list `gridFiles`: a report view whose rows are caption +
// sub-items (size, type, date), sorted by the data module's CompareFileItems,
// with rows that can be dragged onto the folder tree (and out to other
// programs as file addresses).
#include <QTreeWidget>
#include <functional>

// The format of a drag that started in the viewer's own file list or tiles;
// the folder tree copies the selection it names.
inline constexpr const char* kViewerDragFormat = "application/x-pictrova-selection";

// One row; the sort order is the data module's comparison of the row texts.
class FileListItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Caption followed by every sub-item.
    QStringList RowTexts() const;
    bool operator<(const QTreeWidgetItem& other) const override;
};

class FileListWidget : public QTreeWidget {
    Q_OBJECT
public:
    explicit FileListWidget(QWidget* parent = nullptr);

    // Full paths of the dragged rows, set by the window that owns the list.
    std::function<QStringList()> draggedPaths;

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;
};
