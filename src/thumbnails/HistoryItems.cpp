/*
 * Keeps the sub-item texts and icon index in each list item's own data roles.
 */
#include "thumbnails/HistoryItems.h"

#include <QListWidget>

namespace {
constexpr int kSubItemRole = Qt::UserRole;      // + index
// Sub-item indexes must stay below 10, as index 10 would land on this role.
constexpr int kIconIndexRole = Qt::UserRole + 10;
} // namespace

namespace HistoryItems {

QListWidgetItem* Append(QListWidget& list, int iconIndex, const QString& caption)
{
    // Passing the list as parent appends the item and gives the list ownership.
    auto* item = new QListWidgetItem(caption, &list);
    item->setData(kIconIndexRole, iconIndex);
    return item;
}

QString SubItem(const QListWidgetItem* item, int index)
{
    return item->data(kSubItemRole + index).toString();
}

bool HasSubItem(const QListWidgetItem* item, int index)
{
    // A role never set yields an invalid variant; a stored empty string is valid.
    return item->data(kSubItemRole + index).isValid();
}

void SetSubItem(QListWidgetItem* item, int index, const QString& text)
{
    item->setData(kSubItemRole + index, text);
}

int IconIndex(const QListWidgetItem* item)
{
    return item->data(kIconIndexRole).toInt();
}

} // namespace HistoryItems
