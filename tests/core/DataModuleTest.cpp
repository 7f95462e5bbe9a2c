/*
 * Checks that the data module can be reached through dtmPrincipal() only while it exists, and how
 * it compares two rows of the file list. The result depends on state set beforehand: the sort
 * column, the direction and the FileListClosing flag.
 */
#include "core/CLFacade.h"
#include "core/CLLang.h"
#include "core/TdtmPrincipal.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(TdtmPrincipal, CreatesTheFacadeAndIsReachable)
{
    EXPECT_EQ(dtmPrincipal(), nullptr);
    {
        TdtmPrincipal dm;
        EXPECT_EQ(dtmPrincipal(), &dm);
        EXPECT_EQ(dm.LanguageCode, QStringLiteral("pt_br"));
        EXPECT_NE(dm.Facade().Find<CLLang>(), nullptr);
        dm.RequestStop();
        EXPECT_TRUE(dm.StopRequested);
    }
    EXPECT_EQ(dtmPrincipal(), nullptr);
}

TEST(TdtmPrincipal, CompareFileItemsByNumberDateOrText)
{
    // The cases need this locale: "1.024" reads as 1024, above 980, and 05/03/2024 is 5 March,
    // after 20 January, though as text both would sort the other way.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TdtmPrincipal dm;
    struct Case {
        int column;
        QStringList a, b;
        int sign;  // expected sign ascending
    };
    const Case cases[] = {
        {1, {"x", "1.024 KB"}, {"y", "980 KB"}, 1},          // numbers, not text
        {2, {"x", "", "05/03/2024"}, {"y", "", "20/01/2024"}, 1},  // dates in the locale
        {0, {"b.jpg"}, {"A.jpg"}, 1},                         // text ignoring case
        {0, {"10"}, {"9"}, 1},                                // names that read as numbers
        {0, {"foto"}, {"FOTO"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.join('|').toStdString());
        dm.SetSortColumn(c.column);
        dm.SetSortDescending(false);
        const int up = dm.CompareFileItems(c.a, c.b);
        // Only the sign counts, so the comparison may return any positive or negative number.
        EXPECT_EQ((up > 0) - (up < 0), c.sign);
        dm.SetSortDescending(true);
        const int down = dm.CompareFileItems(c.a, c.b);
        EXPECT_EQ((down > 0) - (down < 0), -c.sign);
    }
    // While the list is closing, even different rows compare as equal.
    dm.FileListClosing = true;
    EXPECT_EQ(dm.CompareFileItems({"a"}, {"b"}), 0);
}
