#pragma once
// The bar above the shown image: back to the file list, save, previous and
// next image, full screen, and the four zoom buttons. btnFit and btnZoom100
// form one group: one of them is always down. The window connects the first
// five buttons' clicked() signals; ImageDisplay handles the zoom buttons.
#include <QWidget>

class QButtonGroup;
class QToolButton;

class ImageBar : public QWidget {
    Q_OBJECT
public:
    explicit ImageBar(QWidget* parent = nullptr);

    QToolButton* btnExibirArquivos = nullptr;  // "&Exibir arquivos": the "Arquivos" page
    QToolButton* btnSalvar = nullptr;          // "Salvar (F2)"
    QToolButton* btnPrior = nullptr;           // previous image
    QToolButton* btnNext = nullptr;            // next image
    QToolButton* btnTelaCheia = nullptr;       // "Tela cheia" (F5)
    QToolButton* btnFit = nullptr;             // "Zoom automático"
    QToolButton* btnZoomPlus = nullptr;        // "Aumentar o Zoom"
    QToolButton* btnZoom100 = nullptr;         // "Exibir tamanho original"
    QToolButton* btnZoomMinus = nullptr;       // "Diminuir o Zoom"

    // Hides or shows the four zoom buttons together.
    void SetZoomButtonsVisible(bool visible);

private:
    QButtonGroup* m_fitGroup = nullptr;
};
