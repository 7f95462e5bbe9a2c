#pragma once
// "Redimensionar Layer": the current layer's width and height, with "manter
// proporção". The move tool is chosen first; on OK the layer is stretched to
// the entered size at its place (SetLayerRect, one undo step).
#include "editor/window/dialogs/TfrmEditorSizeDialog.h"

class CLayerArea;

class TfrmEditorLayerResize : public TfrmEditorSizeDialog {
    Q_OBJECT
public:
    explicit TfrmEditorLayerResize(QWidget* parent = nullptr);

    // The dialog for the current layer; nothing without a non-empty current
    // layer. True when the layer was resized.
    static bool Execute(CLayerArea& area, QWidget* parent = nullptr);
};
