#pragma once
// "Dicas de utilização": one tip of "tips.txt" (one per line) at a time,
// starting at a random one; "&Próxima" and "&Anterior" step through them and
// wrap around. Closing stores "SHOW_TIPS" from "Exibir esta janela na próxima
// vez..." and frees the window.
#include "core/TfrmPrincipal.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

class TfrmTips : public TfrmPrincipal {
    Q_OBJECT
public:
    explicit TfrmTips(QWidget* parent = nullptr);

    // Creates and shows the window at a random tip; when "tips.txt" is missing
    // shows error 6000/1501 instead and returns nullptr.
    static TfrmTips* Open(QWidget* parent = nullptr);

    // Reads "tips.txt" from the data folder; false when it is missing.
    bool LoadTips();
    // Shows tip i, wrapped into the list.
    void ShowTipAt(int index);
    int TipIndex() const { return m_index; }
    int TipCount() const { return static_cast<int>(m_tips.size()); }

    QLabel* imgDica = nullptr;
    QLabel* lbTitulo = nullptr; // "Você sabia?"
    QLabel* lbTexto = nullptr;
    QPushButton* btnAnterior = nullptr;
    QPushButton* btnProxima = nullptr;
    QPushButton* btnFechar = nullptr;
    QCheckBox* ckbShow = nullptr;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QStringList m_tips;
    int m_index = 0;
};
