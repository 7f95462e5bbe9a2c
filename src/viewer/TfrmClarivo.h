#pragma once
// "Clarivo", the photo-doctor assistant: the user names the fault of the
// photo and a fixed recipe of adjustments (ClarivoRecipes) is applied to the
// viewer's image, shown before ("Antes") and after ("Depois"). It holds no
// adjustment state: everything goes through CLNegImage into the viewer's
// adjustment state. Opens maximised and on top; closing it in any way shows
// the viewer window again and frees the assistant.
#include "core/TfrmPrincipal.h"

#include <QTime>
#include <functional>

class CLMacro;
class CLNegImage;
class ClarivoHost;
class ImageControl;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

class TfrmClarivo : public TfrmPrincipal {
    Q_OBJECT
public:
    TfrmClarivo(CLNegImage& negImage, CLMacro& macro, ClarivoHost& host, QWidget* parent = nullptr);

    // The panel's "Clarivo" command: a new assistant, shown maximised.
    static TfrmClarivo* Open(CLNegImage& negImage, CLMacro& macro, ClarivoHost& host);

    // "Bom dia,", "Boa tarde," after 12:00, "Boa noite," after 18:00.
    static QString Greeting(QTime time);
    // The local time the greeting is chosen by (tests set their own).
    std::function<QTime()> Clock = [] { return QTime::currentTime(); };

    QLabel* lbTitulo = nullptr;
    QLabel* lbSubtitulo = nullptr;
    QPushButton* btnFechar = nullptr;
    QToolButton* btnPrior = nullptr;
    QToolButton* btnNext = nullptr;
    QToolButton* btnLeft = nullptr;
    QToolButton* btnRight = nullptr;
    QPushButton* btnPadrao = nullptr;
    QPushButton* btnOpcoes = nullptr;
    QMenu* popOpcoes = nullptr;
    QLabel* lbBomdia = nullptr;
    QLabel* lbProblema = nullptr;   // "Qual o problema da sua foto?"
    QWidget* pnReplicar = nullptr;
    QPushButton* BitBtn13 = nullptr; // "Replicar ajustes anteriores"
    QPushButton* btnSave = nullptr;
    QTabWidget* pgcImagens = nullptr;
    ImageControl* imageAntes = nullptr;
    ImageControl* image = nullptr;

    // The fault button of a recipe (BitBtn1 ... BitBtn12).
    QPushButton* FaultButton(const QString& name) const;

    void RecipeClick(const QString& button);
    void btnPriorClick();
    void btnNextClick();
    void btnLeftClick();
    void btnRightClick();
    void btnPadraoClick();
    void BitBtn13Click();
    void btnSaveClick();
    void btnFecharClick();
    // An entry of "Mais opções": the viewer's adjusting layout and image
    // page, the panel at tab with height, then the assistant closes.
    void OptionChosen(int tab, int height);

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildHeader(QVBoxLayout* layout);
    void BuildLeftColumn(QHBoxLayout* layout);
    void RefreshBefore();
    void RefreshAfter();

    CLNegImage& m_negImage;
    CLMacro& m_macro;
    ClarivoHost& m_host;
};
