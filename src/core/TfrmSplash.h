#pragma once
// The start-up picture, shown while the program starts and again as the
// About box. Escape or closing only hides it.
#include <QWidget>

class QLabel;

class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);

    QLabel* imgSplash = nullptr;
    QLabel* lbVersao = nullptr;
    QLabel* lbAditivada = nullptr;
    QLabel* lbSite = nullptr;

    // Shows the same window as the About box: single border, 377 px high.
    void ShowAbout();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
