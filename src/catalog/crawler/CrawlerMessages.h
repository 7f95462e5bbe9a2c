#pragma once
// The crawler's own message boxes: both have an empty caption, and there is
// no error box.
#include <QString>

class QWidget;

namespace crawler {

void ShowInfo(QWidget* parent, const QString& text);
// True for Yes.
bool AskYesNo(QWidget* parent, const QString& text);

} // namespace crawler
