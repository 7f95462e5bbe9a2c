/*
 * Checks the rules behind the folder list and the copy commands, partly on plain strings and
 * partly on real files in the test's home folder. The listing test reads a folder back through
 * ListFolder, and the tests after it pin down the size text and the extension rules with tables of
 * cases. The remaining tests cover the names a copy or a typed entry may take and the copying of a
 * whole folder tree. The tests that write files use sub-folders of their own, so they do not
 * depend on each other's order.
 */
#include "viewer/FileListing.h"
#include "viewer/FolderCopy.h"

#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The content is only a run of 'x', not a picture, so whatever accepts these files goes by their
// names.
QString makeFile(const QString& relative, int size)
{
    return testing_support::writeHomeFile(relative, QByteArray(size, 'x'));
}

} // namespace

TEST(FileListing, ListsSubFoldersAndImageExtensionsOnly)
{
    const QString folder = testing_support::home() + QStringLiteral("lista/");
    makeFile(QStringLiteral("lista/FOTO.JPG"), 10);
    makeFile(QStringLiteral("lista/leia.txt"), 10);
    makeFile(QStringLiteral("lista/velha.jpe"), 10);
    makeFile(QStringLiteral("lista/semextensao"), 10);
    makeFile(QStringLiteral("lista/.oculta.png"), 10);
    QDir().mkpath(folder + QStringLiteral("sub"));

    // The map sorts by name, so the comparison does not depend on the order in which ListFolder
    // returns the entries.
    QMap<QString, FileListEntry> byName;
    for (const FileListEntry& e : ListFolder(folder))
        byName.insert(e.name, e);
    // QString orders by character code: '.' before 'F' before the small letters. The hidden
    // picture is listed; leia.txt and the file without an extension are not.
    EXPECT_EQ(byName.keys(), (QStringList{QStringLiteral(".oculta.png"), QStringLiteral("FOTO.JPG"),
                                          QStringLiteral("sub"), QStringLiteral("velha.jpe")}));
    EXPECT_TRUE(byName[QStringLiteral("sub")].isFolder);
    // -1 means that no icon belongs to the extension. Folders have it, and so does .jpe, which is
    // listed all the same.
    EXPECT_EQ(byName[QStringLiteral("sub")].iconIndex, -1);
    EXPECT_EQ(byName[QStringLiteral("FOTO.JPG")].iconIndex, 1);
    EXPECT_EQ(byName[QStringLiteral("velha.jpe")].iconIndex, -1);
    EXPECT_EQ(byName[QStringLiteral("FOTO.JPG")].path, folder + QStringLiteral("FOTO.JPG"));
    EXPECT_EQ(byName[QStringLiteral("FOTO.JPG")].typeText, QString());
    EXPECT_EQ(byName[QStringLiteral("FOTO.JPG")].dateText, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

TEST(FileListing, SizeIsKilobytesPlusOne)
{
    // The text is bytes / 1024 in whole numbers, plus 1: 1024 gives 1 + 1 = 2, 10239 gives 9 + 1 =
    // 10, and 5 GB gives 5242880 + 1. The last one does not fit in 32 bits, hence qint64.
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = {{0, "1KB"}, {1023, "1KB"}, {1024, "2KB"}, {10 * 1024 - 1, "10KB"}, {5LL * 1024 * 1024 * 1024, "5242881KB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(FileSizeText(c.bytes), QLatin1String(c.text));
    }
}

TEST(FileListing, ExtensionRules)
{
    // Only the part after the last dot counts, in either case: "a.tar.gz" is judged as gz and
    // "x.y.PnG" as png. Being listed and having an icon are separate answers, as "a.jpe" shows.
    const struct {
        const char* name;
        bool listed;
        int icon;
    } cases[] = {
        {"a.jpg", true, 1},  {"a.JPEG", true, 1}, {"a.bmp", true, 2},  {"a.gif", true, 3},  {"a.wmf", true, 4},
        {"a.png", true, 5},  {"a.ico", true, 6},  {"a.jpe", true, -1}, {"a.txt", false, -1}, {"a", false, -1},
        {"a.tar.gz", false, -1}, {"x.y.PnG", true, 5},
        // What phones and the web write.
        {"a.heic", true, 1}, {"a.HEIF", true, 1}, {"a.avif", true, 1}, {"a.webp", true, 1}, {"a.tif", true, 1},
        {"a.TIFF", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsListedExtension(QLatin1String(c.name)), c.listed);
        EXPECT_EQ(ExtensionIconIndex(QLatin1String(c.name)), c.icon);
    }
}

TEST(FileListing, CopyTargetNeverOverwrites)
{
    const QString folder = testing_support::home() + QStringLiteral("alvo/");
    EXPECT_EQ(FreeCopyTarget(folder + QStringLiteral("a.jpg")), folder + QStringLiteral("a.jpg"));
    makeFile(QStringLiteral("alvo/a.jpg"), 1);
    makeFile(QStringLiteral("alvo/a_1.jpg"), 1);
    // The number goes before the extension and rises until a name is free: a.jpg and a_1.jpg are
    // taken, so a_2.jpg is next. Without an extension it goes at the end.
    EXPECT_EQ(FreeCopyTarget(folder + QStringLiteral("a.jpg")), folder + QStringLiteral("a_2.jpg"));
    makeFile(QStringLiteral("alvo/leia"), 1);
    EXPECT_EQ(FreeCopyTarget(folder + QStringLiteral("leia")), folder + QStringLiteral("leia_1"));
    // A dangling link holds its name too.
    QFile::link(folder + QStringLiteral("nada"), folder + QStringLiteral("b.jpg"));
    // QFile::exists follows a link and answers false for a dangling one, so that check alone would
    // take this name for free.
    EXPECT_EQ(FreeCopyTarget(folder + QStringLiteral("b.jpg")), folder + QStringLiteral("b_1.jpg"));
}

TEST(FileListing, TypedNamesStayInTheirFolder)
{
    for (const char* bad : {"", ".", "..", "../x.jpg", "a/b", "/etc", "a\\b", "a\nb"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(IsPlainEntryName(QString::fromUtf8(bad)));
    }
    // Dots are refused only when they are the whole name, so "a..b.jpg" and a leading dot pass.
    for (const char* good : {"férias 2024", "a..b.jpg", ".oculta", "x"}) {
        SCOPED_TRACE(good);
        EXPECT_TRUE(IsPlainEntryName(QString::fromUtf8(good)));
    }
}

TEST(FolderCopy, CopiesFilesIntoTheSamePlacesAndReplacesSafely)
{
    const QString home = testing_support::home();
    makeFile(QStringLiteral("orig/a.jpg"), 100);
    makeFile(QStringLiteral("orig/sub/b.jpg"), 200);
    QDir().mkpath(home + QStringLiteral("orig/vazia"));
    // Shorter than the file that replaces it and with other bytes, so the check below can tell a
    // replaced file from one left alone.
    testing_support::writeHomeFile(QStringLiteral("copia/a.jpg"), "antigo");

    // Starts at -1 so that a callback that is never called differs from a count of 0.
    int counted = -1;
    QStringList names;
    // The first callback receives the number of files, the second the bare name of a file without
    // its sub-folder. The result is the number of files that failed.
    const int failures = CopyFolderFiles(home + QStringLiteral("orig"), home + QStringLiteral("copia"),
                                         [&](int n) { counted = n; }, [&](const QString& name) { names << name; });
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(counted, 2);
    // Sorted because the order of copying is not part of what is promised.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}));
    EXPECT_EQ(testing_support::readHomeFile(QStringLiteral("copia/a.jpg")), QByteArray(100, 'x'));
    EXPECT_EQ(testing_support::readHomeFile(QStringLiteral("copia/sub/b.jpg")), QByteArray(200, 'x'));
    // Folders without files are not made.
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("copia/vazia")));
}
