// The layer area's copy, cut and paste through the system clipboard.
#include "editor/CLayerArea.h"

#include <QClipboard>
#include <QGuiApplication>

void CLayerArea::CopySelection()
{
    if (selection.IsEmpty() || !currentLayer)
        return;
    Bitmap24 blended, image, mask;
    currentLayer->CopyOut(blended, selection.region, 0);
    currentLayer->CopyOut(image, selection.region, 1);
    currentLayer->CopyOut(mask, selection.region, 2);
    clipboardPixels.Assign(std::move(image), std::move(mask));
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setImage(blended.toQImage());
    m_clipboardSent = std::move(blended);
    RecordClip(CClipMacro::Copy);
}

void CLayerArea::CutSelection()
{
    if (selection.IsEmpty() || !currentLayer)
        return;
    modified = true;
    // One CLIP step instead of the copy and the clear.
    m_macro.PauseRecording();
    CopySelection();
    ClearSelectionArea(false);
    m_macro.PauseRecording();
    RecordClip(CClipMacro::Cut);
}

bool CLayerArea::PasteLayer()
{
    auto layer = std::make_unique<CLayer>();
    if (!layer->PasteFromClipboard())
        return false;
    // Our own copy comes back with its raw pixels and its transparency; a
    // picture from another program (or of another content) stays opaque.
    if (!m_clipboardSent.isNull() && layer->pixels.image() == m_clipboardSent) {
        layer->pixels.Assign(clipboardPixels.image(), clipboardPixels.mask());
        layer->ShapeFromMask();
    }
    AddLayer(std::move(layer));
    modified = true;
    Redraw();
    RecordClip(CClipMacro::Paste);
    return true;
}
