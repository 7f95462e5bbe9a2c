#pragma once
// "Rotação": the angle (-360..360 "grau(s)") for the current layer. The first
// change of the value chooses the rotation tool, later changes show the
// rotation frame at the new angle. "&Aplicar" rotates the layer by the value
// (one undo step) and returns to the move tool; "&Cancelar" (or closing the
// dialog) returns to the move tool and redraws.
#include "core/TfrmPrincipal.h"

class CLayerArea;
class QLabel;
class QPushButton;
class QSpinBox;

class TfrmEditorRotacionar : public TfrmPrincipal {
    Q_OBJECT
public:
    explicit TfrmEditorRotacionar(CLayerArea& area, QWidget* parent = nullptr);

    // Shows the dialog modally; true when the rotation was applied.
    static bool Execute(CLayerArea& area, QWidget* parent = nullptr);

    void AngleChanged(int angle);
    void Apply();
    void Cancel();

    // Controls (objectName = member name).
    QLabel* lbRotacionar = nullptr;  // "Rotacionar"
    QSpinBox* seRotacionar = nullptr;
    QLabel* lbGraus = nullptr;       // "grau(s)"
    QPushButton* btnAplicar = nullptr;
    QPushButton* btnCancelar = nullptr;

protected:
    bool FormKeyDown(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CLayerArea& m_area;
    bool m_toolChosen = false;
    bool m_finished = false;
};
