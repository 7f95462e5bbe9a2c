// The rules of the My Photos list: which folders a filter lets through, in
// what order the page shows them, how a filter is described, and how the
// visited folders are added to the crawler's list file.
#include "catalog/myphotos/CLMyPhotos.h"
#include "catalog/myphotos/MyPhotosList.h"
#include "catalog/myphotos/MyPicsFilterFile.h"
#include "MyPhotosTestSupport.h"
#include "support/TestHome.h"

#include <QDir>
#include <QLocale>
#include <gtest/gtest.h>

using testing_support::home;
using testing_support::readHomeFile;
using testing_support::writeHomeFile;
using myphotos_test::SetFolderDate;

namespace {

class MyPhotosList : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

bool existing(const QString& path)
{
    return QFileInfo(path).isDir();
}

} // namespace

TEST_F(MyPhotosList, NewestExistingFoldersFirstOnTheTickedDrivesOnly)
{
    const QString c = home() + "C/", d = home() + "D/";
    QDir().mkpath(c + "Fotos");
    QDir().mkpath(d + "Velhas");
    const QStringList lines = {"2004/01/02 -> #" + d + "Velhas/", "2005/03/27 -> #" + c + "Fotos/",
                               "2006/01/01 -> #" + c + "Apagada/", "linha estranha"};
    const QStringList candidates = FolderCandidates(lines, QString(), existing);
    EXPECT_EQ(candidates, QStringList({c + "Fotos/", d + "Velhas/", c + "Apagada/"}));

    const QStringList drives = {"/", c, d};
    QStringList shown;
    for (const QString& folder : candidates)
        if (ShownOnDrives(folder, drives, {c, d}, existing))
            shown << folder;
    EXPECT_EQ(shown, QStringList({c + "Fotos/", d + "Velhas/"}));
    EXPECT_FALSE(ShownOnDrives(d + "Velhas/", drives, {c}, existing));
    // The longest drive root decides: a folder on D is not on "/" here.
    EXPECT_FALSE(ShownOnDrives(d + "Velhas/", drives, {"/"}, existing));
}

TEST_F(MyPhotosList, FiltersByDateRangeTextOrBoth)
{
    const QString in2005 = "2005/06/10 -> #/fotos/Viagem Praia/";
    const QString in2004 = "2004/12/31 -> #/fotos/VIAGEM antiga/";
    const QString other2005 = "2005/01/01 -> #/fotos/Natal/";
    const QString noDate = "xx05/01/01 -> #/fotos/viagem/";
    const struct {
        const char* filter;
        bool in2005, in2004, other2005, noDate;
    } cases[] = {
        {"01/01/2005#131/12/2005#2", true, false, true, false},
        {"#1#2viagem", true, true, false, false},
        {"#1#2  ViAgEm ", true, true, false, false},
        {"01/01/2005#131/12/2005#2viagem", true, false, false, false},
        // Neither dates nor text: every line, as without a filter.
        {"#1#2", true, true, true, true},
        {"#1#2   ", true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(PassesFilter(in2005, c.filter), c.in2005);
        EXPECT_EQ(PassesFilter(in2004, c.filter), c.in2004);
        EXPECT_EQ(PassesFilter(other2005, c.filter), c.other2005);
        EXPECT_EQ(PassesFilter(noDate, c.filter), c.noDate);
    }
    // An unreadable end date counts as the zero date: nothing is after the start.
    EXPECT_FALSE(PassesFilter(in2005, "01/01/2005#1nunca#2"));
}

TEST_F(MyPhotosList, ListDateReadsFixedPositionsWhateverTheSeparators)
{
    EXPECT_EQ(ListDate("2005-03-27 -> #/a/"), QDate(2005, 3, 27));
    EXPECT_EQ(ListDate("1899/12/30 -> #/a/"), QDate(1899, 12, 30));
    for (const char* bad : {"", "2005/13/01", "2005/02/30", "20a5/01/01", "205/01/01x", "2005/1/01"})
        EXPECT_FALSE(ListDate(bad).has_value()) << bad;
}

TEST_F(MyPhotosList, DescriptionPutsBothSentencesSideBySide)
{
    EXPECT_EQ(DescribeFilter("01/01/2005#131/12/2005#2viagem"),
              "Pastas criadas entre 01/01/2005 e 31/12/2005.Contendo o texto \"viagem\".");
    EXPECT_EQ(DescribeFilter("#1#2 praia "), "Contendo o texto \" praia \".");
    EXPECT_EQ(DescribeFilter("#1#2"), "");
}

TEST_F(MyPhotosList, VisitedFoldersAreAppendedOnceAndStrangeLinesKept)
{
    const QString visited = home() + "visitada/";
    QDir().mkpath(visited);
    SetFolderDate(visited, QDate(2007, 5, 4));
    CLMyPhotos myPhotos;
    myPhotos.VisitedFolders = {visited, visited};

    // No list file yet: nothing is written.
    EXPECT_TRUE(myPhotos.AppendVisitedFolders());
    EXPECT_FALSE(QFileInfo::exists(home() + "mypicslist.txt"));

    // The file read is the one on disk at the call, kept line by line.
    writeHomeFile("mypicslist.txt", "2005/03/27 -> #/fotos/\r\nnão é uma linha da lista\n\r\n2001/01/01 -> #/x/\r\n");
    EXPECT_TRUE(myPhotos.AppendVisitedFolders());
    const QByteArray expected = "2005/03/27 -> #/fotos/\r\nnão é uma linha da lista\r\n\r\n2001/01/01 -> #/x/\r\n"
                                "2007/05/04 -> #" + visited.toUtf8() + "\r\n";
    EXPECT_EQ(readHomeFile("mypicslist.txt"), expected);
    EXPECT_TRUE(myPhotos.AppendVisitedFolders());
    EXPECT_EQ(readHomeFile("mypicslist.txt"), expected);
}

TEST_F(MyPhotosList, SavedFiltersSkipBlankLines)
{
    EXPECT_EQ(ParseFilterList("#1#2praia\r\n\r\n  \n01/01/2005#131/12/2005#2"),
              QStringList({"#1#2praia", "01/01/2005#131/12/2005#2"}));
    EXPECT_TRUE(ReadFilterList(home() + "falta.txt").isEmpty());
    // A stray byte-order mark is no filter and no part of one, so the list
    // reads back the same once saved (a mark at the file's start is dropped).
    const QString path = home() + "filtros.txt";
    testing_support::writeHomeFile("filtros.txt", "\n\n\xEF\xBB\xBF\n\xEF\xBB\xBF#1#2praia\n");
    const QStringList filters = ReadFilterList(path);
    EXPECT_EQ(filters, QStringList({"#1#2praia"}));
    ASSERT_TRUE(WriteFilterList(path, filters).ok);
    EXPECT_EQ(ReadFilterList(path), filters);
}
