#pragma once
// Base of the program's dialogs: fixed border, and a bottom panel 36 px high
// with "&Salvar" (closes with OK), "&Cancelar" (closes with Cancel) and, on the
// right, the help button. Subclasses put their controls in Body().
#include "core/TfrmPrincipal.h"

class QPushButton;
class QToolButton;

class TfrmMatrizDialog : public TfrmPrincipal {
    Q_OBJECT
public:
    explicit TfrmMatrizDialog(QWidget* parent = nullptr, int tag = 0);

    QWidget* Body() const { return m_body; }
    QWidget* BottomPanel() const { return m_bottom; }
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QToolButton* btnHelp = nullptr;

protected:
    // Opens the help; dialogs with a topic of their own override it.
    virtual void btnHelpClick();
    bool FormKeyDown(QKeyEvent* event) override;

private:
    QWidget* m_body = nullptr;
    QWidget* m_bottom = nullptr;
};
