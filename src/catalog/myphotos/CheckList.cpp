/*
 * Fills a list widget with tick boxes, ticks them from a stored line and reads their texts back.
 * The ticks live in the widget's items alone, so the readers see what the user last set.
 */
#include "catalog/myphotos/CheckList.h"

#include "core/FileHelpers.h"

#include <QListWidget>

void AddCheckItems(QListWidget* list, const QStringList& texts)
{
    for (const QString& text : texts) {
        // Passing the list to the constructor appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(text, list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TickAll(QListWidget* list)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(Qt::Checked);
}

void TickOccurring(QListWidget* list, const QString& line)
{
    for (int i = 0; i < list->count(); ++i) {
        const QString text = list->item(i)->text().trimmed();
        // Every string contains the empty one, so without the first test a blank item would always
        // be ticked.
        if (!text.isEmpty() && line.contains(text))
            list->item(i)->setCheckState(Qt::Checked);
    }
}

QStringList ItemTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QStringList TickedTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            texts << list->item(i)->text();
    return texts;
}

QStringList DriveRoots()
{
    return DriveList().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}
