#pragma once
// "Seleção de imagens", the image basket: a list of files gathered from the
// viewer (and from other programs by drag and drop) and the mass operations
// on it: rotate all, run an adjustment macro on all, rename all by a
// pattern, copy all to a folder, recompress all and send all by e-mail.
// Every per-file operation opens the file in the viewer and relies on the
// viewer saving the image it leaves while this window is visible.
//
// Created hidden once at start-up; closing only hides it, so its list lives
// until the program ends. The commands are in BasketCommands.cpp.
#include "core/TfrmPrincipal.h"

#include <QStringList>

class BasketHost;
class CLMacro;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QToolButton;
class QTreeWidget;

class TfrmRepositorio : public TfrmPrincipal {
    Q_OBJECT
public:
    // host is the viewer (nullptr in editor mode: the commands then do nothing
    // that needs it); macro lists and runs the adjustment macros.
    TfrmRepositorio(CLMacro& macro, BasketHost* host, QWidget* parent = nullptr);

    QMenuBar* MainMenu = nullptr;
    QAction* Rodarscript1 = nullptr;       // "Rodar script" (toggles pnScript)
    QAction* Ajustese1 = nullptr;          // "Renomear arquivos" (toggles pnRename)
    QAction* Copiarparaapasta1 = nullptr;  // "Copiar para a pasta..."
    QAction* Sair1 = nullptr;              // "Sair"
    QToolButton* btnRotateLeft = nullptr;
    QToolButton* btnRotateRight = nullptr;
    QToolButton* btnExcluir = nullptr;
    QToolButton* btnSelectAll = nullptr;
    QToolButton* SpeedButton1 = nullptr;   // send by e-mail
    QToolButton* SpeedButton2 = nullptr;   // move up
    QToolButton* SpeedButton3 = nullptr;   // move down
    QPushButton* btnOtimizar = nullptr;    // "Otimizar arquivos"
    QWidget* pnScript = nullptr;
    QLabel* Label1 = nullptr;              // "Scripts:"
    QComboBox* cmbMacro = nullptr;
    QPushButton* btnMacroPlay = nullptr;   // "&Executar"
    QWidget* pnRename = nullptr;
    QLabel* Label2 = nullptr;              // "Renomear para o formato:"
    QLabel* Label3 = nullptr;              // "Exemplo do resultado:"
    QLineEdit* edtFormato = nullptr;
    QLabel* lbResult = nullptr;
    QComboBox* ComboBox1 = nullptr;        // help on the rename tokens
    QPushButton* btnRenomear = nullptr;    // "&Renomear"
    QTreeWidget* lvFiles = nullptr;
    QPushButton* btnCancelar = nullptr;    // "&Fechar"

    // ---- The list ----
    QStringList Files() const;
    bool ContainsFile(const QString& path) const;
    void AddEntry(const QString& path);
    // Adds files as the viewer hands them (its selected rows or tiles, the
    // folder of its tree, or a drop): a folder adds every image file below
    // it; a plain file is added whatever its extension. Paths already in the
    // basket are skipped.
    void AddFiles(const QStringList& paths);
    void Clear();

    // ---- Rename ----
    QString RenamePreview(int index);
    void DefaultRenamePattern();

    // ---- Commands (events of the controls) ----
    void btnRotateLeftClick() { RotateAll(90); }
    void btnRotateRightClick() { RotateAll(270); }
    void btnExcluirClick();
    void btnSelectAllClick();
    void SpeedButton1Click();
    void SpeedButton2Click() { MoveEntry(-1); }
    void SpeedButton3Click() { MoveEntry(1); }
    void btnOtimizarClick();
    void btnMacroPlayClick();
    void btnRenomearClick();
    void btnCancelarClick();
    void Rodarscript1Click();
    void Ajustese1Click();
    void Copiarparaapasta1Click();
    void edtFormatoChange();
    void lvFilesClick();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildMenu();
    void ConnectCommands();
    void RotateAll(int angle);
    void MoveEntry(int step);
    int SelectedIndex() const;
    void ExpandFolder(const QString& folder);
    void CopyAll(const QString& folder);

    CLMacro& m_macro;
    BasketHost* m_host;
};
