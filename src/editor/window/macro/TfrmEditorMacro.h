#pragma once
// The recording window of editor macros: a small tool window that stays on
// top while the user works on the document. "Iniciar Gravação" starts
// recording, "Parar" stops it, "&Cancelar" stops and closes, "&Salvar" opens
// the save dialog and then closes in every case. Deletes itself when closed.
#include <QWidget>

class CLayerArea;
class QLabel;
class QPushButton;
class QStatusBar;

class TfrmEditorMacro : public QWidget {
    Q_OBJECT
public:
    explicit TfrmEditorMacro(CLayerArea& area, QWidget* parent = nullptr);

    QLabel* lbInfo = nullptr;
    QPushButton* btnIniciar = nullptr;
    QPushButton* btnParar = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QStatusBar* StatusBar = nullptr;

signals:
    // The area's tool was set to the move tool (the tool windows follow it).
    void moveToolChosen();

protected:
    // Closing the window in any way stops a recording in progress.
    void closeEvent(QCloseEvent* event) override;

private:
    void btnIniciarClick();
    void btnPararClick();
    void btnCancelarClick();
    void btnSalvarClick();
    void ChooseMoveTool();

    CLayerArea& m_area;
};
