#pragma once
// "Dica do sistema": the usage tip other windows show by number. Tip N is line
// N (from 0) of "usagetips.txt", shown from after its first "#"; a line holding
// "%%no%%" is never shown. Closing with "Não exibir mais esta mensagem " ticked
// marks the line that way in the file, so the tip stays away after restarts.
// The window lives for the whole run and only hides between tips.
#include "core/TfrmPrincipal.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

class TfrmDicasDeUso : public TfrmPrincipal {
    Q_OBJECT
public:
    // Loads "usagetips.txt"; when it is missing the window is still made (and
    // shows nothing) and LoadError() says why.
    explicit TfrmDicasDeUso(QWidget* parent = nullptr);

    static QString TipsFilePath();
    const QString& LoadError() const { return m_loadError; }

    // Shows tip n unless it is missing or switched off.
    void ShowTip(int n);
    int CurrentTip() const { return m_current; }

    QLabel* lbMessage = nullptr;
    QPushButton* btnFechar = nullptr;
    QCheckBox* ckbNoMore = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SwitchOffCurrentTip();

    QStringList m_lines;
    QString m_loadError;
    int m_current = -1;
};
