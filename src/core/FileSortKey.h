#pragma once
// How one column text of the file list sorts: as a number when it reads as
// one (cut before "KB", every "." removed), else as a date in the user's
// locale, else as text ignoring case. A key is made once per row when a list
// is sorted, so that comparing two rows parses nothing.
#include <QDateTime>
#include <QString>

struct FileSortKey {
    bool isNumber = false;
    double number = 0;
    bool isDate = false;
    QDateTime date;
    QString lowered;
};

FileSortKey MakeFileSortKey(const QString& text);

// Negative, 0 or positive: as numbers when both are numbers, else as dates
// when both are dates, else as text in the user's locale.
int CompareFileSortKeys(const FileSortKey& a, const FileSortKey& b);
