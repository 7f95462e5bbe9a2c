/*
 * Asks for a multi-line text in a modal dialog: the caller's string is shown first and is replaced
 * only when the dialog ends with mrOk.
 */
#include "editor/window/dialogs/TfrmEditorInserirTexto.h"

#include "core/Tags.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmEditorInserirTexto::TfrmEditorInserirTexto(QWidget* parent) : TfrmMatrizDialog(parent)
{
    setObjectName(QStringLiteral("frmEditorInserirTexto"));
    setWindowTitle(QStringLiteral("Inserção de texto"));
    SetPlacementEnabled(false);
    btnSalvar->setText(QStringLiteral("OK"));
    // Enter belongs to the text: only a click (or Alt+O) confirms.
    btnSalvar->setDefault(false);
    // Clearing the default flag alone is not enough, since in a QDialog an auto-default button
    // becomes the default again when it gets the focus.
    btnSalvar->setAutoDefault(false);
    btnHelp->hide();

    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(12, 12, 12, 6);
    lbTexto = Named(new QLabel(QStringLiteral("Digite o texto abaixo:"), Body()), "lbTexto");
    mmoTexto = Named(new QPlainTextEdit(Body()), "mmoTexto");
    mmoTexto->setMinimumSize(320, 140);
    layout->addWidget(lbTexto);
    layout->addWidget(mmoTexto);
}

bool TfrmEditorInserirTexto::Execute(QString& text, QWidget* parent)
{
    TfrmEditorInserirTexto dialog(parent);
    dialog.mmoTexto->setPlainText(text);
    dialog.mmoTexto->setFocus();
    if (dialog.ShowModal() != mrOk)
        return false;
    // Reached only on OK, so a cancelled dialog leaves the caller's string untouched.
    text = dialog.mmoTexto->toPlainText();
    return true;
}
