#pragma once
// An on/off switch: a checkable button drawn as a sliding toggle.
#include <QAbstractButton>

class SwitchButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SwitchButton(QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(44, 22); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
