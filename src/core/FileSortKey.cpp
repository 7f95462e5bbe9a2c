#include "core/FileSortKey.h"

#include <QLocale>

namespace {

bool asNumber(QString text, double* value)
{
    const qsizetype unit = text.indexOf(QLatin1String("KB"));
    if (unit >= 0)
        text.truncate(unit);
    text.remove(QLatin1Char('.'));
    bool ok = false;
    *value = QLocale().toDouble(text.trimmed(), &ok);
    return ok;
}

// Every short date format has at least two numeric fields (day and year):
// a text with fewer runs of digits is no date, and the costly parse of each
// file name of a big folder is skipped.
bool mayBeDate(const QString& text)
{
    int runs = 0;
    bool inRun = false;
    for (const QChar c : text) {
        const bool digit = c.isDigit();
        if (digit && !inRun && ++runs >= 2)
            return true;
        inRun = digit;
    }
    return false;
}

bool asDateTime(const QString& text, QDateTime* value)
{
    if (!mayBeDate(text)) {
        *value = QDateTime();
        return false;
    }
    const QLocale locale;
    *value = locale.toDateTime(text, QLocale::ShortFormat);
    if (!value->isValid())
        *value = locale.toDate(text, QLocale::ShortFormat).startOfDay();
    return value->isValid();
}

} // namespace

FileSortKey MakeFileSortKey(const QString& text)
{
    FileSortKey key;
    key.isNumber = asNumber(text, &key.number);
    key.isDate = asDateTime(text, &key.date);
    key.lowered = text.toLower();
    return key;
}

int CompareFileSortKeys(const FileSortKey& a, const FileSortKey& b)
{
    if (a.isNumber && b.isNumber)
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    if (a.isDate && b.isDate)
        return a.date < b.date ? -1 : (a.date > b.date ? 1 : 0);
    return QString::localeAwareCompare(a.lowered, b.lowered);
}
