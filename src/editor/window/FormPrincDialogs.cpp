// The editor window's commands that open the size, text and colour-tolerance
// dialogs, and "Novo...".
#include "core/CLLang.h"
#include "editor/window/TfrmFormPrinc.h"
#include "editor/window/dialogs/TfrmEditorColorTolerance.h"
#include "editor/window/dialogs/TfrmEditorImageSize.h"
#include "editor/window/dialogs/TfrmEditorInserirTexto.h"
#include "editor/window/dialogs/TfrmEditorLayerResize.h"

#include <QPointer>

// Runs the size, text and colour-tolerance dialogs and then brings the option bars, layer list and
// modified mark in line with the drawing area. A declined dialog returns before the document is
// replaced or a text layer is added or changed. The tolerance window stays open beside the editor
// and is reused while it exists.
void TfrmFormPrinc::NewDocument()
{
    TakeOverModified();
    if (!SettleModifiedDocument(true))
        return;
    const QSize proposed = ReadCanvasSize();
    int width = proposed.width();
    int height = proposed.height();
    if (!TfrmEditorImageSize::AskNewDocumentSize(width, height, this))
        return;
    // Nothing is discarded before this point, so declining either question keeps the old document.
    area->Clear();
    projectFile.clear();
    area->SetCanvasSize(width, height);
    // Cleared after Clear and SetCanvasSize, so that preparing the empty canvas does not count as
    // a change.
    area->modified = false;
    documentModified = false;
    UpdateModifiedMark();
    RefreshCaption();
    RebuildLayerList();
    ShowBarsForTool(area->tool);
    try {
        WriteCanvasSize(QSize(width, height));
    } catch (...) {
        // The new document stands even when the settings cannot be written.
    }
}

void TfrmFormPrinc::ImageSizeCommand()
{
    if (TfrmEditorImageSize::EditCanvasSize(*area, this))
        ShowBarsForTool(area->tool);
    UpdateModifiedMark();
}

void TfrmFormPrinc::LayerSizeCommand()
{
    if (TfrmEditorLayerResize::Execute(*area, this))
        ShowBarsForTool(area->tool);
    UpdateModifiedMark();
}

void TfrmFormPrinc::InsertTextCommand()
{
    ChooseTool(area->tool);
    SettlePaintingState();
    pnEscrever->show();
    QString text;
    if (!TfrmEditorInserirTexto::Execute(text, this))
        return;
    // The last argument is the first 20 characters of the text; a shorter text is passed whole.
    area->AddTextLayer(text, TextBarFont(), text.left(20));
    area->SelectLayer(0);
    area->Redraw();
    RebuildLayerList();
    UpdateModifiedMark();
}

void TfrmFormPrinc::EditTextCommand()
{
    auto* layer = dynamic_cast<CTextLayer*>(area->currentLayer);
    if (!layer)
        return;
    // The dialog edits a copy, so cancelling leaves the layer's text untouched.
    QString text = layer->text;
    if (!TfrmEditorInserirTexto::Execute(text, this))
        return;
    area->SetTextLayer(text, TextBarFont());
    area->Redraw();
    UpdateModifiedMark();
}

void TfrmFormPrinc::OpenToleranceWindow()
{
    // The window deletes itself when closed, so this test relies on the pointer turning null by
    // itself.
    if (!m_toleranceWindow) {
        auto* window = new TfrmEditorColorTolerance(*area, nullptr);
        window->setAttribute(Qt::WA_DeleteOnClose);
        connect(window, &TfrmEditorColorTolerance::toggleToolWindowsRequested, this, &TfrmFormPrinc::ToggleToolWindows);
        m_toleranceWindow = window;
    }
    m_toleranceWindow->show();
    m_toleranceWindow->raise();
}

void TfrmFormPrinc::CloseToleranceWindow()
{
    if (m_toleranceWindow)
        m_toleranceWindow->close();
}
