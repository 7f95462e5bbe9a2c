#pragma once
// "Execução de Macros": the groups of the macro folder, the macros of the
// chosen group (several can be selected), the description and the example
// picture of the clicked one. "&Executar" (or a double-click) loads the
// macro into the area's recorder and replays it; "&Excluir" and "&Renomear"
// manage the files. Stays on top; the group index is kept in the setting
// last_macro_folder of section EDITOR.
#include <QDialog>

class CLayerArea;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class TfrmEditorMacroExec : public QDialog {
    Q_OBJECT
public:
    // baseFolder as for TfrmEditorMacroSave.
    explicit TfrmEditorMacroExec(CLayerArea& area, QWidget* parent = nullptr, const QString& baseFolder = QString());

    // Fills the macro list from the group chosen in cbGrupo.
    void RefreshMacroList();
    // Replays the first selected macro; true when it ran (the window then
    // closes). A macro that cannot be read shows its error and closes nothing.
    bool ExecuteSelected();
    void DeleteSelected();
    void RenameSelected();

    QLabel* lbGrupo = nullptr;
    QComboBox* cbGrupo = nullptr;
    QListWidget* lstMacros = nullptr;
    QLabel* lbDescricaoTitulo = nullptr;
    QLabel* lbDescricao = nullptr;
    QLabel* lbExemploTitulo = nullptr;
    QLabel* imgExemplo = nullptr;
    QPushButton* btnExecutar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnRenomear = nullptr;
    QPushButton* btnFechar = nullptr;

signals:
    // A macro was replayed: the layers (and the tool, now the move tool)
    // changed, the layer list must be rebuilt.
    void macroPlayed();

protected:
    void done(int result) override;

private:
    void MacroClicked(QListWidgetItem* item);
    QString GroupFolder() const;

    CLayerArea& m_area;
    QString m_base;
};
