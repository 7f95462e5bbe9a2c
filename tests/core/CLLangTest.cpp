/*
 * Checks how CLLang looks up a text by section and key in the INI file that the Text_Path setting
 * names, and how it stores the default of a missing text there. An instance keeps the language
 * file it started with, so Text_Path has to be set before the first lookup. The tests compare the
 * returned text and often the exact bytes of the file, since a lookup can also write.
 */
#include "core/CLLang.h"
#include "core/ConfigStore.h"
#include "support/TestHome.h"

#include <QDir>
#include <gtest/gtest.h>

using testing_support::home;
using testing_support::readHomeFile;
using testing_support::writeHomeFile;

namespace {
// The placeholder expands to the data folder without its trailing slash, so the "/" here is needed
// to join the two parts.
void pointTextPathAt(const QString& relative)
{
    WriteSysConfig(QStringLiteral("Text_Path"), QStringLiteral("<APP_PATH>/") + relative);
}
} // namespace

TEST(CLLang, MissingTextWithDefaultIsWrittenBackOnOneLine)
{
    pointTextPathAt(QStringLiteral("lang/pt.ini"));
    // The folder must exist first: a lookup creates the language file but not the folders above
    // it.
    QDir().mkpath(home() + QStringLiteral("lang"));
    CLLang lang;
    EXPECT_EQ(lang.GetText(QStringLiteral("100"), QStringLiteral("7"), QStringLiteral("linha um\r\nlinha dois")),
              QStringLiteral("linha um\nlinha dois"));
    EXPECT_EQ(readHomeFile(QStringLiteral("lang/pt.ini")), QByteArray("[100]\r\n7=linha um#13#10linha dois\r\n"));
    // Read back from the file, not from memory.
    writeHomeFile(QStringLiteral("lang/pt.ini"), "[100]\n7=outra#13#10coisa\n");
    // The stored text wins over the default "x", and #13#10 comes back as a single "\n".
    EXPECT_EQ(lang.GetText(QStringLiteral("100"), QStringLiteral("7"), QStringLiteral("x")), QStringLiteral("outra\ncoisa"));
}

TEST(CLLang, EmptyDefaultAndNotFoundMarker)
{
    pointTextPathAt(QStringLiteral("pt.ini"));
    writeHomeFile(QStringLiteral("pt.ini"), "[6000]\n9=not found text\n");
    CLLang lang;
    EXPECT_EQ(lang.GetText(QStringLiteral("6000"), QStringLiteral("9"), QString()), QString());
    // An empty default is never stored, so key 10 does not appear and the file keeps even its "\n"
    // line ends.
    EXPECT_EQ(lang.GetText(QStringLiteral("6000"), QStringLiteral("10"), QString()), QString());
    EXPECT_EQ(readHomeFile(QStringLiteral("pt.ini")), QByteArray("[6000]\n9=not found text\n"));
    // The marker counts as missing: the next lookup with a default replaces it.
    EXPECT_EQ(lang.GetText(QStringLiteral("6000"), QStringLiteral("9"), QStringLiteral("Erro")), QStringLiteral("Erro"));
    EXPECT_EQ(readHomeFile(QStringLiteral("pt.ini")), QByteArray("[6000]\r\n9=Erro\r\n"));
}

TEST(CLLang, LanguageFileIsFixedForTheRun)
{
    pointTextPathAt(QStringLiteral("a.ini"));
    writeHomeFile(QStringLiteral("a.ini"), "[1]\n1=A\n");
    writeHomeFile(QStringLiteral("b.ini"), "[1]\n1=B\n");
    CLLang lang;
    EXPECT_EQ(lang.GetText(QStringLiteral("1"), QStringLiteral("1"), {}), QStringLiteral("A"));
    pointTextPathAt(QStringLiteral("b.ini"));
    EXPECT_EQ(lang.GetText(QStringLiteral("1"), QStringLiteral("1"), {}), QStringLiteral("A"));
    // A new instance reads the setting again and so finds B.
    EXPECT_EQ(CLLang().GetText(QStringLiteral("1"), QStringLiteral("1"), {}), QStringLiteral("B"));
}

TEST(CLLang, MissingTextPathIsCreatedAsTheMarker)
{
    CLLang lang;
    EXPECT_EQ(lang.GetText(QStringLiteral("6000"), QStringLiteral("5"), QStringLiteral("Olá")), QStringLiteral("Olá"));
    EXPECT_EQ(ReadSysConfig(QStringLiteral("Text_Path")), kNotFoundText);
    // The marker is used as a (relative) file name in the data folder.
    EXPECT_EQ(readHomeFile(kNotFoundText), QByteArray("[6000]\r\n5=Olá\r\n"));
}

TEST(CLLang, UnusableLanguageFileGivesTheMarkerAndNeverThrows)
{
    pointTextPathAt(QStringLiteral("no/such/folder/pt.ini"));
    CLLang lang;
    // With its folder missing the file cannot be written, and the caller gets the marker instead
    // of "Olá". An empty default still gives empty text.
    EXPECT_EQ(lang.GetText(QStringLiteral("6000"), QStringLiteral("5"), QStringLiteral("Olá")), kNotFoundText);
    EXPECT_EQ(lang.GetText(QStringLiteral("6000"), QStringLiteral("5"), QString()), QString());

    // Garbage bytes read as text without failing.
    pointTextPathAt(QStringLiteral("junk.ini"));
    // The length is passed because the data contains a zero byte, where a plain C string would
    // end.
    writeHomeFile(QStringLiteral("junk.ini"), QByteArray("\xff\xfe\x00\x01[6000\n=\n\x80=\x81\n", 14));
    EXPECT_EQ(CLLang().GetText(QStringLiteral("6000"), QStringLiteral("5"), QStringLiteral("Olá")), QStringLiteral("Olá"));
}
