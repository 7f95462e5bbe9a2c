#pragma once
// "Propriedades da imagem": the canvas size, 1..3000 on each side. The same
// dialog asks the size of a new document ("Novo..."): then "manter
// proporção" is cleared and disabled and the OK button reads 6000/2801.
#include "editor/window/dialogs/TfrmEditorSizeDialog.h"

class CLayerArea;

class TfrmEditorImageSize : public TfrmEditorSizeDialog {
    Q_OBJECT
public:
    explicit TfrmEditorImageSize(QWidget* parent = nullptr);

    void SetNewDocumentMode();

    // "Propriedades da imagem...": the dialog with the canvas size; on OK the
    // canvas takes the entered size and the move tool is chosen. True on OK.
    static bool EditCanvasSize(CLayerArea& area, QWidget* parent = nullptr);
    // "Novo...": the dialog in new-document mode with the proposed size;
    // true on OK with the entered size in width and height.
    static bool AskNewDocumentSize(int& width, int& height, QWidget* parent = nullptr);
};
