#include "viewer/FileListWidget.h"

#include "core/TdtmPrincipal.h"

#include <QMimeData>
#include <QUrl>

QStringList FileListItem::RowTexts() const
{
    QStringList texts;
    for (int c = 0; c < columnCount(); ++c)
        texts << text(c);
    return texts;
}

bool FileListItem::operator<(const QTreeWidgetItem& other) const
{
    const TdtmPrincipal* dm = dtmPrincipal();
    const auto* row = dynamic_cast<const FileListItem*>(&other);
    if (!dm || !row)
        return QTreeWidgetItem::operator<(other);
    // SortRows makes both keys just before it sorts.
    if (m_sortKeyColumn == dm->SortColumn && row->m_sortKeyColumn == dm->SortColumn)
        return dm->CompareFileKeys(m_sortKey, row->m_sortKey) < 0;
    return dm->CompareFileItems(RowTexts(), row->RowTexts()) < 0;
}

void FileListItem::PrepareSortKey(int column)
{
    m_sortKeyColumn = column;
    // The date text is day first whatever the locale, which reads it with
    // its own order (or not at all): the time itself is the key, and the
    // text is not parsed at all.
    if (column == kDateColumn && Modified.isValid()) {
        m_sortKey = FileSortKey{};
        m_sortKey.isDate = true;
        m_sortKey.date = Modified;
        m_sortKey.lowered = text(column).toLower();
        return;
    }
    m_sortKey = MakeFileSortKey(text(column));
}

FileListWidget::FileListWidget(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setAllColumnsShowFocus(true);
}

void FileListWidget::SortRows()
{
    if (const TdtmPrincipal* dm = dtmPrincipal())
        for (int i = 0; i < topLevelItemCount(); ++i)
            if (auto* row = dynamic_cast<FileListItem*>(topLevelItem(i)))
                row->PrepareSortKey(dm->SortColumn);
    // The comparison itself honours the direction.
    sortItems(0, Qt::AscendingOrder);
}

QStringList FileListWidget::mimeTypes() const
{
    return {QLatin1String(kViewerDragFormat), QStringLiteral("text/uri-list")};
}

QMimeData* FileListWidget::mimeData(const QList<QTreeWidgetItem*>&) const
{
    auto* data = new QMimeData;
    const QStringList paths = draggedPaths ? draggedPaths() : QStringList();
    data->setData(QLatin1String(kViewerDragFormat), paths.join(QLatin1Char('\n')).toUtf8());
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    data->setUrls(urls);
    return data;
}
