#pragma once
// "Tolerância de Cor" (stays on top, not modal): the colour eraser's
// tolerance, 0..255. It starts from the setting EDITOR/color_tolerance, every
// change sets the eraser brush's tolerance, and the value is written back
// when the window closes. The window frees itself when closed; F4 asks the
// editor to hide or show its tool windows.
#include "core/TfrmPrincipal.h"

class CLayerArea;
class QLabel;
class QPushButton;
class QSlider;

class TfrmEditorColorTolerance : public TfrmPrincipal {
    Q_OBJECT
public:
    explicit TfrmEditorColorTolerance(CLayerArea& area, QWidget* parent = nullptr);

    int Tolerance() const;
    void SetTolerance(int tolerance);

    QLabel* lbTolerancia = nullptr;   // "Defina a tolerância para o pincel de exclusão:"
    QSlider* trkTolerancia = nullptr; // 0..255
    QPushButton* btnFechar = nullptr; // "&Fechar"

signals:
    // F4.
    void toggleToolWindowsRequested();

protected:
    bool FormKeyDown(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyTolerance(int tolerance);

    CLayerArea& m_area;
};
