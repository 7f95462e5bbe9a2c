#pragma once
// A stand-in for xdg-email placed first on PATH for the life of the object:
// it writes the arguments it receives, each ended by a NUL byte, to "args"
// beside it and exits with the given code.
#include "support/TestHome.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTest>

namespace testing_support {

class RecordingXdgEmail {
public:
    explicit RecordingXdgEmail(int exitCode = 0) : m_oldPath(qgetenv("PATH"))
    {
        m_folder = home() + QStringLiteral("bin/");
        const QString script = writeHomeFile(
            QStringLiteral("bin/xdg-email"),
            QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"%1args.tmp\"\nmv \"%1args.tmp\" \"%1args\"\nexit %2\n")
                .arg(m_folder)
                .arg(exitCode)
                .toUtf8());
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_folder) + ":" + m_oldPath);
    }
    ~RecordingXdgEmail() { qputenv("PATH", m_oldPath); }
    RecordingXdgEmail(const RecordingXdgEmail&) = delete;
    RecordingXdgEmail& operator=(const RecordingXdgEmail&) = delete;

    // The arguments of the last run, waiting up to 10 s for it; the record
    // is then removed for the next run.
    QStringList Arguments() const
    {
        const QString record = m_folder + QStringLiteral("args");
        QElapsedTimer timer;
        timer.start();
        while (!QFileInfo::exists(record) && timer.elapsed() < 10000)
            QTest::qWait(20);
        QFile file(record);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList arguments;
        for (const QByteArray& a : file.readAll().split('\0'))
            arguments << QString::fromUtf8(a);
        arguments.removeLast();
        file.remove();
        return arguments;
    }

private:
    QString m_folder;
    QByteArray m_oldPath;
};

} // namespace testing_support
