#pragma once
// "Pesquisa de opinião": asked when the viewer closes for the 1st, 3rd, 5th
// and 10th time. "survey.ini" holds how many times the program has closed;
// 1000 once the user answered or asked not to be asked again.
#include "core/TfrmPrincipal.h"

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

class TfrmSurvey : public TfrmPrincipal {
    Q_OBJECT
public:
    explicit TfrmSurvey(QWidget* parent = nullptr);

    static QString CounterFilePath();
    // The page the answer button opens: the feedback page of the help pages.
    static QString SurveyPage();
    // Counts this close and shows the prompt, modally, when its turn has come.
    static void RunAtClose(QWidget* parent = nullptr);
    // The number "survey.ini" holds (0 when it holds none).
    static int StoredCount();
    // Counts this close in "survey.ini" (not above 100); true when the
    // prompt's turn has come.
    static bool CountClose();

    // Opens a page in the browser; tests replace it.
    static std::function<void(const QString&)>& PageOpener();

    QLabel* lbTexto = nullptr;
    QPushButton* btnResponder = nullptr;
    QCheckBox* ckbNaoAbrir = nullptr;
    QPushButton* btnFechar = nullptr;

    // Answered, or "Não abrir mais..." ticked.
    bool StopAsking() const;

private:
    bool m_answered = false;
};
