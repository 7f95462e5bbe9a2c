#pragma once
// Hands a new message to the user's e-mail program through "xdg-email",
// which opens the program's compose window: the subject, one attachment per
// file and the recipients. The program is found on PATH and started with an
// argument list, never through a shell.
#include <QString>
#include <QStringList>

struct MailMessage {
    QString subject;
    QStringList recipients;
    QStringList attachments; // absolute paths
};

// xdg-email's arguments for the message.
QStringList XdgEmailArguments(const MailMessage& message);

// xdg-email builds the mail program's command line from the attachment
// paths, so a path holding quotes, commas or control characters is replaced
// by a copy under a clean name in a new folder under tempFolder (the copy
// must outlive this call: the mail program reads it later). Other paths come
// back unchanged. Empty when the copy cannot be made.
QString AttachablePath(const QString& path, const QString& tempFolder);

// Starts xdg-email for the message. False, with a message for the user in
// error, when it is not installed or cannot be started; a non-zero exit
// reported later is shown to the user then.
bool HandOverToMailProgram(const MailMessage& message, QString* error);
