#pragma once
// "Configurações": a tree of three pages (file associations, general settings,
// history) beside their panels. There is no cancel: every control stores its
// setting in "SYS CONFIG" as soon as it changes, and opening the dialog stores
// the program's current values of the settings it covers (the hidden ones too).
// Changes of "show_full_screen", "history_qtd" and "history_max" reach the
// viewer at its next start; the other copies are refreshed when it closes.
#include "core/TfrmPrincipal.h"

class TdtmPrincipal;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

class TfrmConfig : public TfrmPrincipal {
    Q_OBJECT
public:
    explicit TfrmConfig(TdtmPrincipal& dm, QWidget* parent = nullptr);

    // The viewer's menu entry: the dialog, modal, freed when closed.
    static void Execute(TdtmPrincipal& dm, QWidget* parent = nullptr);

    QLabel* lbTitulo = nullptr;
    QTreeWidget* tvOpcoes = nullptr;
    QStackedWidget* pnPaginas = nullptr;
    QWidget* pnExtensoes = nullptr;
    QWidget* pnGeral = nullptr;
    QWidget* pnHistorico = nullptr;
    QPushButton* btnExtensoes = nullptr;
    QCheckBox* ckbDicas = nullptr;
    QCheckBox* ckSlide = nullptr;
    QLineEdit* edtCache = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Ajustar a cache agora"
    QLabel* lbCacheSize = nullptr;
    QLineEdit* edtHistoricoQtd = nullptr;
    QLineEdit* edtHistoricoMax = nullptr;
    QPushButton* btnSalvar = nullptr; // "&Fechar"

    // Node 0, 1 or 2 of the tree: shows its panel.
    void SelectNode(int node);
    // The number boxes, when they lose the focus.
    void edtCacheExit();
    void edtHistoricoQtdExit();
    void edtHistoricoMaxExit();
    void BitBtn1Click();

protected:
    bool FormKeyDown(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildExtensionsPanel();
    void BuildGeneralPanel();
    void BuildHistoryPanel();
    void StoreCurrentValues();
    void ShowCacheSize();
    // Stores the integer typed in a history box, or the fall-back (shown in the box).
    static void StoreHistoryNumber(QLineEdit* box, const char* key, int fallBack);

    TdtmPrincipal& m_dm;
};
