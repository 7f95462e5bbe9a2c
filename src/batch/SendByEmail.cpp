/*
 * Chooses the files to attach, asks for subject and recipients in a modal dialog, and hands the
 * message over; cancelling ends the command silently.
 */
#include "batch/SendByEmail.h"

#include "batch/BatchTexts.h"
#include "batch/MailHandOver.h"
#include "batch/TfrmEnviarEmails.h"
#include "core/Messages.h"

#include <QLineEdit>

QStringList EmailAttachments(bool basketVisible, const QStringList& basket, const QStringList& selection,
                             const QString& openImage)
{
    // A visible but empty basket falls back to the open image, not to the selection.
    QStringList files = basketVisible ? basket : selection;
    if (files.isEmpty() && !openImage.isEmpty())
        files << openImage;
    return files;
}

void SendByEmail(const QStringList& attachments, QWidget* parent)
{
    TfrmEnviarEmails dialog(parent);
    if (attachments.isEmpty()) {
        ShowError(BatchText(129));
        return;
    }
    dialog.SetAttachmentCount(static_cast<int>(attachments.size()));
    if (dialog.ShowModal() != mrOk)
        return;
    QString error;
    // error is filled only when the call returns false.
    if (!HandOverToMailProgram({dialog.edtAssunto->text().trimmed(), dialog.TickedAddresses(), attachments}, &error))
        ShowError(error);
}
