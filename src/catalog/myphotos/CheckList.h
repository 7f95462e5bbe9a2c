#pragma once
// A list of tick boxes (drives, image types) kept in a QListWidget.
#include <QStringList>

class QListWidget;

// Appends one unticked box per text.
void AddCheckItems(QListWidget* list, const QStringList& texts);
// Ticks every box, or those whose trimmed text occurs in line.
void TickAll(QListWidget* list);
void TickOccurring(QListWidget* list, const QString& line);
// The texts of every box, and of the ticked ones, in list order.
QStringList ItemTexts(const QListWidget* list);
QStringList TickedTexts(const QListWidget* list);
// The drive roots of DriveList(), "/" first.
QStringList DriveRoots();
