/*
 * Checks the settings kept as sections and keys in config.ini in the data folder, and the
 * conversions between text, booleans and integers. The SysConfig functions work on the section SYS
 * CONFIG, while the others are told theirs. Several tests compare the bytes of the file as well as
 * the value, because reading a missing key can write its default. When the file cannot be read,
 * ReadSysConfig shows a message and returns empty text, while ReadBool and writes throw AppError.
 */
#include "core/AppError.h"
#include "core/ConfigStore.h"
#include "core/Conversions.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testing_support::home;
using testing_support::readHomeFile;
using testing_support::writeHomeFile;

TEST(ConfigStore, AppFolderIsTheHomeWithOneTrailingSlash)
{
    EXPECT_EQ(AppFolder(), home());
    // home() already ends in "/", so this path ends in three; AppFolder reads the variable again
    // and reduces them to one.
    qputenv("PICTROVA_HOME", (home() + QStringLiteral("//")).toUtf8());
    EXPECT_EQ(AppFolder(), home());
}

TEST(ConfigStore, SectionAndKeyIgnoreCaseAndAreWrittenUpperCased)
{
    WriteSysConfig(QStringLiteral("LAST_FOLDER"), QStringLiteral("/fotos/"));
    EXPECT_EQ(ReadSysConfig(QStringLiteral("last_folder")), QStringLiteral("/fotos/"));
    WriteString(QStringLiteral("editor"), QStringLiteral("brush_size"), QStringLiteral(" 12 "));
    // The spaces around 12 are kept in the file; it is reading that trims them.
    EXPECT_EQ(readHomeFile(QStringLiteral("config.ini")),
              QByteArray("[SYS CONFIG]\r\nLAST_FOLDER=/fotos/\r\n[EDITOR]\r\nBRUSH_SIZE= 12 \r\n"));
    EXPECT_EQ(ReadString(QStringLiteral("Editor"), QStringLiteral("Brush_Size"), QString()), QStringLiteral("12"));
}

TEST(ConfigStore, WritingReplacesTheKeyInPlaceAndKeepsOtherLines)
{
    writeHomeFile(QStringLiteral("config.ini"),
                  "; comment\n[SYS CONFIG]\nsave_quality = 80\ncache_size=5\n\n[EDITOR]\nfont_size=15\n");
    // The key is found whatever its case, and its line is rewritten as a whole: the name becomes
    // upper case and the spaces around "=" go. The cache_size line changes only its line end.
    WriteSysConfig(QStringLiteral("save_quality"), QStringLiteral("95"));
    // A new key goes after the last key of its section, before the blank line, so it does not slip
    // into [EDITOR].
    WriteSysConfig(QStringLiteral("save_prefix"), QStringLiteral("copia_"));
    EXPECT_EQ(readHomeFile(QStringLiteral("config.ini")),
              QByteArray("; comment\r\n[SYS CONFIG]\r\nSAVE_QUALITY=95\r\ncache_size=5\r\nSAVE_PREFIX=copia_\r\n\r\n"
                         "[EDITOR]\r\nfont_size=15\r\n"));
}

TEST(ConfigStore, AppPathPlaceholderExpandsFirstOccurrenceIgnoringCase)
{
    QString folder = home();
    // The placeholder stands for the folder without its final slash, which the rest of the value
    // supplies.
    folder.chop(1);
    WriteSysConfig(QStringLiteral("Text_Path"), QStringLiteral("<app_path>/lang/x.ini"));
    EXPECT_EQ(ReadSysConfig(QStringLiteral("text_path")), folder + QStringLiteral("/lang/x.ini"));
    EXPECT_EQ(ExpandAppPath(QStringLiteral("<APP_PATH>/a<APP_PATH>")), folder + QStringLiteral("/a<APP_PATH>"));
}

TEST(ConfigStore, ReadStringWritesBackADefaultThatExpandsToTheDataFolder)
{
    // The caller gets the expanded path, but the file keeps the placeholder.
    EXPECT_EQ(ReadString(QStringLiteral("SYS CONFIG"), QStringLiteral("where"), QStringLiteral("<APP_PATH>/")), home());
    // This default contains no placeholder, so it is returned without being stored; the file
    // checked below holds WHERE alone.
    EXPECT_EQ(ReadString(QStringLiteral("EDITOR"), QStringLiteral("frm_canvas_w"), QStringLiteral("640")), QStringLiteral("640"));
    EXPECT_EQ(readHomeFile(QStringLiteral("config.ini")), QByteArray("[SYS CONFIG]\r\nWHERE=<APP_PATH>/\r\n"));
}

TEST(ConfigStore, ReadBoolRules)
{
    // Unlike ReadString with a plain default, ReadBool stores the default of a missing key, here
    // as 0.
    EXPECT_FALSE(ReadBool(QStringLiteral("EDITOR"), QStringLiteral("frm_main_visible"), false));
    EXPECT_EQ(readHomeFile(QStringLiteral("config.ini")), QByteArray("[EDITOR]\r\nFRM_MAIN_VISIBLE=0\r\n"));

    // A number other than 0 or 1 reads as true and is left in the file as it is.
    WriteString(QStringLiteral("EDITOR"), QStringLiteral("a"), QStringLiteral("2"));
    EXPECT_TRUE(ReadBool(QStringLiteral("EDITOR"), QStringLiteral("a"), false));
    EXPECT_EQ(ReadString(QStringLiteral("EDITOR"), QStringLiteral("a"), {}), QStringLiteral("2"));

    // Text that is no boolean gives the default, which also replaces it: "abc" becomes "0".
    WriteString(QStringLiteral("EDITOR"), QStringLiteral("b"), QStringLiteral("abc"));
    EXPECT_FALSE(ReadBool(QStringLiteral("EDITOR"), QStringLiteral("b"), false));
    EXPECT_EQ(ReadString(QStringLiteral("EDITOR"), QStringLiteral("b"), {}), QStringLiteral("0"));

    WriteBool(QStringLiteral("EDITOR"), QStringLiteral("c"), true);
    EXPECT_EQ(ReadString(QStringLiteral("EDITOR"), QStringLiteral("c"), {}), QStringLiteral("1"));
}

TEST(ConfigStore, UnreadableFileShowsAPlainMessageAndReadsEmpty)
{
    platform::ScriptedDialogs dialogs;
    QFile::remove(home() + QStringLiteral("config.ini"));
    // Any file of that name has to be removed first, since mkpath cannot put a folder in its
    // place.
    ASSERT_TRUE(QDir().mkpath(home() + QStringLiteral("config.ini")));  // a folder where the file should be
    EXPECT_EQ(ReadSysConfig(QStringLiteral("cache_size")), QString());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].caption.isEmpty());
    EXPECT_THROW(WriteSysConfig(QStringLiteral("cache_size"), QStringLiteral("1")), AppError);
    // Having a default does not help here: ReadBool throws instead of returning true.
    EXPECT_THROW(ReadBool(QStringLiteral("EDITOR"), QStringLiteral("x"), true), AppError);
}

TEST(Conversions, BooleanIntegerAndTolerantText)
{
    for (const char* yes : {"-1", "1", "True", "true", "2"})
        EXPECT_TRUE(StrToBoolText(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"0", "FALSE"})
        EXPECT_FALSE(StrToBoolText(QString::fromLatin1(no))) << no;
    for (const char* bad : {"", "sim", "1x"})
        EXPECT_THROW(StrToBoolText(QString::fromLatin1(bad)), AppError) << bad;
    // True becomes "-1" here, while WriteBool stores "1"; StrToBoolText accepts both.
    EXPECT_EQ(BoolToText(true), QStringLiteral("-1"));
    EXPECT_EQ(StrToIntText(QStringLiteral("-42")), -42);
    EXPECT_THROW(StrToIntText(QStringLiteral("0x10")), AppError);
    // Separators are dropped, not read as a decimal point, so "2,5" gives 25 and not 2. Empty text
    // still throws.
    EXPECT_EQ(TolerantInt(QStringLiteral("1.024")), 1024);
    EXPECT_EQ(TolerantInt(QStringLiteral("2,5")), 25);
    EXPECT_THROW(TolerantInt(QString()), AppError);
}

// A file a fuzzing run found: three byte-order marks before the first
// section hid it, so a write made a second section the reader then missed.
TEST(ConfigStore, LeadingByteOrderMarksDoNotHideTheFirstSection)
{
    QFile fixture(testing_support::sourceDir() + QStringLiteral("/tests/fixtures/hostile/ini-triple-bom-write-lost.ini"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    writeHomeFile(QStringLiteral("config.ini"), fixture.readAll());
    EXPECT_EQ(ReadString(QStringLiteral("A"), QStringLiteral("K"), QString()), QStringLiteral("x"));
    WriteString(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("y"));
    EXPECT_EQ(ReadString(QStringLiteral("A"), QStringLiteral("K"), QString()), QStringLiteral("y"));
    // One section and one K: the write replaced the value in place and left no marks at the start.
    EXPECT_EQ(readHomeFile(QStringLiteral("config.ini")), QByteArray("[A]\r\nK=y\r\n"));
}
