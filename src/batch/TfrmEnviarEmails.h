#pragma once
// "Enviar por e-mail": the subject and the recipients of a new message. The
// last subject and the address list are remembered in "sndmail_subject.txt"
// and "sndmail_to.txt" (read on creation, written whenever the dialog
// closes); the ticked addresses receive the message.
#include "core/TfrmMatrizDialog.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

class TfrmEnviarEmails : public TfrmMatrizDialog {
    Q_OBJECT
public:
    explicit TfrmEnviarEmails(QWidget* parent = nullptr);

    QLabel* lbSelectedImages = nullptr;
    QLabel* Label1 = nullptr;          // "Assunto"
    QLineEdit* edtAssunto = nullptr;
    QLabel* Label3 = nullptr;          // "Adicionar destinatário"
    QLineEdit* edtDestinatarios = nullptr;
    QToolButton* SpeedButton1 = nullptr; // "+"
    QToolButton* SpeedButton2 = nullptr; // "-"
    QListWidget* lstDestinatarios = nullptr;
    QLabel* Label6 = nullptr;          // "Selecionar:"
    QPushButton* btnAll = nullptr;
    QPushButton* btnNone = nullptr;

    // Every address in list order, and the ticked ones, trimmed.
    QStringList Addresses() const;
    QStringList TickedAddresses() const;
    void SetAttachmentCount(int count);

    void SpeedButton1Click();
    void SpeedButton2Click();
    void lstDestinatariosClick();
    void TickAll(bool ticked);

protected:
    bool FormKeyDown(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void LoadRemembered();
    void SaveRemembered();
    void InsertSorted(const QString& address);

    bool m_saved = false;
};
