#pragma once
// The small "Abrindo..." window created at start-up beside the progress
// window. No operation shows it; it has no behaviour of its own.
#include "core/TfrmPrincipal.h"

class QLabel;

class TfrmProgressNoTime : public TfrmPrincipal {
    Q_OBJECT
public:
    explicit TfrmProgressNoTime(QWidget* parent = nullptr);

    QLabel* Animate1 = nullptr;    // the animation picture
    QLabel* lbOperation = nullptr; // "Abrindo..."

protected:
    void FormShow() override;
};
