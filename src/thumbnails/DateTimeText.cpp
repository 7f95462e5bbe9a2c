/*
 * Converts moments to locale text and back. Both directions build on longTimeFormat, so what one
 * writes the other can read while the locale stays the same.
 */
#include "thumbnails/DateTimeText.h"

#include <QLocale>

namespace {
QString longTimeFormat()
{
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}
} // namespace

QString DateTimeText(const QDateTime& moment)
{
    const QLocale locale;
    const QString date = locale.toString(moment.date(), QLocale::ShortFormat);
    const QTime time = moment.time();
    // Milliseconds are not looked at: half a second past midnight still gives the date alone.
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return date;
    return date + QLatin1Char(' ') + locale.toString(time, longTimeFormat());
}

QDateTime ParseDateTimeText(const QString& text)
{
    const QLocale locale;
    const QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    QDateTime moment = locale.toDateTime(text.trimmed(), dateFormat + QLatin1Char(' ') + longTimeFormat());
    // Date-only text becomes the start of that day; an unreadable date stays invalid.
    if (!moment.isValid())
        moment = locale.toDate(text.trimmed(), dateFormat).startOfDay();
    return moment;
}
