#pragma once
// Places a window in the middle of the primary screen's free area.
class QWidget;

void CentreOnScreen(QWidget* window);
