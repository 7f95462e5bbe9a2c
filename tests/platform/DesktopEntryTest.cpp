/*
 * Checks that a program path survives being written into a desktop entry and read back, and that
 * the generated entry satisfies the desktop's own validator. The first test compares exact Exec
 * values and parses entries in other layouts; the second needs an external tool and is skipped
 * where that is not installed.
 */
#include "platform/DesktopEntry.h"
#include "support/TestHome.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(DesktopEntry, ExecLinesQuoteAndEscapeWhatTheFormatReservesAndReadBack)
{
    // Reserved characters are escaped twice, once for the quoted argument and once for the entry's
    // string value: "$" becomes "\$" and then "\\$", and one backslash ends up as four. The C++
    // literals double each backslash again. A percent sign is doubled because a single one starts
    // a field code such as %f.
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/pictrova/pictrova", "/opt/pictrova/pictrova %f"},
        {"/home/ana/meus programas/pictrova", "\"/home/ana/meus programas/pictrova\" %f"},
        {"/x/a$b", "\"/x/a\\\\$b\" %f"},
        {"/x/100%/p", "/x/100%%/p %f"},
        {"/x/a\\b \"c\"`d`", "\"/x/a\\\\\\\\b \\\\\"c\\\\\"\\\\`d\\\\`\" %f"},
    };
    for (const auto& [path, exec] : cases) {
        const QString program = QString::fromUtf8(path);
        EXPECT_EQ(platform::desktopEntryExec(program), QString::fromUtf8(exec)) << path;
        EXPECT_EQ(platform::desktopEntryProgram(platform::desktopEntryText(program)), program) << path;
    }
    // Entries written by others: the Exec of the main group, a bare name.
    EXPECT_EQ(platform::desktopEntryProgram("[Desktop Action x]\nExec=/a %f\n[Desktop Entry]\nExec = eog %U\n"),
              QStringLiteral("eog"));
    // An entry without an Exec key gives an empty program.
    EXPECT_EQ(platform::desktopEntryProgram("[Desktop Entry]\nName=x\n"), QString());
}

TEST(DesktopEntry, FileIsValidForTheDesktop)
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    // The second path combines spaces, a percent sign and quotes, so the validator sees the
    // escaping too.
    for (const char* program : {"/usr/bin/pictrova", "/home/ana/meus programas/100% \"fotos\"/pictrova"}) {
        const QByteArray text = platform::desktopEntryText(QString::fromUtf8(program));
        EXPECT_TRUE(text.contains("\nMimeType=image/jpeg;")) << program;
        const QString file = testing_support::writeHomeFile(platform::desktopEntryId(), text);
        QProcess validate;
        // Error output is merged in, so a message on either stream makes the empty-output check
        // fail.
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(validator, {file});
        ASSERT_TRUE(validate.waitForFinished(20000));
        // Warnings count too: the validator prints nothing for a clean file.
        const QByteArray output = validate.readAll();
        EXPECT_EQ(validate.exitCode(), 0) << program;
        EXPECT_EQ(output, QByteArray()) << program;
    }
}
