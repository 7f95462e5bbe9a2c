#pragma once
// Translation of windows from the language file: the window's Tag is the
// section, each control's Tag the key, "h_" + Tag the key of its hint.
#include <QString>

class QObject;
class QWidget;

// Caption from (Tag, "1") with the current caption as default, then
// TranslateComponents over the window.
void TranslateForm(QWidget* form);
// Every control under container, in creation order: a control whose Tag is
// neither 0 nor the section takes its caption (label, button, edit, check or
// radio box, group box, tab page, menu item), its item list (combo box, check
// list) and its hint from the language file, each with the current text as
// default. Frames whose Tag is 0 or the section are entered; other frames keep
// their design-time texts.
void TranslateComponents(const QString& section, QObject* container);
