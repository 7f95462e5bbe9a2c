/*
 * Saves the recorded steps as a macro file in a group folder, with a description and, if wanted, a
 * picture of the current image as example. SaveMacro does its checks and its question about
 * replacing first, then writes the example and last the macro. It returns false whenever the user
 * should correct something or try again, and the dialog closes only on true.
 */
#include "editor/window/macro/TfrmEditorMacroSave.h"

#include "core/CLLang.h"
#include "core/Messages.h"
#include "core/Tags.h"
#include "editor/CLayerArea.h"
#include "editor/EditorMacroFolders.h"
#include "imaging/ImageFileWrite.h"
#include "imaging/JpegEncoder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString MacroText(const char* number)
{
    return GetText(QStringLiteral("6000"), QLatin1String(number));
}

// The composed picture as a JPEG file.
bool WriteExample(CLayerArea& area, const QString& path, QString* error)
{
    Bitmap24 picture;
    // The picture holds what the area renders at this moment, so the caller must choose the tool
    // first.
    area.RenderTo(picture);
    QByteArray bytes;
    JpegEncoder encoder;
    // The file is written only after the encoding succeeded, so a failed encoding leaves an
    // existing example alone.
    return encoder.encode(picture, bytes, error) && WriteImageBytes(path, bytes, error);
}

} // namespace

TfrmEditorMacroSave::TfrmEditorMacroSave(CLayerArea& area, QWidget* parent, const QString& baseFolder)
    : QDialog(parent), m_area(area), m_base(baseFolder.isEmpty() ? EditorMacroFolders::BaseFolder() : baseFolder)
{
    setObjectName(QStringLiteral("frmEditorMacroSave"));
    setWindowTitle(QStringLiteral("Salvar nova macro"));

    lbGrupo = Named(new QLabel(QStringLiteral("Grupo"), this), "lbGrupo");
    cbGrupo = Named(new QComboBox(this), "cbGrupo");
    // Editable, so that a new group can be typed; its folder is created on saving.
    cbGrupo->setEditable(true);
    cbGrupo->addItems(EditorMacroFolders::Groups(m_base));
    lbGrupo->setBuddy(cbGrupo);
    lbNome = Named(new QLabel(QStringLiteral("Nome da macro"), this), "lbNome");
    edtNome = Named(new QLineEdit(this), "edtNome");
    edtNome->setMaxLength(kMaxName);
    lbNome->setBuddy(edtNome);
    lbDescricao = Named(new QLabel(QStringLiteral("Descrição"), this), "lbDescricao");
    edtDescricao = Named(new QLineEdit(this), "edtDescricao");
    edtDescricao->setMaxLength(kMaxDescription);
    lbDescricao->setBuddy(edtDescricao);
    chkExemplo = Named(new QCheckBox(QStringLiteral("Salvar a imagem atual como exemplo. Serve para que, antes de executar "
                                                    "uma macro, o usuário possa saber o que ela faz olhando para um exemplo "
                                                    "de sua aplicação."),
                                     this),
                       "chkExemplo");
    chkExemplo->setChecked(true);
    btnOK = Named(new QPushButton(QStringLiteral("OK"), this), "btnOK");
    btnOK->setDefault(true);
    btnCancelar = Named(new QPushButton(QStringLiteral("&Cancelar"), this), "btnCancelar");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancelar);
    auto* layout = new QVBoxLayout(this);
    // The casts give the list a single element type, which the loop needs; the order here is the
    // order on screen.
    for (QWidget* control : {static_cast<QWidget*>(lbGrupo), static_cast<QWidget*>(cbGrupo),
                             static_cast<QWidget*>(lbNome), static_cast<QWidget*>(edtNome),
                             static_cast<QWidget*>(lbDescricao), static_cast<QWidget*>(edtDescricao),
                             static_cast<QWidget*>(chkExemplo)})
        layout->addWidget(control);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    connect(btnOK, &QPushButton::clicked, this, [this] {
        // On false the dialog stays open with its fields as typed.
        if (SaveMacro())
            accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmEditorMacroSave::SaveMacro()
{
    // Spaces around the group and the name are dropped before the checks, so they do not end up in
    // folder or file names.
    QString group = cbGrupo->currentText().trimmed();
    if (group.isEmpty())
        group = QStringLiteral("default");
    const QString name = edtNome->text().trimmed();
    // Group and name become a folder and a file name: both must stay single
    // entries under the macro folder.
    QString reason;
    if (!EditorMacroFolders::IsSafeName(group, &reason) || !EditorMacroFolders::IsSafeName(name, &reason)) {
        ShowError(reason);
        return false;
    }
    // The group is appended directly, so m_base must end with a separator. mkpath also succeeds
    // when the folder already exists.
    if (!QDir().mkpath(m_base + group)) {
        ShowError(MacroText("3004"));
        return false;
    }
    // The first line of the file is what the execution window shows as the description, so an
    // empty field is replaced by a standard text.
    QStringList description{edtDescricao->text().isEmpty() ? MacroText("3002") : edtDescricao->text()};
    const QString path = EditorMacroFolders::MacroPath(m_base, group, name);
    // Asked before anything is written, so that No keeps the old macro and
    // its example as they were; the dialog stays open for another name.
    if (QFileInfo::exists(path) && !AskYesNo(MacroText("3003")))
        return false;
    // Done before the steps are tested and the example is rendered, so both see the document with
    // the move tool chosen.
    m_area.SetTool(EditorTool::MoveLayer);
    emit moveToolChosen();
    // Without steps nothing is saved, not even the example.
    if (!m_area.Macro().HasSteps())
        return true;
    QString error;
    if (chkExemplo->isChecked()) {
        const QString example = EditorMacroFolders::ExamplePath(m_base, group, name);
        // The example comes before the macro: if it cannot be written, the macro file has not been
        // touched yet.
        if (!WriteExample(m_area, example, &error)) {
            ShowError(MacroText("3004"));
            return false;
        }
        // This second line tells the execution window that there is an example; without it no
        // picture is shown.
        description << example;
    }
    // By now the example may already be on disk; a failure here leaves it there and keeps the
    // dialog open for another try.
    if (!m_area.Macro().Save(path, description, &error)) {
        ShowError(MacroText("3004"));
        return false;
    }
    return true;
}
