/*
 * Answers dialogs without showing anything: each override appends a line through one shared
 * helper, then returns a fixed result. Message boxes get an agreeing reply, input boxes give back
 * the value they were offered, and choosers report a cancel.
 */
#include "platform/AutoDialogs.h"

#include <QFile>

namespace platform {

AutoDialogs::AutoDialogs(QString logPath) : m_logPath(std::move(logPath)) {}

void AutoDialogs::log(const QString& kind, const QString& caption, const QString& text)
{
    // Opened and closed within the call, so the line is handed to the file before the caller gets
    // its answer. When the file cannot be opened the dialog is still answered, only unlogged.
    QFile f(m_logPath);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    QString line = kind + QLatin1Char('|') + caption + QLatin1Char('|') + text;
    // The pair \r\n goes first, or its \r would be left in the line.
    line.replace(QLatin1String("\r\n"), QLatin1String("\\n")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    f.write(line.toUtf8() + '\n');
}

Answer AutoDialogs::messageBox(QWidget*, const QString& caption, const QString& text, BoxIcon,
                               BoxButtons buttons)
{
    log(QStringLiteral("message"), caption, text);
    return (buttons == BoxButtons::YesNo || buttons == BoxButtons::YesNoCancel) ? Answer::Yes : Answer::Ok;
}

std::optional<QString> AutoDialogs::inputBox(QWidget*, const QString& caption, const QString& prompt,
                                             const QString& value)
{
    log(QStringLiteral("input"), caption, prompt);
    return value;
}

QString AutoDialogs::openFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    log(QStringLiteral("open"), caption, QString());
    return {};
}

QString AutoDialogs::saveFileName(QWidget*, const QString& caption, const QString&, const QString&)
{
    log(QStringLiteral("save"), caption, QString());
    return {};
}

QString AutoDialogs::folderName(QWidget*, const QString& caption, const QString&)
{
    log(QStringLiteral("folder"), caption, QString());
    return {};
}

std::optional<QColor> AutoDialogs::colour(QWidget*, const QColor&)
{
    log(QStringLiteral("colour"), QString(), QString());
    return std::nullopt;
}

} // namespace platform
