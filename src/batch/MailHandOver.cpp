/*
 * Passes a message to xdg-email in a separate process. HandOverToMailProgram finds the program,
 * runs each attachment through AttachablePath, builds the arguments with XdgEmailArguments and
 * starts the process. It returns once the process has started, so true does not mean that the mail
 * was sent or even that a compose window opened.
 */
#include "batch/MailHandOver.h"

#include "batch/BatchTexts.h"
#include "core/FormatText.h"
#include "core/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

namespace {

bool IsAwkward(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`') || c == QLatin1Char(',')
        || c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control;
}

bool HasAwkward(const QString& text)
{
    return std::any_of(text.begin(), text.end(), IsAwkward);
}

QString NoMailProgramText()
{
    return BatchText(1903, QStringLiteral("Não foi possível abrir o programa de e-mail: o comando xdg-email não foi encontrado. Instale o pacote xdg-utils."));
}

} // namespace

QStringList XdgEmailArguments(const MailMessage& message)
{
    // Each value is its own list element, so spaces need no quoting. The recipients follow the
    // options as bare arguments.
    QStringList arguments{QStringLiteral("--utf8")};
    if (!message.subject.isEmpty())
        arguments << QStringLiteral("--subject") << message.subject;
    for (const QString& file : message.attachments)
        arguments << QStringLiteral("--attach") << file;
    arguments << message.recipients;
    return arguments;
}

QString AttachablePath(const QString& path, const QString& tempFolder)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The whole path is tested, not just the file name: "/home/D'Or/x.jpg" is copied because of
    // its folder.
    if (!HasAwkward(absolute))
        return absolute;
    QDir().mkpath(tempFolder);
    QTemporaryDir folder(tempFolder + QStringLiteral("/pictrova-mail-XXXXXX"));
    // If the temporary path itself holds such a character, a copy there would not help.
    if (!folder.isValid() || HasAwkward(folder.path()))
        return {};
    // Otherwise the folder would vanish with this object on return. From here on a failure has to
    // remove it by hand.
    folder.setAutoRemove(false);
    QString name = QFileInfo(absolute).fileName();
    // Replaced one for one, so "a,b.jpg" becomes "a_b.jpg". The new folder per call keeps equal
    // names from colliding.
    for (QChar& c : name)
        if (IsAwkward(c))
            c = QLatin1Char('_');
    const QString copy = folder.path() + QLatin1Char('/') + name;
    if (!QFile::copy(absolute, copy)) {
        folder.remove();
        return {};
    }
    return copy;
}

// error is written without a null test on failure, so the caller must supply it.
bool HandOverToMailProgram(const MailMessage& message, QString* error)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty()) {
        *error = NoMailProgramText();
        return false;
    }
    MailMessage handed = message;
    handed.attachments.clear();
    // The process starts only after all attachments are ready; one that cannot be prepared cancels
    // the message.
    for (const QString& file : message.attachments) {
        const QString attachable = AttachablePath(file, QDir::tempPath());
        if (attachable.isEmpty()) {
            *error = FormatText(BatchText(1905, QStringLiteral("Não foi possível preparar o arquivo \"%s\" para envio.")), {file});
            return false;
        }
        handed.attachments << attachable;
    }
    // The mail program may keep xdg-email running until it closes, so the
    // process is not waited for; its exit is reported when it comes.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(program);
    process->setArguments(XdgEmailArguments(handed));
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // Connected before start() so that a quick exit is not missed. The handler also frees the
    // process, which nothing else tracks after return.
    QObject::connect(process, &QProcess::finished, process, [process](int exitCode, QProcess::ExitStatus status) {
        if (status == QProcess::NormalExit && exitCode != 0)
            ShowError(FormatText(BatchText(1904, QStringLiteral("O programa de e-mail não pôde ser aberto (xdg-email terminou com o código %d). Verifique se há um programa de e-mail configurado.")),
                                 {QString::number(exitCode)}));
        process->deleteLater();
    });
    process->start();
    // Waits up to ten seconds for the start alone. A process that failed to start never emits
    // finished, so it is deleted here.
    if (!process->waitForStarted(10000)) {
        *error = NoMailProgramText() + QLatin1Char(' ') + process->errorString();
        delete process;
        return false;
    }
    return true;
}
