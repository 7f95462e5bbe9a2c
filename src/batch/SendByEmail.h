#pragma once
// The command every "Enviar por e-mail" runs: asks for the subject and the
// recipients, then hands the message with its attachments to the user's
// e-mail program (MailHandOver.h).
#include <QStringList>

class QWidget;

// The files to attach: every basket entry while the basket window is
// visible, else the viewer's selection; when that gives nothing, the image
// open in the viewer (if any).
QStringList EmailAttachments(bool basketVisible, const QStringList& basket, const QStringList& selection,
                             const QString& openImage);

// Without attachments shows 6000/129 and asks nothing.
void SendByEmail(const QStringList& attachments, QWidget* parent = nullptr);
