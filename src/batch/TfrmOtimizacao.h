#pragma once
// "Otimizar arquivos" of the image basket: re-saves every basket file at a
// chosen quality, over the file or as a copy with a prefix, and shows the
// total size of the files before and after. It encodes nothing itself: it
// stores its choices in the save dialog's settings ("save_quality",
// "save_option", "save_prefix") and opens the files one after the other in
// the viewer, which saves each file it leaves while the basket is visible.
// Closes only through "&Cancelar" or "&Fechar".
#include "core/TfrmMatrizDialog.h"

#include <QStringList>
#include <cstdint>

class BasketHost;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

class TfrmOtimizacao : public TfrmMatrizDialog {
    Q_OBJECT
public:
    TfrmOtimizacao(const QStringList& files, BasketHost* host, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label8 = nullptr;          // "Qualidade da imagem"
    QSlider* trQualidade = nullptr;    // 0 to 20, five quality points a step
    QLabel* lbQualidade = nullptr;
    QRadioButton* rdbSobrepor = nullptr;
    QRadioButton* rdbCopia = nullptr;
    QLineEdit* edtPrefixo = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* lbMemoriaAntes = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* lbMemoriaDepois = nullptr;
    QPushButton* btnFechar = nullptr;  // "&Fechar", shown once a run ended

    // The slider's quality (position x 5).
    int Quality() const;
    void btnSalvarClick();
    void trQualidadeChange();

    // The total size of the files as the dialog shows it: the bytes / 1000 and
    // / 1,000,000, each with at most one decimal and the locale's separators
    // ("2.345,7Kb ± 2,3Mb" in Portuguese).
    static QString TotalSizeText(int64_t bytes);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void ReadSettings();
    QString TotalOfFiles() const;
    void CloseAllowed();

    QStringList m_files;
    BasketHost* m_host;
    bool m_stopRequested = false;
    bool m_closeAllowed = false;
};
