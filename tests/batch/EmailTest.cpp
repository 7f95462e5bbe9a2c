// Sending by e-mail: which files are attached, the remembered subject and
// addresses, and the hand-over to xdg-email with its exact argument vector.
#include "MacroTestSupport.h"

#include "batch/MailHandOver.h"
#include "batch/SendByEmail.h"
#include "batch/TfrmEnviarEmails.h"
#include "core/Tags.h"
#include "platform/ScriptedDialogs.h"
#include "support/RecordingXdgEmail.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using macro_test::FileBytes;
using macro_test::Text6000;
using testing_support::RecordingXdgEmail;
using testing_support::home;
using testing_support::readHomeFile;
using testing_support::writeHomeFile;


// A visible basket is sent whole and the selection is ignored. If it is visible but empty, the
// open image is used, not the selection. With no open image either, the list stays empty.
TEST(SendByEmail, AttachesTheVisibleBasketElseTheSelectionElseTheOpenImage)
{
    const QStringList basket{"/f/1.jpg", "/f/2.jpg", "/f/3.jpg", "/f/4.jpg", "/f/5.jpg"};
    const QStringList selected{"/f/2.jpg", "/f/4.jpg"};
    EXPECT_EQ(EmailAttachments(true, basket, selected, "/f/x.jpg"), basket);
    EXPECT_EQ(EmailAttachments(false, basket, selected, "/f/x.jpg"), selected);
    EXPECT_EQ(EmailAttachments(false, basket, {}, "/f/x.jpg"), QStringList{"/f/x.jpg"});
    EXPECT_EQ(EmailAttachments(true, {}, selected, "/f/x.jpg"), QStringList{"/f/x.jpg"});
    EXPECT_TRUE(EmailAttachments(false, basket, {}, {}).isEmpty());
}

TEST(SendByEmail, NothingToAttachShowsTheErrorAndNoDialog)
{
    macro_test::UsePortugueseTexts();
    platform::ScriptedDialogs dialogs;
    // An empty list returns after the message. If the send dialog were opened here, the test would
    // have nobody to answer it.
    SendByEmail({});
    EXPECT_EQ(dialogs.messages(), QStringList{Text6000("129")});
}

TEST(TfrmEnviarEmails, RemembersSubjectAndEveryAddressWhicheverWayItCloses)
{
    macro_test::UsePortugueseTexts();
    platform::ScriptedDialogs dialogs;
    // The padding and line end check that the subject is trimmed on loading. The addresses are out
    // of order and end in an empty line, which must be sorted and dropped.
    writeHomeFile(QStringLiteral("sndmail_subject.txt"), "  Fotos da festa \r\n");
    writeHomeFile(QStringLiteral("sndmail_to.txt"), "zeca@x.br\r\nana@x.br\r\n\r\n");
    {
        TfrmEnviarEmails dialog;
        EXPECT_EQ(Tag(&dialog), 1900);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Enviar por e-mail"));
        EXPECT_EQ(dialog.btnSalvar->text(), QStringLiteral("&Enviar"));
        for (const char* name : {"lbSelectedImages", "Label1", "edtAssunto", "Label3", "edtDestinatarios", "SpeedButton1",
                                 "SpeedButton2", "lstDestinatarios", "Label6", "btnAll", "btnNone", "btnCancelar", "btnHelp"})
            EXPECT_NE(dialog.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
        EXPECT_EQ(dialog.edtAssunto->text(), QStringLiteral("Fotos da festa"));
        EXPECT_EQ(dialog.Addresses(), (QStringList{"ana@x.br", "zeca@x.br"}));
        // Loaded addresses start out ticked.
        EXPECT_EQ(dialog.TickedAddresses(), dialog.Addresses());
        dialog.SetAttachmentCount(3);
        EXPECT_EQ(dialog.lbSelectedImages->text(), Text6000("130").replace(QStringLiteral("%d"), QStringLiteral("3")));

        dialog.show();
        dialog.activateWindow();
        // Keyboard focus, needed for the Enter step further down, can be relied on only once the
        // window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // A case-only duplicate is refused and stays in the box.
        dialog.edtDestinatarios->setText(QStringLiteral("ANA@x.br"));
        QTest::mouseClick(dialog.SpeedButton1, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{Text6000("1902")});
        EXPECT_EQ(dialog.edtDestinatarios->text(), QStringLiteral("ANA@x.br"));
        // Enter adds a new one, sorted and ticked, and empties the box.
        dialog.edtDestinatarios->setText(QStringLiteral(" Bia@x.br "));
        dialog.edtDestinatarios->setFocus();
        QTest::keyClick(dialog.edtDestinatarios, Qt::Key_Return);
        EXPECT_EQ(dialog.Addresses(), (QStringList{"ana@x.br", "Bia@x.br", "zeca@x.br"}));
        EXPECT_TRUE(dialog.edtDestinatarios->text().isEmpty());
        // Unticked stays listed but receives nothing; "-" removes and keeps the position.
        dialog.lstDestinatarios->item(2)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(dialog.TickedAddresses(), (QStringList{"ana@x.br", "Bia@x.br"}));
        dialog.lstDestinatarios->setCurrentRow(0);
        QTest::mouseClick(dialog.SpeedButton2, Qt::LeftButton);
        EXPECT_EQ(dialog.Addresses(), (QStringList{"Bia@x.br", "zeca@x.br"}));
        // Removing row 0 moves the next address into it, so the selection stays at the same
        // position and "-" can be pressed repeatedly.
        EXPECT_EQ(dialog.lstDestinatarios->currentRow(), 0);
        QTest::mouseClick(dialog.btnNone, Qt::LeftButton);
        EXPECT_TRUE(dialog.TickedAddresses().isEmpty());
        QTest::mouseClick(dialog.btnAll, Qt::LeftButton);
        EXPECT_EQ(dialog.TickedAddresses().size(), 2);
        dialog.edtAssunto->setText(QStringLiteral("Outro assunto"));
        // Closing by cancel is the interesting case, because the changes must be stored even so.
        // The block then destroys the dialog before the files are read.
        QTest::mouseClick(dialog.btnCancelar, Qt::LeftButton);
    }
    EXPECT_EQ(readHomeFile(QStringLiteral("sndmail_subject.txt")), QByteArray("Outro assunto"));
    // Entries are joined by CR LF with none after the last, unlike the input written above.
    EXPECT_EQ(readHomeFile(QStringLiteral("sndmail_to.txt")), QByteArray("Bia@x.br\r\nzeca@x.br"));
}

TEST(MailHandOver, AwkwardNamesAreAttachedAsCleanCopiesAndPlainOnesAsThey)
{
    // A space does not make a name awkward, so the original path comes back and no copy is made.
    const QString plain = writeHomeFile(QStringLiteral("fotos/praia 1.jpg"), "p");
    EXPECT_EQ(AttachablePath(plain, home()), plain);
    for (const char* name : {"a\"b.jpg", "it's.jpg", "x,y.jpg", "tab\there.jpg", "line\nbreak.jpg"}) {
        // The name doubles as the content, so a copy taken from the wrong file would be noticed.
        const QString awkward = writeHomeFile(QStringLiteral("fotos/") + QString::fromUtf8(name), name);
        const QString copy = AttachablePath(awkward, home() + QStringLiteral("tmp"));
        ASSERT_FALSE(copy.isEmpty()) << name;
        EXPECT_TRUE(copy.startsWith(home() + QStringLiteral("tmp/pictrova-mail-"))) << copy.toStdString();
        EXPECT_EQ(FileBytes(copy), QByteArray(name));
        // Looks at the complete path and not just the file name, because the folder is part of the
        // argument as well.
        for (QChar c : copy)
            EXPECT_TRUE(c.unicode() >= 0x20 && !QStringLiteral("\"',`").contains(c)) << copy.toStdString();
    }
}

TEST(MailHandOver, TheMailProgramReceivesTheExactArgumentVectorWithoutAShell)
{
    QDir().mkpath(home() + QStringLiteral("tmp"));
    const QByteArray oldTemp = qgetenv("TMPDIR");
    // Qt takes the temporary folder from TMPDIR on Unix, so the copies land inside the test home
    // where their path can be checked.
    qputenv("TMPDIR", QFile::encodeName(home() + QStringLiteral("tmp")));
    // A shell would run the command in this name and create a file called pwned. None of its
    // characters needs a copy, so the path is passed on unchanged.
    const QString a = writeHomeFile(QStringLiteral("fotos/$(touch pwned) a.jpg"), "a");
    const QString b = writeHomeFile(QStringLiteral("fotos/o'neil, \"b\".jpg"), "b");
    RecordingXdgEmail xdg;
    QString error;
    ASSERT_TRUE(HandOverToMailProgram({QStringLiteral("Férias; `rm -rf ~` $HOME"), {"ana@x.br", "bia@x.br"}, {a, b}}, &error))
        << error.toStdString();
    const QStringList args = xdg.Arguments();
    // One for --utf8, two for the subject, two for each of the two attachments and one for each of
    // the two addresses: 1 + 2 + 4 + 2 = 9.
    ASSERT_EQ(args.size(), 9) << args.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(args.mid(0, 5), (QStringList{"--utf8", "--subject", QStringLiteral("Férias; `rm -rf ~` $HOME"), "--attach", a}));
    EXPECT_EQ(args[5], QStringLiteral("--attach"));
    // The apostrophe, the comma and both quotes each become an underscore, while the spaces stay.
    EXPECT_TRUE(args[6].endsWith(QStringLiteral("/o_neil_ _b_.jpg"))) << args[6].toStdString();
    EXPECT_EQ(FileBytes(args[6]), QByteArray("b"));
    EXPECT_EQ(args.mid(7), (QStringList{"ana@x.br", "bia@x.br"}));
    // A relative name would be created in the working directory, so that is checked along with the
    // folder of the pictures.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("pwned")));
    EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("fotos/pwned")));
    EXPECT_TRUE(args[6].startsWith(home() + QStringLiteral("tmp/pictrova-mail-")));
    // The environment belongs to the whole process, and later tests would otherwise inherit this
    // folder.
    qputenv("TMPDIR", oldTemp);
}

TEST(MailHandOver, MissingOrFailingMailProgramIsReportedToTheUser)
{
    macro_test::UsePortugueseTexts();
    platform::ScriptedDialogs dialogs;
    const QByteArray oldPath = qgetenv("PATH");
    // Searching a folder without the program makes the start itself fail, which is reported
    // through the return value and the error text.
    qputenv("PATH", QFile::encodeName(home() + QStringLiteral("vazio")));
    QString error;
    EXPECT_FALSE(HandOverToMailProgram({QStringLiteral("s"), {}, {"/x.jpg"}}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("xdg-email"))) << error.toStdString();
    qputenv("PATH", oldPath);

    {
        RecordingXdgEmail failing(3);
        // The program does start, so the call succeeds. Its failure becomes known when it exits,
        // too late for the return value, and is shown in a dialog instead.
        ASSERT_TRUE(HandOverToMailProgram({QStringLiteral("s"), {}, {"/x.jpg"}}, &error));
        failing.Arguments();
        QElapsedTimer timer;
        timer.start();
        // qWait keeps the event loop running, without which the end of the program could not be
        // noticed. The limit of 10 seconds turns a missing message into a failed check instead of
        // a hang.
        while (dialogs.messages().isEmpty() && timer.elapsed() < 10000)
            QTest::qWait(20);
    }
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The 3 given to the recorder above has to appear in the message.
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("3"))) << dialogs.messages()[0].toStdString();
}
