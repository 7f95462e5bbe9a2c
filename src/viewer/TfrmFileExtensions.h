#pragma once
// "Extensões de arquivos": makes the program the default for the ticked image
// extensions, and puts back the defaults they had before the first time.
// "restoreExtensions.txt" keeps pairs of lines: an extension, then the desktop
// file id that was the user's default for it before (empty for none); later
// associations never overwrite a pair. The hidden check box "Sempre fazer
// esta verificação" keeps "show_file_extensions": read when the dialog opens,
// stored when it closes.
#include "core/TfrmPrincipal.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class TfrmFileExtensions : public TfrmPrincipal {
    Q_OBJECT
public:
    explicit TfrmFileExtensions(QWidget* parent = nullptr);

    static void Execute(QWidget* parent = nullptr);
    static QString RestoreFilePath();

    // The program the associations start; the running one by default.
    QString ProgramPath;

    QLabel* lbTexto = nullptr;
    QListWidget* ckbExtension = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* BitBtn2 = nullptr; // "Não associar..."
    QPushButton* BitBtn1 = nullptr; // "Restaurar associações..."
    QLabel* lbRestaurar = nullptr;
    QCheckBox* ckbVerificar = nullptr; // never shown

    QStringList TickedExtensions() const;
    void btnOkClick();
    void BitBtn1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
};
