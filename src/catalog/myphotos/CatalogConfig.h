#pragma once
// The catalog wizard's side of "mypicsconfig.txt" (the crawler reads it):
// seven lines, written as the wizard's fields stand.
#include <QString>
#include <QStringList>

struct CatalogConfig {
    QString minCount;          // line 0, as typed
    QString minSizeKB;         // line 1, as typed
    QString searchFolder;      // line 2 (no control shows it), trimmed
    QStringList drives;        // line 3: the ticked drive roots
    QStringList types;         // line 4: the ticked type names
    QStringList exclusions;    // line 5: the memo's lines, untrimmed
    bool idle = false;         // line 6: "1" / "0"
};

// "; " before each item, the whole without its first character (so the line
// starts with one blank when there are items).
QString JoinItems(const QStringList& items);
// The seven lines of the file.
QStringList CatalogConfigLines(const CatalogConfig& config);
// The exclusions the wizard offers by default: the system folders, caches
// and the trash.
QStringList DefaultExclusions();
// The lines of the file; empty when it is missing or unreadable.
QStringList ReadCatalogConfigLines();
// Writes the file to the data folder; false when it could not be written.
bool WriteCatalogConfig(const CatalogConfig& config);
