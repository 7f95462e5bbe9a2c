#pragma once
// "Redimensionar Imagem": the largest height and width the picture may keep
// (it only shrinks, keeping its proportions). "&Aplicar" resizes at once and
// leaves the dialog open; OK closes it and the caller resizes with the two
// fields. "Redimensionar para o tamanho que está na tela" proposes the height
// the viewer shows the image at and the width that keeps its proportions.
#include "core/TfrmPrincipal.h"

class CLNegImage;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmAlterarTamanho : public TfrmPrincipal {
    Q_OBJECT
public:
    explicit TfrmAlterarTamanho(CLNegImage& negImage, QWidget* parent = nullptr);

    // The panel's entry: the dialog with both fields filled, shown modally;
    // true on OK with the texts typed in them.
    static bool Execute(CLNegImage& negImage, QString& height, QString& width, QWidget* parent = nullptr);

    QGroupBox* gbTamanho = nullptr; // "Tamaho máximo"
    QLabel* Label1 = nullptr;       // "altura"
    QLineEdit* edtAltura = nullptr;
    QLabel* Label3 = nullptr;       // "pixels"
    QLabel* Label2 = nullptr;       // "largura"
    QLineEdit* edtLargura = nullptr;
    QLabel* Label4 = nullptr;       // "pixels"
    QCheckBox* ckbUsarZoom = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnApply = nullptr;
    QPushButton* btnCancel = nullptr;
    QToolButton* btnHelp = nullptr;

    void ckbUsarZoomClick();
    void btnApplyClick();

protected:
    bool FormKeyDown(QKeyEvent* event) override;

private:
    CLNegImage& m_negImage;
};
