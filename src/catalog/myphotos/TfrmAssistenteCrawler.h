#pragma once
// The catalog wizard: a window of its own (not modal, freed when closed) that
// edits the crawler's settings "mypicsconfig.txt" and starts the crawler as
// a separate process. It writes the settings whenever it closes, Cancel
// included; only "&Iniciar a catalogação" starts the crawler.
#include "core/TfrmMatrizDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QStackedWidget;

class TfrmAssistenteCrawler : public TfrmMatrizDialog {
    Q_OBJECT
public:
    explicit TfrmAssistenteCrawler(QWidget* parent = nullptr);

    // Creates the wizard and shows it, on its settings page when asked.
    static TfrmAssistenteCrawler* Start(bool settingsPage);

    QStackedWidget* pgcPaginas = nullptr;
    QWidget* tbsInicio = nullptr;
    QWidget* tbsConfig = nullptr;
    QPushButton* BitBtn1 = nullptr;     // "Configurações do catalogador"
    QListWidget* ckbDrives = nullptr;
    QLineEdit* edtQtd = nullptr;
    QLineEdit* edtTamanho = nullptr;
    QListWidget* ckbFileTypes = nullptr;
    QPlainTextEdit* mmoDiscard = nullptr;
    QCheckBox* ckbOcioso = nullptr;
    QPushButton* BitBtn2 = nullptr;     // "Restaurar configuração padrão"
    // Settings line 2: one folder to search instead of the drives; no control shows it.
    QString SearchFolder;

    void ShowSettingsPage();
    void SetDefaultExclusions();
    void BitBtn2Click();
    void btnSalvarClick();
    // Writes "mypicsconfig.txt" from the fields; false when it failed.
    bool WriteSettings() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadSettings();
    QWidget* BuildTopBand();
    QWidget* BuildFirstPage();
    QWidget* BuildSettingsPage();
};
