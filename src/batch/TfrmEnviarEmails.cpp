/*
 * Collects the subject and the recipients of a message in a sorted list with check boxes. The
 * constructor builds the controls and then fills them from two remembered text files; closing
 * writes both files back once. Every address enters the list through InsertSorted, which keeps the
 * order, while the duplicate check belongs to SpeedButton1Click alone. The list widget itself
 * holds the addresses and their ticks, so there is no second copy to keep in step.
 */
#include "batch/TfrmEnviarEmails.h"

#include "batch/BatchTexts.h"
#include "core/ConfigStore.h"
#include "core/FormatText.h"
#include "core/Messages.h"
#include "core/SafeWrite.h"
#include "core/Tags.h"
#include "core/TextCodec.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The name is appended directly, so the path depends on AppFolder() ending with a separator.
QString SubjectFile()
{
    return AppFolder() + QStringLiteral("sndmail_subject.txt");
}

QString AddressFile()
{
    return AppFolder() + QStringLiteral("sndmail_to.txt");
}

} // namespace

TfrmEnviarEmails::TfrmEnviarEmails(QWidget* parent) : TfrmMatrizDialog(parent, 1900)
{
    setObjectName(QStringLiteral("frmEnviarEmails"));
    setWindowTitle(QStringLiteral("Enviar por e-mail"));
    // The controls must exist before LoadRemembered writes into them.
    BuildControls();
    LoadRemembered();
    edtAssunto->setFocus();
}

void TfrmEnviarEmails::BuildControls()
{
    btnSalvar->setText(QStringLiteral("&Enviar"));
    SetTag(btnSalvar, 20);
    SetTag(btnCancelar, 21);

    auto* grid = new QGridLayout(Body());
    lbSelectedImages = Named(new QLabel(QStringLiteral("0 arquivos selecionados."), Body()), "lbSelectedImages", 2);
    QFont bold = lbSelectedImages->font();
    bold.setBold(true);
    lbSelectedImages->setFont(bold);
    grid->addWidget(lbSelectedImages, 0, 0, 1, 3);
    Label1 = Named(new QLabel(QStringLiteral("Assunto"), Body()), "Label1", 3);
    edtAssunto = Named(new QLineEdit(Body()), "edtAssunto");
    edtAssunto->setMinimumWidth(320);
    Label1->setBuddy(edtAssunto);
    grid->addWidget(Label1, 1, 0, 1, 3);
    grid->addWidget(edtAssunto, 2, 0, 1, 3);
    Label3 = Named(new QLabel(QStringLiteral("Adicionar destinatário"), Body()), "Label3", 4);
    edtDestinatarios = Named(new QLineEdit(Body()), "edtDestinatarios");
    SpeedButton1 = Named(new QToolButton(Body()), "SpeedButton1", 5);
    SpeedButton1->setText(QStringLiteral("+"));
    SpeedButton2 = Named(new QToolButton(Body()), "SpeedButton2", 6);
    SpeedButton2->setText(QStringLiteral("-"));
    grid->addWidget(Label3, 3, 0, 1, 3);
    grid->addWidget(edtDestinatarios, 4, 0);
    grid->addWidget(SpeedButton1, 4, 1);
    grid->addWidget(SpeedButton2, 4, 2);
    lstDestinatarios = Named(new QListWidget(Body()), "lstDestinatarios");
    lstDestinatarios->setMinimumHeight(140);
    grid->addWidget(lstDestinatarios, 5, 0, 1, 3);
    auto* select = new QHBoxLayout;
    Label6 = Named(new QLabel(QStringLiteral("Selecionar:"), Body()), "Label6", 7);
    btnAll = Named(new QPushButton(QStringLiteral("&Todos"), Body()), "btnAll", 8);
    btnNone = Named(new QPushButton(QStringLiteral("&Nenhum"), Body()), "btnNone", 9);
    select->addWidget(Label6);
    select->addWidget(btnAll);
    select->addWidget(btnNone);
    select->addStretch(1);
    grid->addLayout(select, 6, 0, 1, 3);

    // The lambdas drop the checked argument that clicked carries, and let the handlers be called
    // directly as well, as FormKeyDown does.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(lstDestinatarios, &QListWidget::itemClicked, this, [this] { lstDestinatariosClick(); });
    connect(btnAll, &QPushButton::clicked, this, [this] { TickAll(true); });
    connect(btnNone, &QPushButton::clicked, this, [this] { TickAll(false); });
}

// The subject file is read first, and if that fails the address file is not read either. Blank
// lines are skipped, and each remembered address comes back ticked.
void TfrmEnviarEmails::LoadRemembered()
{
    bool read = false;
    const QString subject = ReadTextFile(SubjectFile(), &read);
    if (!read)
        return;
    edtAssunto->setText(subject.trimmed());
    for (const QString& line : ReadTextLines(AddressFile())) {
        const QString address = line.trimmed();
        if (!address.isEmpty())
            InsertSorted(address);
    }
}

void TfrmEnviarEmails::SaveRemembered()
{
    // The flag is set before the writes, so a second close event neither writes again nor repeats
    // the error message.
    if (m_saved)
        return;
    m_saved = true;
    const WriteResult subject = WriteFileSafely(SubjectFile(), edtAssunto->text().toUtf8(), false);
    // This write is tried even if the subject failed, and one message covers either failure.
    // Unticked addresses are saved too, but the ticks themselves are not.
    const WriteResult addresses = WriteFileSafely(AddressFile(), Addresses().join(QStringLiteral("\r\n")).toUtf8(), false);
    if (!subject.ok || !addresses.ok)
        ShowError(BatchText(1901));
}

// Finds the first row whose text sorts after the new address, ignoring case, and inserts there.
// With "a" and "C" in the list, "b" passes row 0 and stops at row 1; "d" passes both and is
// appended. The search relies on the list already being sorted.
void TfrmEnviarEmails::InsertSorted(const QString& address)
{
    int row = 0;
    while (row < lstDestinatarios->count()
           && QString::compare(lstDestinatarios->item(row)->text(), address, Qt::CaseInsensitive) <= 0)
        ++row;
    auto* item = new QListWidgetItem(address);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // An item has no check box until a check state is set, so the flag alone would not be enough.
    item->setCheckState(Qt::Checked);
    lstDestinatarios->insertItem(row, item);
}

QStringList TfrmEnviarEmails::Addresses() const
{
    QStringList all;
    for (int i = 0; i < lstDestinatarios->count(); ++i)
        all << lstDestinatarios->item(i)->text().trimmed();
    return all;
}

QStringList TfrmEnviarEmails::TickedAddresses() const
{
    QStringList ticked;
    for (int i = 0; i < lstDestinatarios->count(); ++i)
        if (lstDestinatarios->item(i)->checkState() == Qt::Checked)
            ticked << lstDestinatarios->item(i)->text().trimmed();
    return ticked;
}

// The count replaces the placeholder in text 130.
void TfrmEnviarEmails::SetAttachmentCount(int count)
{
    lbSelectedImages->setText(FormatText(BatchText(130), {QString::number(count)}));
}

void TfrmEnviarEmails::SpeedButton1Click()
{
    const QString address = edtDestinatarios->text().trimmed();
    if (address.isEmpty())
        return;
    // Case is ignored, so "A@x" is refused when "a@x" is listed. The typed text stays in the field
    // to be corrected; only a successful add clears it.
    if (Addresses().contains(address, Qt::CaseInsensitive)) {
        ShowError(BatchText(1902));
        return;
    }
    InsertSorted(address);
    edtDestinatarios->clear();
}

void TfrmEnviarEmails::SpeedButton2Click()
{
    const int row = lstDestinatarios->currentRow();
    if (row < 0)
        return;
    // takeItem() removes the item from the list and passes ownership to the caller, so it has to
    // be deleted here.
    delete lstDestinatarios->takeItem(row);
    lstDestinatarios->setFocus();
    // The item that followed has moved up into the same row, so repeated deletes walk down the
    // list. After removing row 1 of three, the former row 2 becomes current; after removing the
    // last row, nothing is set here.
    if (row < lstDestinatarios->count())
        lstDestinatarios->setCurrentRow(row);
}

// Copies the clicked address to the input field but leaves it in the list, so adding it again
// unchanged is reported as a duplicate.
void TfrmEnviarEmails::lstDestinatariosClick()
{
    if (QListWidgetItem* item = lstDestinatarios->currentItem())
        edtDestinatarios->setText(item->text());
}

void TfrmEnviarEmails::TickAll(bool ticked)
{
    for (int i = 0; i < lstDestinatarios->count(); ++i)
        lstDestinatarios->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool TfrmEnviarEmails::FormKeyDown(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter in the recipient field adds the address and is reported as handled, so the base dialog
    // does not see the key.
    if (enter && edtDestinatarios->hasFocus()) {
        SpeedButton1Click();
        return true;
    }
    // Delete removes a recipient only while the list has the focus; in the text fields it still
    // has to erase characters.
    if (event->key() == Qt::Key_Delete && lstDestinatarios->hasFocus()) {
        SpeedButton2Click();
        return true;
    }
    return TfrmMatrizDialog::FormKeyDown(event);
}

void TfrmEnviarEmails::closeEvent(QCloseEvent* event)
{
    // Saving comes before the base class handles the event and does not depend on how the dialog
    // was closed.
    SaveRemembered();
    TfrmMatrizDialog::closeEvent(event);
}
