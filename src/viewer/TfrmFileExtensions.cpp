/*
 * Associates image extensions with the program and can undo it from a list kept on disk.
 * btnOkClick records the former default of an extension before it writes the new one, and
 * BitBtn1Click writes the recorded defaults back. Both go through TShellExt for the system's
 * settings and through the same two-lines-per-pair format. The order of recording first and
 * writing second matters: once the new default is in place, the old one can no longer be read.
 */
#include "viewer/TfrmFileExtensions.h"

#include "core/CLLang.h"
#include "core/AppError.h"
#include "core/ConfigStore.h"
#include "core/Conversions.h"
#include "core/Messages.h"
#include "core/SafeWrite.h"
#include "core/Tags.h"
#include "core/TextCodec.h"
#include "platform/DesktopEntry.h"
#include "viewer/TShellExt.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Message(int number)
{
    return GetText(QStringLiteral("6000"), QString::number(number));
}

struct RestorePair {
    QString extension;
    QString former;
};

QList<RestorePair> ReadRestoreList(const QStringList& lines)
{
    QList<RestorePair> pairs;
    // Lines are taken in twos, and a last line without a partner is ignored: five lines give the
    // pairs 0-1 and 2-3. An empty second line is a valid value, so it must not be skipped, or the
    // later pairs would shift.
    for (int i = 0; i + 1 < lines.size(); i += 2)
        pairs.append({lines.at(i).trimmed(), lines.at(i + 1).trimmed()});
    return pairs;
}

// The reverse of ReadRestoreList. An extension with no former default still writes its empty line:
// ".png" with an empty value becomes ".png", CRLF, CRLF.
QByteArray RestoreListBytes(const QList<RestorePair>& pairs)
{
    QString text;
    for (const RestorePair& pair : pairs)
        text += pair.extension + QStringLiteral("\r\n") + pair.former + QStringLiteral("\r\n");
    return text.toUtf8();
}

// The former default recorded for the extension, or for another extension of
// the same MIME type (".jpg" and ".jpeg" share one default).
const RestorePair* RecordedFor(const QList<RestorePair>& pairs, const TShellExt& ext)
{
    // Returns a pointer into the caller's list, which is good only until that list is changed.
    for (const RestorePair& pair : pairs) {
        if (pair.extension.compare(ext.Extension(), Qt::CaseInsensitive) == 0)
            return &pair;
        TShellExt other;
        other.SetExtension(pair.extension);
        // Without the test for an empty type, two extensions of unknown type would count as
        // sharing a default.
        if (!ext.MimeType().isEmpty() && other.MimeType() == ext.MimeType())
            return &pair;
    }
    return nullptr;
}

} // namespace

TfrmFileExtensions::TfrmFileExtensions(QWidget* parent) : TfrmPrincipal(parent, 1000)
{
    setObjectName(QStringLiteral("frmFileExtensions"));
    setWindowTitle(QStringLiteral("Extensões de arquivos"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    // A public field that btnOkClick reads on each click, so a caller can set another program
    // after construction.
    ProgramPath = ProgramFolder() + QStringLiteral("pictrova");

    auto* layout = new QVBoxLayout(this);
    // The layout fixes the dialog to its size hint, which is why the two wrapped labels get a
    // width of their own.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    lbTexto = Named(new QLabel(QStringLiteral("O Pictrova pode abrir diversos formatos de imagens. Selecione abaixo os "
                                              "formatos os quais você deseja que ele seja o software padrão de abertura."),
                               this),
                    "lbTexto", 6);
    lbTexto->setWordWrap(true);
    lbTexto->setFixedWidth(420);
    layout->addWidget(lbTexto);
    ckbExtension = Named(new QListWidget(this), "ckbExtension");
    for (const char* extension : {".jpg", ".jpeg", ".gif", ".png", ".bmp", ".wmf"}) {
        auto* item = new QListWidgetItem(QString::fromLatin1(extension), ckbExtension);
        // Rows can be ticked but not selected, as the selectable flag is left out.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    // Tall enough for the six extensions, without an empty stretch below.
    ckbExtension->setFixedHeight(ckbExtension->sizeHintForRow(0) * ckbExtension->count() + 2 * ckbExtension->frameWidth()
                                 + 4);
    layout->addWidget(ckbExtension);
    btnOk = Named(new QPushButton(QStringLiteral("&Associar extensões selecionadas ao Pictrova"), this), "btnOk", 2);
    BitBtn2 = Named(new QPushButton(QStringLiteral("Não associar arquivos de imagem ao Pictrova"), this), "BitBtn2", 3);
    BitBtn1 = Named(new QPushButton(QStringLiteral("Restaurar associações das imagens"), this), "BitBtn1", 4);
    lbRestaurar = Named(
        new QLabel(QStringLiteral("Associa a abertura dos arquivos de imagem aos programas que estavam associados antes do "
                                  "Pictrova ser instalado. Esta opção pode ser executada em qualquer momento, acessando o "
                                  "menu Arquivos / Configurações e ,em seguida, escolhendo a opção \"Extensões dos "
                                  "arquivos\"."),
                   this),
        "lbRestaurar", 5);
    lbRestaurar->setWordWrap(true);
    lbRestaurar->setFixedWidth(420);
    layout->addWidget(btnOk);
    layout->addWidget(BitBtn2);
    layout->addWidget(BitBtn1);
    layout->addWidget(lbRestaurar);

    ckbVerificar = Named(new QCheckBox(QStringLiteral("Sempre fazer esta verificação"), this), "ckbVerificar");
    ckbVerificar->hide();
    // If the setting cannot be read or converted, the box stays unticked, and closeEvent will
    // store that state.
    try {
        ckbVerificar->setChecked(StrToBoolText(ReadSysConfig(QStringLiteral("show_file_extensions"))));
    } catch (const AppError&) {
    }

    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TfrmFileExtensions::closeEvent(QCloseEvent* event)
{
    // Also reached from the buttons, since their handlers call close(). A setting that cannot be
    // stored must not keep the dialog open.
    try {
        WriteSysConfig(QStringLiteral("show_file_extensions"), BoolToText(ckbVerificar->isChecked()));
    } catch (const AppError&) {
    }
    TfrmPrincipal::closeEvent(event);
}

void TfrmFileExtensions::Execute(QWidget* parent)
{
    TfrmFileExtensions dialog(parent);
    dialog.ShowModal();
}

QString TfrmFileExtensions::RestoreFilePath()
{
    return AppFolder() + QStringLiteral("restoreExtensions.txt");
}

QStringList TfrmFileExtensions::TickedExtensions() const
{
    QStringList ticked;
    for (int i = 0; i < ckbExtension->count(); ++i)
        if (ckbExtension->item(i)->checkState() == Qt::Checked)
            ticked << ckbExtension->item(i)->text().trimmed();
    return ticked;
}

// Example with ".jpg" and ".jpeg" ticked and nothing recorded: ".jpg" has its default read,
// recorded and replaced. For ".jpeg" RecordedFor then finds the ".jpg" pair by MIME type, so the
// old default is copied from there; reading the system at that point could return this program
// itself.
void TfrmFileExtensions::btnOkClick()
{
    QList<RestorePair> pairs = ReadRestoreList(ReadTextLines(RestoreFilePath()));
    const bool desktopFile = TShellExt::EnsureDesktopFile(ProgramPath);
    for (const QString& extension : TickedExtensions()) {
        TShellExt ext;
        ext.SetExtension(extension);
        if (const RestorePair* recorded = RecordedFor(pairs, ext)) {
            // A match through the MIME type gives this extension a pair of its own. The former
            // value is copied into a new pair before append, because append may move the list's
            // storage and leave "recorded" dangling.
            if (recorded->extension.compare(extension, Qt::CaseInsensitive) != 0)
                pairs.append(RestorePair{extension, QString(recorded->former)});
        } else {
            // When the present default cannot be read, the extension is neither recorded nor
            // changed, so no default is replaced without a way back.
            if (!ext.ReadAssociation())
                continue;
            pairs.append({extension, ext.OpenWith});
        }
        // An extension that cannot be written stays as it was; the others go on.
        if (desktopFile)
            ext.WriteAssociation(platform::desktopEntryId());
    }
    WriteFileSafely(RestoreFilePath(), RestoreListBytes(pairs), false);
    ShowInfo(Message(1001));
    close();
}

void TfrmFileExtensions::BitBtn1Click()
{
    bool ok = false;
    const QString text = ReadTextFile(RestoreFilePath(), &ok);
    if (!ok) {
        ShowError(Message(1004));
        return;
    }
    // One failure makes the whole result false, but the loop goes on with the remaining pairs.
    bool restored = true;
    for (const RestorePair& pair : ReadRestoreList(SplitLines(text))) {
        TShellExt ext;
        ext.SetExtension(pair.extension);
        // WriteAssociation stands on the left of && on purpose: the other way round, the first
        // failure would stop the later extensions from being restored.
        restored = ext.WriteAssociation(pair.former) && restored;
    }
    // The dialog stays open after a failure and the list file is not altered, so the user can try
    // again.
    if (!restored) {
        ShowError(Message(1004));
        return;
    }
    ShowInfo(Message(1002));
    close();
    // Shown after the dialog has gone from the screen. The object itself still exists when it was
    // opened by Execute, which holds it on the stack until ShowModal returns.
    ShowInfo(Message(1003));
}
