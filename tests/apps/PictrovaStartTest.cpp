// Black-box runs of the main program: it starts whatever state its settings
// and language file are in, and closes with status 0.
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>

using testing_support::home;
using testing_support::readHomeFile;
using testing_support::sourceDir;
using testing_support::writeHomeFile;

namespace {

struct RunResult {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QByteArray dialogs;
};

// Starts pictrova with the test's data folder, waits until its main window has
// been shown (the language file gets that window's caption section), then asks
// it to close.
RunResult startAndClose(const QStringList& args, const QString& languageFile)
{
    const QByteArray caption = args.contains(QStringLiteral("editor")) ? "[2900]" : "[100]";
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PICTROVA_HOME"), home());
    env.insert(QStringLiteral("PICTROVA_DIALOG_LOG"), home() + QStringLiteral("dialogs.log"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("xdg"));
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/pictrova"), args);
    EXPECT_TRUE(process.waitForStarted(10000));
    // Shown once the main window's caption text is in the language file; a
    // language file that cannot be written never gets it, so wait 3 s at most.
    for (int i = 0; i < 30; ++i) {
        QFile f(languageFile);
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        if (bytes.contains(caption))
            break;
        QThread::msleep(100);
    }
    QThread::msleep(300);
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    EXPECT_TRUE(process.waitForFinished(20000));
    return {process.exitCode(), process.exitStatus(), readHomeFile(QStringLiteral("dialogs.log"))};
}

void installShippedData()
{
    const QString data = sourceDir() + QStringLiteral("/data/");
    QFile::copy(data + QStringLiteral("config.ini"), home() + QStringLiteral("config.ini"));
    QDir().mkpath(home() + QStringLiteral("lang"));
    QFile::copy(data + QStringLiteral("lang/pt_BR.ini"), home() + QStringLiteral("lang/pt_BR.ini"));
    QFile(home() + QStringLiteral("config.ini")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QFile(home() + QStringLiteral("lang/pt_BR.ini")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

TEST(PictrovaStart, ViewerAndEditorStartAndCloseCleanly)
{
    installShippedData();
    const QString language = home() + QStringLiteral("lang/pt_BR.ini");
    RunResult viewer = startAndClose({}, language);
    EXPECT_EQ(viewer.status, QProcess::NormalExit);
    EXPECT_EQ(viewer.exitCode, 0);
    EXPECT_TRUE(readHomeFile(QStringLiteral("lang/pt_BR.ini")).contains("[100]"));

    RunResult editor = startAndClose({QStringLiteral("editor")}, language);
    EXPECT_EQ(editor.exitCode, 0);
    EXPECT_TRUE(readHomeFile(QStringLiteral("lang/pt_BR.ini")).contains("[2900]"));
}

TEST(PictrovaStart, BrokenSettingsOrTextsNeverStopTheProgram)
{
    struct Case {
        const char* name;
        QByteArray config;      // empty: no config.ini at all
        QByteArray language;    // written to lang.ini when the config points there
        bool readOnly;
    };
    const Case cases[] = {
        {"missing files", {}, {}, false},
        {"empty files", QByteArray("\n"), QByteArray(""), false},
        {"garbage", QByteArray("\x00\xff[[[=\x80\nTEXT_PATH", 17), QByteArray("\xff\xfe\x00garbage=\x01\n[", 15), false},
        {"read-only language file", QByteArray("[SYS CONFIG]\r\nTEXT_PATH=<APP_PATH>/lang.ini\r\n"), QByteArray("[6000]\r\n9=Erro\r\n"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(home()).removeRecursively();
        QDir().mkpath(home());
        if (!c.config.isEmpty())
            writeHomeFile(QStringLiteral("config.ini"), c.config);
        const QString language = writeHomeFile(QStringLiteral("lang.ini"), c.language);
        if (c.readOnly)
            QFile(language).setPermissions(QFile::ReadOwner);
        RunResult run = startAndClose({}, language);
        EXPECT_EQ(run.status, QProcess::NormalExit);
        EXPECT_EQ(run.exitCode, 0);
    }
}
