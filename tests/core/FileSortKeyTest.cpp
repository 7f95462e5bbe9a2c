// Sort keys of the file list's texts: numbers, dates in the locale's short
// format, else the text. Big folders skip the date parse of names that
// cannot be dates; that must never lose a date.
#include "core/FileSortKey.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

bool ParsesAsDate(const QString& text)
{
    const QLocale locale;
    return locale.toDateTime(text, QLocale::ShortFormat).isValid()
           || locale.toDate(text, QLocale::ShortFormat).isValid();
}

TEST(FileSortKey, EveryTextTheLocaleReadsAsADateKeysAsADate)
{
    const QLocale before;
    for (const char* name : {"C", "pt_BR", "en_US", "de_DE", "ja_JP"}) {
        SCOPED_TRACE(name);
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        const QLocale locale;
        const QDateTime when(QDate(2026, 12, 15), QTime(10, 30));
        const QString texts[] = {
            locale.toString(when, QLocale::ShortFormat),
            locale.toString(when.date(), QLocale::ShortFormat),
            QStringLiteral("15/12/2026"),
            QStringLiteral("foto_00001.jpg"),
            QStringLiteral("IMG_20261215_103000.jpg"),
            QStringLiteral("praia"),
            QStringLiteral("1.234 KB"),
        };
        for (const QString& text : texts) {
            SCOPED_TRACE(text.toStdString());
            EXPECT_EQ(MakeFileSortKey(text).isDate, ParsesAsDate(text));
        }
        EXPECT_TRUE(MakeFileSortKey(texts[0]).isDate);
        EXPECT_FALSE(MakeFileSortKey(QStringLiteral("foto_00001.jpg")).isDate);
    }
    QLocale::setDefault(before);
}

} // namespace
