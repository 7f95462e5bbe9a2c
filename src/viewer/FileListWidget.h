#pragma once
// The viewer's file list `gridFiles`: a report view whose rows are caption +
// sub-items (size, type, date), sorted by the data module's CompareFileItems,
// with rows that can be dragged onto the folder tree (and out to other
// programs as file addresses).
#include "core/FileSortKey.h"
#include "thumbnails/SelectionDrag.h"

#include <QTreeWidget>
#include <functional>


// The column "Modificado" (the row's last-write date).
inline constexpr int kDateColumn = 3;

// One row; the sort order is the data module's comparison of the row texts,
// except that the date column compares the file times themselves.
class FileListItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The file's last-write time (the date column's text is written from it).
    QDateTime Modified;
    // Caption followed by every sub-item.
    QStringList RowTexts() const;
    bool operator<(const QTreeWidgetItem& other) const override;
    // Makes the sort key of one column's text (see FileListWidget::SortRows).
    void PrepareSortKey(int column);

private:
    FileSortKey m_sortKey;
    int m_sortKeyColumn = -1;
};

class FileListWidget : public QTreeWidget {
    Q_OBJECT
public:
    explicit FileListWidget(QWidget* parent = nullptr);

    // Sorts the rows by the data module's sort column and direction. Each
    // row's key is made once, so a big folder sorts without parsing its texts
    // at every comparison.
    void SortRows();

    // Full paths of the dragged rows, set by the window that owns the list.
    std::function<QStringList()> draggedPaths;

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;
};
