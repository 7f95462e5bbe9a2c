#pragma once
// The items of the history list view: caption = folder name, sub-item 0 =
// last access as text, sub-item 1 = folder path without trailing "/", and
// the index of the item's icon in the page's image list. A sub-item that a
// damaged line did not give is missing (not just empty).
#include <QString>

class QListWidget;
class QListWidgetItem;

namespace HistoryItems {

QListWidgetItem* Append(QListWidget& list, int iconIndex, const QString& caption);
QString SubItem(const QListWidgetItem* item, int index);
bool HasSubItem(const QListWidgetItem* item, int index);
void SetSubItem(QListWidgetItem* item, int index, const QString& text);
int IconIndex(const QListWidgetItem* item);

} // namespace HistoryItems
