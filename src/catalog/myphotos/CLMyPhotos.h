#pragma once
// The My Photos service of the main program (owned by the facade): the
// filter in force, the folders visited during the run, and the reading and
// rewriting of the crawler's list file "mypicslist.txt".
#include "catalog/myphotos/MyPhotosList.h"

#include <QString>
#include <QStringList>

class CLMyPhotos {
public:
    // Folders the folder history took in during the run, in that order.
    QStringList VisitedFolders;
    const QString Separator = kListSeparator;
    // The filter in force (start "#1" end "#2" text); empty for none.
    QString CurrentFilter;
    // Cleared when the "Minhas Fotos" page is entered, set by a click on a
    // tile; while clear, a double click on a tile only sets it.
    bool Touched = false;

    // The lines of the list file; empty when it is missing or unreadable.
    QStringList ReadList() const;
    QString DescribeFilter(const QString& filter) const { return ::DescribeFilter(filter); }
    std::optional<QDate> ListDate(const QString& line) const { return ::ListDate(line); }

    // Appends a line for each visited folder whose exact line the list file
    // does not hold yet (the folder's own date, the separator, the folder).
    // The newest file is read just before and replaced as a whole in one
    // step, so a crawler writing it meanwhile loses at most the lines it
    // wrote between the two; every line already there is kept as it stands.
    // Nothing is written when the file cannot be read or nothing is new.
    // False when the write failed.
    bool AppendVisitedFolders();
};
