#pragma once
// Drives a modal dialog: the action runs on the dialog of type D once it is
// shown (from the event loop its ShowModal runs).
#include <QApplication>
#include <QTimer>
#include <functional>

namespace dialog_test {

template <class D>
void WhenShown(std::function<void(D&)> action)
{
    QTimer::singleShot(0, [action] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<D*>(widget); dialog && dialog->isVisible()) {
                action(*dialog);
                return;
            }
    });
}

} // namespace dialog_test
