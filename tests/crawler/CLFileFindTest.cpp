/*
 * Builds small folder trees on disk, walks them with the crawler's CLFileFind and compares the
 * files reported with those expected. The function given to SetOnFile runs during Find, once for a
 * file found, and the Current methods called inside it describe that file. Settings such as
 * Exclusions, HomeRoot, MaxOpenFolders and Done are put on the walker before Find. A walker does
 * not enter a folder twice, so cases that need a full walk take a new one.
 */
#include "catalog/crawler/CLFileFind.h"

#include "CrawlerTree.h"
#include "support/TestHome.h"

#include <QFile>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using crawler::CLFileFind;
using namespace crawler_test;

namespace {

// Has no slash at the end; the tests add "/" and a name. It stays in bytes because some names
// below are not valid UTF-8.
QByteArray Root()
{
    return QFile::encodeName(testing_support::home()) + "arvore";
}

// Walks root and returns each file found (path below root, "/" separated)
// with the size the walker reports.
std::map<QString, qint64> WalkAll(CLFileFind& finder, const QByteArray& root)
{
    std::map<QString, qint64> found;
    const QString prefix = QFile::decodeName(root) + '/';
    // The callback refers to locals of this function, so after the return the finder needs a new
    // callback before another Find.
    finder.SetOnFile([&] {
        const QString path = finder.CurrentPath();
        EXPECT_TRUE(path.startsWith(prefix)) << path.toStdString();
        // The name comes as bytes with a length, so both are passed on instead of counting on a
        // closing null.
        EXPECT_EQ(path, finder.CurrentFolder() + QFile::decodeName(QByteArray(finder.CurrentName().data(), qsizetype(finder.CurrentName().size()))));
        // Checked before the insertion, as the map would otherwise hide a second report of the
        // same file.
        EXPECT_FALSE(found.count(path.mid(prefix.size()))) << "twice: " << path.toStdString();
        found[path.mid(prefix.size())] = finder.CurrentSize();
    });
    finder.Find(QFile::decodeName(root));
    return found;
}

TEST(CLFileFind, SkipsDotNamesLinksToFoldersAndSpecialFilesAtAnyDepth)
{
    const QByteArray root = Root();
    const QByteArray outside = QFile::encodeName(testing_support::home()) + "fora";
    // The size 777 is used nowhere else in the tree, so it shows that a linked file is reported
    // with the size of its target.
    MakeFile(outside + "/x.jpg", 777);
    MakeFile(root + "/a.jpg", 10);
    MakeFile(root + "/.oculto.jpg", 10);
    MakeFile(root + "/.Oculta/b.jpg", 10);
    MakeFile(root + "/sub/c.jpg", 20);
    MakeFile(root + "/sub/d/e/f/g.jpg", 30);
    // Points from sub back to the root; a walker that followed it would go round in circles.
    ASSERT_EQ(::symlink("..", (root + "/sub/volta").constData()), 0);
    ASSERT_EQ(::symlink(outside.constData(), (root + "/atalho").constData()), 0);
    ASSERT_EQ(::symlink((outside + "/x.jpg").constData(), (root + "/ligado.jpg").constData()), 0);
    // The target does not exist, so there is no file to report, while ligado.jpg, which leads to a
    // real file, is listed.
    ASSERT_EQ(::symlink((root + "/nada").constData(), (root + "/quebrado.jpg").constData()), 0);
    ASSERT_EQ(::mkfifo((root + "/fila").constData(), 0644), 0);

    const std::map<QString, qint64> expected = {
        {"a.jpg", 10}, {"sub/c.jpg", 20}, {"sub/d/e/f/g.jpg", 30}, {"ligado.jpg", 777}};
    // Deep levels read their entries first and let go of the descriptor; the
    // walk is the same either way.
    for (const int maxOpen : {64, 2, 0}) {
        SCOPED_TRACE(maxOpen);
        CLFileFind finder;
        // The deepest file lies five folders down (root, sub, d, e, f), which goes past a limit of
        // 2 but not past 64.
        finder.MaxOpenFolders = maxOpen;
        EXPECT_EQ(WalkAll(finder, root), expected);
    }
}

TEST(CLFileFind, ExclusionsAreCaseInsensitivePiecesOfTheFolderPath)
{
    const QByteArray root = Root();
    // "Contemporaneo" holds the letters "temp", so the exclusion "temp" drops this folder as well
    // as TEMP.
    MakeFile(root + "/Contemporaneo/a.jpg", 1);
    MakeFile(root + "/Fotos/TEMP/b.jpg", 1);
    MakeFile(root + "/Fotos/c.jpg", 1);
    MakeFile(root + "/Fotos/Recycle Bin/d.jpg", 1);
    MakeFile(root + "/ferias/e.jpg", 1);
    MakeFile(root + "/temp.jpg", 1); // a file name is not a folder path
    // Entries are trimmed before use: "recycle " matches "Recycle Bin", and "  " becomes empty and
    // is ignored. The path compared ends in a slash, so "/FOTOS/" matches Fotos itself and
    // "arvore/" matches the root, which leaves nothing to list.
    const struct {
        const char* name;
        QStringList exclusions;
        std::vector<QString> expected;
    } cases[] = {
        {"none", {}, {"Contemporaneo/a.jpg", "Fotos/TEMP/b.jpg", "Fotos/c.jpg", "Fotos/Recycle Bin/d.jpg", "ferias/e.jpg", "temp.jpg"}},
        {"temp and recycle, trimmed; empty entries match nothing",
         {" temp", "", "  ", "recycle "},
         {"Fotos/c.jpg", "ferias/e.jpg", "temp.jpg"}},
        {"a piece with separators", {"/FOTOS/"}, {"Contemporaneo/a.jpg", "ferias/e.jpg", "temp.jpg"}},
        {"the root itself", {"arvore/"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLFileFind finder;
        finder.Exclusions = c.exclusions;
        std::vector<QString> got;
        for (const auto& [path, size] : WalkAll(finder, root))
            got.push_back(path);
        auto expected = c.expected;
        // The walk's results come out of a map in path order, so the expected paths are put in the
        // same order.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected);
    }
}

TEST(CLFileFind, OnlyTheUsersOwnFolderIsWalkedUnderTheHomeRoot)
{
    const QByteArray root = Root();
    MakeFile(root + "/home/solto.jpg", 1);
    MakeFile(root + "/home/eu/a.jpg", 1);
    MakeFile(root + "/home/eu/Fotos/b.jpg", 1);
    MakeFile(root + "/home/outro/c.jpg", 1);
    // Starts with the same letters as the user's folder "eu", and must still count as somebody
    // else's.
    MakeFile(root + "/home/eu2/d.jpg", 1);
    // With HOME at home/grupo/eu, grupo is entered only as the way to eu: e.jpg is listed and the
    // neighbour's f.jpg is not.
    MakeFile(root + "/home/grupo/eu/e.jpg", 1);
    MakeFile(root + "/home/grupo/outro/f.jpg", 1);
    const QString homeRoot = QFile::decodeName(root) + "/home/";
    // The expected lists are written in the map's order, capitals before small letters, so
    // "home/eu/Fotos" precedes "home/eu/a.jpg". The file solto.jpg lies directly in the home root
    // and belongs to no user, so it is in all four.
    const struct {
        const char* home;
        std::vector<QString> expected;
    } cases[] = {
        {"home/eu", {"home/eu/Fotos/b.jpg", "home/eu/a.jpg", "home/solto.jpg"}},
        {"home/eu/", {"home/eu/Fotos/b.jpg", "home/eu/a.jpg", "home/solto.jpg"}},
        {"home/grupo/eu", {"home/grupo/eu/e.jpg", "home/solto.jpg"}},
        {"", {"home/solto.jpg"}},
    };
    // HOME belongs to the whole process, so it is put back after the loop for the tests that
    // follow.
    const QByteArray savedHome = qgetenv("HOME");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.home);
        // The empty case sets HOME to an empty value instead of the root; no folder below the home
        // root is then entered.
        qputenv("HOME", *c.home ? root + '/' + c.home : QByteArray());
        CLFileFind finder;
        finder.HomeRoot = homeRoot;
        std::vector<QString> got;
        for (const auto& [path, size] : WalkAll(finder, root))
            got.push_back(path);
        EXPECT_EQ(got, c.expected);
    }
    qputenv("HOME", savedHome);
}

TEST(CLFileFind, DoneStopsAtTheNextFolderAndStopEndsTheWalk)
{
    const QByteArray root = Root();
    // Makes five files in the root and three in each of the folders p0 to p4.
    for (int i = 0; i < 5; ++i) {
        MakeFile(root + "/r" + QByteArray::number(i) + ".jpg", 1);
        for (int j = 0; j < 3; ++j)
            MakeFile(root + "/p" + QByteArray::number(i) + "/f" + QByteArray::number(j) + ".jpg", 1);
    }
    {
        SCOPED_TRACE("Done from the start: nothing is entered");
        CLFileFind finder;
        finder.Done = [] { return true; };
        EXPECT_TRUE(WalkAll(finder, root).empty());
    }
    {
        SCOPED_TRACE("Done after the first file: the folder being listed is finished");
        CLFileFind finder;
        bool done = false;
        finder.Done = [&] { return done; };
        std::set<QString> folders;
        int rootFiles = 0;
        // Done turns true with the first file, wherever it lies. The root is already being listed
        // by then, so its five files must still arrive.
        finder.SetOnFile([&] {
            done = true;
            folders.insert(finder.CurrentFolder());
            rootFiles += finder.CurrentFolder() == QFile::decodeName(root) + '/';
        });
        finder.Find(QFile::decodeName(root));
        EXPECT_EQ(rootFiles, 5);
        EXPECT_LE(folders.size(), 2u); // the root and at most the one folder entered before the first file
    }
    {
        SCOPED_TRACE("Stop ends the walk after the entry");
        CLFileFind finder;
        int files = 0;
        finder.SetOnFile([&] {
            ++files;
            // Stop is stronger than Done: the rest of the folder being listed is dropped too, so
            // the count stays at one.
            finder.Stop = true;
        });
        finder.Find(QFile::decodeName(root));
        EXPECT_EQ(files, 1);
    }
}

// A walker that cannot open one folder, as if it were unreadable.
class LockedFolderFind : public CLFileFind {
protected:
    // Fails the way open() does, with -1 and errno set, and hands other names to the real method.
    // Unlike a file mode, this also holds when the tests run as root.
    int OpenFolder(int parentFd, const char* name, bool followLink) override
    {
        if (std::strstr(name, "Trancada")) {
            errno = EACCES;
            return -1;
        }
        return CLFileFind::OpenFolder(parentFd, name, followLink);
    }
};

TEST(CLFileFind, UnreadableFoldersAreSkippedSilently)
{
    const QByteArray root = Root();
    MakeFile(root + "/a.jpg", 1);
    MakeFile(root + "/Trancada/b.jpg", 1);
    MakeFile(root + "/Trancada/sub/c.jpg", 1);
    // Shows that the locked folder's neighbour is still walked.
    MakeFile(root + "/z/d.jpg", 1);
    const std::map<QString, qint64> expected = {{"a.jpg", 1}, {"z/d.jpg", 1}};
    for (const int maxOpen : {64, 0}) {
        SCOPED_TRACE(maxOpen);
        LockedFolderFind finder;
        finder.MaxOpenFolders = maxOpen;
        EXPECT_EQ(WalkAll(finder, root), expected);
    }
}

TEST(CLFileFind, FolderWithoutReadPermissionIsSkipped)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every folder; the injected failure above covers the walk";
    const QByteArray root = Root();
    MakeFile(root + "/a.jpg", 1);
    MakeFile(root + "/Trancada/b.jpg", 1);
    ASSERT_EQ(::chmod((root + "/Trancada").constData(), 0), 0);
    CLFileFind finder;
    const std::map<QString, qint64> expected = {{"a.jpg", 1}};
    // An EXPECT lets the test go on after a failure, so the mode is set back below; a folder left
    // at mode 0 could not be emptied by its owner.
    EXPECT_EQ(WalkAll(finder, root), expected);
    ::chmod((root + "/Trancada").constData(), 0755);
}

TEST(CLFileFind, EachFolderIsWalkedOncePerWalker)
{
    const QByteArray root = Root();
    MakeFile(root + "/a.jpg", 1);
    MakeFile(root + "/sub/b.jpg", 1);
    CLFileFind finder;
    std::vector<QString> seen;
    finder.SetOnFile([&] { seen.push_back(finder.CurrentPath()); });
    // The subfolder goes first and gives b.jpg. The walk of the root then skips it and gives only
    // a.jpg, and the repeated walk gives nothing: two files in total.
    finder.Find(QFile::decodeName(root + "/sub"));
    finder.Find(QFile::decodeName(root));
    finder.Find(QFile::decodeName(root));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], QFile::decodeName(root + "/sub/b.jpg"));
    EXPECT_EQ(seen[1], QFile::decodeName(root + "/a.jpg"));
}

TEST(CLFileFind, KernelFileSystemsAreNotEntered)
{
    for (const char* folder : {"/proc/self/", "/sys/kernel/"}) {
        SCOPED_TRACE(folder);
        // Where the folder is absent or unreadable, finding no files would prove nothing, so the
        // case is passed over.
        if (::access(folder, R_OK) != 0)
            continue;
        CLFileFind finder;
        int files = 0;
        finder.SetOnFile([&] { ++files; });
        finder.Find(QString::fromLatin1(folder));
        EXPECT_EQ(files, 0);
    }
}

TEST(CLFileFind, NamesThatAreNotUtf8AreWalkedByTheirBytes)
{
    const QByteArray root = Root();
    const TreeRemover remover{root};
    // A lone \xe9 is not valid UTF-8 and \xff cannot occur in it, so decoding puts U+FFFD in their
    // place.
    MakeFile(root + "/Viagem\xe9/f\xff.jpg", 123);
    MakeFile(root + "/ok.jpg", 4);
    // Set after the file is made, because adding an entry changes a folder's modification time.
    SetDay(root + "/Viagem\xe9", QDate(2005, 3, 27));
    CLFileFind finder;
    int files = 0;
    finder.SetOnFile([&] {
        ++files;
        if (finder.CurrentName() == std::string_view("f\xff.jpg")) {
            // Only the bytes still name the real folder; the decoded texts below hold U+FFFD and
            // would not open it.
            EXPECT_EQ(finder.CurrentFolderBytes(), (root + "/Viagem\xe9/").toStdString());
            EXPECT_EQ(finder.CurrentSize(), 123);
            EXPECT_EQ(finder.CurrentFolderDay(), QDate(2005, 3, 27));
            EXPECT_EQ(finder.CurrentFolder(), QFile::decodeName(root) + "/Viagem\uFFFD/");
            EXPECT_EQ(finder.CurrentPath(), QFile::decodeName(root) + "/Viagem\uFFFD/f\uFFFD.jpg");
            EXPECT_FALSE(finder.CurrentFolderDecodes());
            EXPECT_FALSE(finder.CurrentDate().isEmpty());
            EXPECT_FALSE(finder.CurrentDate().contains(' '));
        } else {
            EXPECT_TRUE(finder.CurrentFolderDecodes());
        }
    });
    finder.Find(QFile::decodeName(root));
    // Without this count, a walk that left out the odd name would pass with none of its checks
    // run.
    EXPECT_EQ(files, 2);
}

} // namespace
