#pragma once
// "Nova macro": the name (which becomes the macro's file name, unchanged) and
// a short description of a new adjustment macro. "&Salvar" closes with OK,
// "&Cancelar" with Cancel; the name is not checked here.
#include "core/TfrmMatrizDialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class TfrmNovaMacro : public TfrmMatrizDialog {
    Q_OBJECT
public:
    explicit TfrmNovaMacro(QWidget* parent = nullptr);

    // Longest description kept.
    static constexpr int kMaxDescription = 255;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* edtNomeMacro = nullptr;
    QLabel* Label3 = nullptr;
    QPlainTextEdit* mmoDescricao = nullptr;

protected:
    void btnHelpClick() override;
    void FormShow() override;

private:
    void mmoDescricaoChange();
};
