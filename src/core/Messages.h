#pragma once
// The three message boxes of the main program. Captions are the interface
// texts 6000/11 (information), 6000/9 (error) and 6000/10 (question).
#include <QString>

void ShowInfo(const QString& message);
void ShowError(const QString& message);
// True for Yes.
bool AskYesNo(const QString& message);
