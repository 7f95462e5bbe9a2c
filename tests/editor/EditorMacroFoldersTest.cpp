// The macro folder: groups and names never leave it, and an imported archive
// writes only inside it.
#include "ZipFixture.h"

#include "editor/EditorMacroFolders.h"
#include "support/TestHome.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace editor_test;
using testing_support::home;

namespace {

// Paths come back relative to the folder and sorted, so they compare directly with a literal list
// whatever order the disk gives. Hidden and system entries are included so that an odd file left
// by an import shows up; empty folders do not appear.
QStringList FilesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

TEST(EditorMacroFolders, NamesThatWouldLeaveTheFolderAreRefused)
{
    // Separators of both kinds, blank names and control characters are refused, and so are two
    // dots anywhere: "x..y" fails although it names no parent folder. Each refusal must also fill
    // in a reason.
    for (const char* name : {"", "  ", "../fora", "..", "a/b", "a\\b", "/etc/passwd", "x..y", "tab\there"}) {
        QString reason;
        EXPECT_FALSE(EditorMacroFolders::IsSafeName(QString::fromUtf8(name), &reason)) << name;
        EXPECT_FALSE(reason.isEmpty());
    }
    // Inner spaces, a single leading dot and accented letters are allowed.
    for (const char* name : {"Moldura", "faixa de legenda", "Vinheta 2", ".oculta", "ação"})
        EXPECT_TRUE(EditorMacroFolders::IsSafeName(QString::fromUtf8(name))) << name;
}

TEST(EditorMacroFolders, GroupsAreTheSubFoldersHoldingFiles)
{
    const QString base = home() + "macroEditor/";
    // A file lying directly in the base folder makes no group.
    testing_support::writeHomeFile("macroEditor/default.jpg", "x");
    testing_support::writeHomeFile("macroEditor/Molduras/simples.mcr", "x");
    testing_support::writeHomeFile("macroEditor/Molduras/simples.jpg", "x");
    // The name must end in .mcr to count as a macro, so this one stays out of MacroNames, as does
    // the .jpg beside it.
    testing_support::writeHomeFile("macroEditor/Molduras/velha.mcr.bak", "x");
    testing_support::writeHomeFile("macroEditor/Efeitos/vinheta.mcr", "x");
    QDir().mkpath(base + "Vazio");
    EXPECT_EQ(EditorMacroFolders::Groups(base), (QStringList{"Efeitos", "Molduras"}));
    EXPECT_EQ(EditorMacroFolders::MacroNames(base, "Molduras"), QStringList{"simples"});
    // A group name that is refused gives an empty list, not the listing of the parent folder.
    EXPECT_TRUE(EditorMacroFolders::MacroNames(base, "..").isEmpty());
    EXPECT_EQ(EditorMacroFolders::MacroPath(base, "Molduras", "simples"), base + "Molduras/simples.mcr");
}

TEST(EditorMacroFolders, AnImportedArchiveWritesOnlyInsideTheFolder)
{
    const QString base = home() + "macroEditor/";
    QDir().mkpath(base);
    // This file exists before the import with other text than the archive's entry, which shows
    // below that an import keeps the user's file.
    testing_support::writeHomeFile("macroEditor/Molduras/simples.mcr", "antiga");
    const QString archive = WriteArchive(home() + "macros.zip", {
                                                                    {"Molduras/simples.mcr", "nova"},
                                                                    {"Molduras/dupla.mcr", "dupla"},
                                                                    {"Legendas/", ""},
                                                                    {"Legendas/faixa.mcr", "faixa"},
                                                                    {"../x", "fora"},
                                                                    {"Legendas/../../y", "fora"},
                                                                    {"/tmp/z", "fora"},
                                                                    {"a/b/c.mcr", "fundo demais"},
                                                                    {"Legendas\\w.mcr", "barra"},
                                                                    {"link.mcr", "/etc/passwd", S_IFLNK},
                                                                });
    const QRegularExpression outside("^(?!macroEditor/)");
    // The list is taken after macros.zip is written, so the archive itself is in both lists and
    // only files made by the import could differ.
    const QStringList outsideBefore = FilesUnder(home()).filter(outside);
    const LmbExtractResult result = EditorMacroFolders::ImportArchive(archive, base);
    // Refused entries are skipped one by one; they do not make the whole import fail.
    EXPECT_EQ(result.status, LmbExtract::Extracted) << result.detail.toStdString();
    EXPECT_EQ(FilesUnder(base), (QStringList{"Legendas/faixa.mcr", "Molduras/dupla.mcr", "Molduras/simples.mcr"}));
    EXPECT_EQ(testing_support::readHomeFile("macroEditor/Molduras/simples.mcr"), "antiga");
    EXPECT_EQ(FilesUnder(home()).filter(outside), outsideBefore);
    // The absolute path lies outside the test home, where the before and after lists cannot see
    // it.
    EXPECT_FALSE(QFileInfo::exists("/tmp/z"));

    // The text begins with the letters of a zip header, so a check of those two letters alone
    // would not be enough to refuse it.
    const QString notZip = testing_support::writeHomeFile("ruim.zip", "PK nada");
    EXPECT_NE(EditorMacroFolders::ImportArchive(notZip, base).status, LmbExtract::Extracted);
}
