#include "editor/window/dialogs/TfrmEditorLayerResize.h"

#include "editor/CLayerArea.h"

namespace {

// A layer may be larger than the canvas: its size is offered as it is.
constexpr int kMaximumSide = 30000;

} // namespace

TfrmEditorLayerResize::TfrmEditorLayerResize(QWidget* parent) : TfrmEditorSizeDialog(parent, kMaximumSide)
{
    setObjectName(QStringLiteral("frmEditorLayerResize"));
    setWindowTitle(QStringLiteral("Redimensionar Layer"));
}

bool TfrmEditorLayerResize::Execute(CLayerArea& area, QWidget* parent)
{
    // The move tool trims a layer a brush has grown to the canvas, so the
    // size and place shown are the layer's own.
    area.SetTool(EditorTool::MoveLayer);
    CLayer* layer = area.currentLayer;
    if (!layer || layer->IsEmpty())
        return false;
    TfrmEditorLayerResize dialog(parent);
    dialog.SetSize(layer->Width(), layer->Height());
    if (dialog.ShowModal() != mrOk || area.currentLayer != layer)
        return false;
    area.SetLayerRect(layer->left, layer->top, dialog.EnteredHeight(), dialog.EnteredWidth());
    return true;
}
