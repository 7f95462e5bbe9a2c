#pragma once
// A date and time written and read back as text in the user's locale: the
// short date format, a blank and the long time format (without a time zone);
// the time is left out when it is exactly midnight.
#include <QDateTime>
#include <QString>

QString DateTimeText(const QDateTime& moment);
// Invalid when the text reads as neither form.
QDateTime ParseDateTimeText(const QString& text);
