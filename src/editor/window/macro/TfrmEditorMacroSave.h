#pragma once
// "Salvar nova macro": the group (an editable list of the existing groups),
// the macro's name and description, and whether the present picture is kept
// as the macro's example. OK saves the recorder's steps as
// base/group/name.mcr (and the example as base/group/name.jpg); a name or
// group that would leave the macro folder is refused with a message.
#include <QDialog>

class CLayerArea;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmEditorMacroSave : public QDialog {
    Q_OBJECT
public:
    // baseFolder: the macro folder, ending with "/"; empty for the program's
    // own (EditorMacroFolders::BaseFolder()).
    explicit TfrmEditorMacroSave(CLayerArea& area, QWidget* parent = nullptr, const QString& baseFolder = QString());

    static constexpr int kMaxName = 50;
    static constexpr int kMaxDescription = 500;

    // The OK steps; true when the dialog may close (saved, or the user kept
    // the old file), false when it stays open (refused name, error shown).
    bool SaveMacro();

    QLabel* lbGrupo = nullptr;
    QComboBox* cbGrupo = nullptr;
    QLabel* lbNome = nullptr;
    QLineEdit* edtNome = nullptr;
    QLabel* lbDescricao = nullptr;
    QLineEdit* edtDescricao = nullptr;
    QCheckBox* chkExemplo = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancelar = nullptr;

signals:
    // The area's tool was set to the move tool.
    void moveToolChosen();

private:
    CLayerArea& m_area;
    QString m_base;
};
