#pragma once
// The commands of the adjustments panel's "Scripts" tab and of "Replicar
// ajustes". The panel holds the controls; this object finds them by name
// under the panel, connects their events and runs the commands:
//   lstMacro (QListWidget) "Ajustes pré-definidos", mmoMacroDescricao (a
//   read-only QPlainTextEdit or QTextEdit) "Descrição", the buttons
//   btnASalvar "Gravar ajustes", btnAExecutar "Executar", btnAEditar
//   "Editar", btnAExcluir "Excluir", btnALote "Cesta de fotos" and
//   btnLastAdjusts "Replicar ajustes" (any QAbstractButton; a control that is
//   missing is skipped).
// The panel must not connect these controls itself. Its AdjustmentSliders::
// RefreshScriptButtons calls UpdateButtons.
//
// With a host (the viewer's panel) the tab fills the list at once, and
// refills it whenever a new macro is saved. Without one (the layer editor's
// effects window) only "Executar" and the double click remain; the others are
// hidden and recording counts as inactive.
#include <QObject>
#include <QPointer>
#include <QString>

class CLMacro;
class MacroHost;
class QAbstractButton;
class QListWidget;
class QWidget;
class TfrmGravarScript;

class MacroScriptsTab : public QObject {
    Q_OBJECT
public:
    MacroScriptsTab(QWidget* panel, CLMacro& macro, MacroHost* host);
    ~MacroScriptsTab() override;

    QListWidget* lstMacro = nullptr;
    QWidget* mmoMacroDescricao = nullptr;
    QAbstractButton* btnASalvar = nullptr;
    QAbstractButton* btnAExecutar = nullptr;
    QAbstractButton* btnAEditar = nullptr;
    QAbstractButton* btnAExcluir = nullptr;
    QAbstractButton* btnALote = nullptr;
    QAbstractButton* btnLastAdjusts = nullptr;

    // The list from ListMacros, then the buttons.
    void FillList();
    // "Gravar ajustes" unless recording; "Executar", "Editar" and "Excluir"
    // only while the list has the keyboard focus and an entry is selected.
    void UpdateButtons();
    // Line 17 of the selected macro file in "Descrição"; a file that cannot
    // be read or has fewer than 18 lines leaves the text shown.
    void ShowDescription();

    void btnASalvarClick();
    void btnAExecutarClick();
    void btnAEditarClick();
    void btnAExcluirClick();
    void btnALoteClick();
    void btnLastAdjustsClick();

    // The macro folder + the selected name (the folder alone without one).
    QString SelectedMacroPath() const;
    QString SelectedMacroName() const;
    bool Recording() const;
    TfrmGravarScript* RecordingWindow() const { return m_recorder; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetDescription(const QString& text);

    CLMacro& m_macro;
    MacroHost* m_host;
    QPointer<TfrmGravarScript> m_recorder;
    // The list's viewport, kept so the event filter never has to ask a
    // list that is being destroyed for it.
    QObject* m_listViewport = nullptr;
};
