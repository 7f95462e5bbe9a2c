#pragma once
// "Inserção de texto": "Digite o texto abaixo:" and a multi-line text.
#include "core/TfrmMatrizDialog.h"

class QLabel;
class QPlainTextEdit;

class TfrmEditorInserirTexto : public TfrmMatrizDialog {
    Q_OBJECT
public:
    explicit TfrmEditorInserirTexto(QWidget* parent = nullptr);

    // Shows the dialog modally with the text; true on OK with the typed text.
    static bool Execute(QString& text, QWidget* parent = nullptr);

    QLabel* lbTexto = nullptr;
    QPlainTextEdit* mmoTexto = nullptr;
};
