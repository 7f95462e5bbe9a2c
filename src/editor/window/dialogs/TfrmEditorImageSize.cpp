/*
 * Asks for a canvas size, at most 3000 a side, either for the open document or for a new one. Both
 * static functions run the dialog modally on the stack, prefilled with the current values, and
 * change nothing unless it ends with OK. Only the first resizes the area itself; the second hands
 * the numbers back to its caller.
 */
#include "editor/window/dialogs/TfrmEditorImageSize.h"

#include "core/CLLang.h"
#include "editor/CLayerArea.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

constexpr int kMaximumSide = 3000;

} // namespace

TfrmEditorImageSize::TfrmEditorImageSize(QWidget* parent) : TfrmEditorSizeDialog(parent, kMaximumSide)
{
    setObjectName(QStringLiteral("frmEditorImageSize"));
    setWindowTitle(QStringLiteral("Propriedades da imagem"));
}

void TfrmEditorImageSize::SetNewDocumentMode()
{
    // Unchecked as well as disabled, so that width and height can be entered independently.
    ckbProporcao->setChecked(false);
    ckbProporcao->setEnabled(false);
    btnSalvar->setText(GetText(QStringLiteral("6000"), QStringLiteral("2801")));
}

bool TfrmEditorImageSize::EditCanvasSize(CLayerArea& area, QWidget* parent)
{
    TfrmEditorImageSize dialog(parent);
    dialog.SetSize(area.canvas.width, area.canvas.height);
    if (dialog.ShowModal() != mrOk)
        return false;
    area.SetCanvasSize(dialog.EnteredWidth(), dialog.EnteredHeight());
    area.SetTool(EditorTool::MoveLayer);
    return true;
}

bool TfrmEditorImageSize::AskNewDocumentSize(int& width, int& height, QWidget* parent)
{
    TfrmEditorImageSize dialog(parent);
    dialog.SetSize(width, height);
    dialog.SetNewDocumentMode();
    if (dialog.ShowModal() != mrOk)
        return false;
    // The parameters serve both ways: they fill the dialog and are overwritten only here, so a
    // cancelled dialog leaves the caller's values as they were.
    width = dialog.EnteredWidth();
    height = dialog.EnteredHeight();
    return true;
}
