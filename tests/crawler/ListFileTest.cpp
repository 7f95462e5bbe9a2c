/*
 * Checks the list of found folders at two levels: the text of one line, made from a day, a folder
 * and a date separator, and the file that holds such lines. The file is compared byte by byte, so
 * encoding and line ends count too.
 */
#include "catalog/crawler/ListFile.h"

#include "support/TestHome.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(ListFile, LineUsesTheLocalesDateSeparatorAndTheZeroDate)
{
    // Only the separator follows the locale. The order year, month, day is fixed and the year is
    // padded to four digits, so 987 gives "0987"; an invalid date is written as 1899/12/30.
    const struct {
        QLocale locale;
        QDate day;
        const char* expected;
    } cases[] = {
        {QLocale(QLocale::Portuguese, QLocale::Brazil), QDate(2005, 3, 27), "2005/03/27 -> #/fotos/Viagem/"},
        {QLocale(QLocale::Dutch, QLocale::Netherlands), QDate(2005, 3, 27), "2005-03-27 -> #/fotos/Viagem/"},
        {QLocale(QLocale::German, QLocale::Germany), QDate(987, 1, 2), "0987.01.02 -> #/fotos/Viagem/"},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), QDate(), "1899/12/30 -> #/fotos/Viagem/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(crawler::ListLine(c.day, QStringLiteral("/fotos/Viagem/"), crawler::DateSeparator(c.locale)),
                  QString::fromUtf8(c.expected));
    }
}

TEST(ListFile, WritesUtf8LinesEndedByCrLfAndReplacesTheFile)
{
    const QString path = testing_support::home() + "mypicslist.txt";
    testing_support::writeHomeFile("mypicslist.txt", "old contents that are longer than the new ones\r\n");
    ASSERT_TRUE(crawler::WriteFoundFolders(path, {QStringLiteral("2005/03/27 -> #/fotos/Ação/"),
                                                  QStringLiteral("1899/12/30 -> #/x/")}).ok);
    EXPECT_EQ(testing_support::readHomeFile("mypicslist.txt"),
              QByteArray("2005/03/27 -> #/fotos/A\xc3\xa7\xc3\xa3o/\r\n1899/12/30 -> #/x/\r\n"));
    // An empty list still leaves a file, with no bytes in it.
    ASSERT_TRUE(crawler::WriteFoundFolders(path, {}).ok);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(testing_support::readHomeFile("mypicslist.txt"), QByteArray());
    // The parent folder does not exist, and the write reports failure.
    EXPECT_FALSE(crawler::WriteFoundFolders(testing_support::home() + "semPasta/mypicslist.txt", {"x"}).ok);
}

} // namespace
