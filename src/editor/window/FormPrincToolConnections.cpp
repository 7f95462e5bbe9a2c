// The editor window's four tool windows: their creation and what the editor
// settles for them (tool changes, the text bar, dialogs, the layer list),
// and the effects window's steps as named operations that macros replay and
// record.
#include "editor/CLayerMacro.h"
#include "editor/CMacro.h"
#include "editor/window/TfrmFormPrinc.h"
#include "editor/window/tools/TfrmToolEfeitos.h"
#include "editor/window/tools/TfrmToolLayers.h"
#include "editor/window/tools/TfrmToolPrincipal.h"
#include "editor/window/tools/TfrmToolZoom.h"

#include <QAction>

namespace {

// The effects window's "+"/"-" steps under their macro names.
const char* const kEffectSteps[] = {"BRILHO", "CONTRASTE", "SATURACAO", "DESEMBACAR", "SUAVIZAR", "BORRAR"};

} // namespace

void TfrmFormPrinc::CreateToolWindows()
{
    // Created without a parent so that the editor's translation does not
    // walk into them (each translates itself under its own Tag); they become
    // the editor's own windows, kept above it, at its first show.
    m_mainTools = new TfrmToolPrincipal(*area, nullptr);
    m_layersWindow = new TfrmToolLayers(*area, nullptr);
    m_effectsWindow = new TfrmToolEfeitos(*area, nullptr);
    m_zoomWindow = new TfrmToolZoom(*area, nullptr);
    m_toolWindows = {m_mainTools.data(), m_layersWindow.data(), m_effectsWindow.data(), m_zoomWindow.data()};
    for (const QPointer<TfrmToolMatriz>& window : m_toolWindows) {
        window->hide();
        // Placed by the editor's settings, not by the per-user placement.
        window->SetPlacementEnabled(false);
        window->onToggleToolWindows = [this] { ToggleToolWindows(); };
    }
    // Default places beside the window's left edge, until the settings give theirs.
    m_mainTools->move(20, 120);
    m_layersWindow->move(1000, 120);
    m_effectsWindow->move(1000, 420);
    m_zoomWindow->move(100, 120);

    // Main tools.
    connect(m_mainTools, &TfrmToolPrincipal::toolRequested, this, [this](EditorTool tool) {
        SettlePaintingState();
        ChooseTool(tool);
    });
    connect(m_mainTools, &TfrmToolPrincipal::colourToleranceRequested, this, &TfrmFormPrinc::OpenToleranceWindow);
    connect(m_mainTools, &TfrmToolPrincipal::textRequested, this, &TfrmFormPrinc::InsertTextCommand);
    connect(m_mainTools, &TfrmToolPrincipal::selectionBarRequested, this, [this] { pnSelecionar->show(); });
    connect(m_mainTools, &TfrmToolPrincipal::macroRecordRequested, this, &TfrmFormPrinc::ShowMacroRecording);
    connect(m_mainTools, &TfrmToolPrincipal::macroExecuteRequested, this, &TfrmFormPrinc::ShowMacroExecution);

    // Layers: the list follows every change of the stack.
    connect(this, &TfrmFormPrinc::layerListChanged, m_layersWindow, &TfrmToolLayers::RebuildList);
    connect(m_layersWindow, &TfrmToolLayers::layersChanged, this, [this] {
        ShowBarsForTool(area->tool);
        UpdateModifiedMark();
    });

    // Effects: its steps are undoable layer changes; while recording each
    // step is kept as a named operation.
    connect(m_effectsWindow, &TfrmToolEfeitos::effectStepApplied, this,
            [this](const QString& name, const QString& first) {
                area->modified = true;
                area->Redraw();
                UpdateModifiedMark();
                if (!area->Macro().recording)
                    return;
                auto step = std::make_unique<COtherOpMacro>();
                step->name = name;
                step->first = first;
                area->Macro().Add(std::move(step));
            });
    for (const char* name : kEffectSteps) {
        const QString step = QString::fromLatin1(name);
        area->RegisterOperation(step, [this, step](const QString& first, const QString&, const QString&) {
            if (m_effectsWindow)
                m_effectsWindow->ApplyEffectStep(step, first == QLatin1String("mais"));
        }, this);
    }
    area->RegisterOperation(QStringLiteral("PRETOBRANCO"), [this](const QString&, const QString&, const QString&) {
        if (m_effectsWindow)
            m_effectsWindow->ApplyBlackAndWhite();
    }, this);

    // Magnifier: fed by the cursor; closing it clears "Zoom".
    area->magnifierOn = true;
    const QSize magnifier = m_zoomWindow->PictureSize();
    area->magnifierWidth = magnifier.width();
    area->magnifierHeight = magnifier.height();
    area->SetMagnifierZoom(0.5);
    connect(m_zoomWindow, &TfrmToolZoom::closed, this, [this] {
        if (QAction* item = m_viewItems[static_cast<std::size_t>(ToolWindow::Zoom)])
            item->setChecked(false);
        WriteVisibility();
    });
}

void TfrmFormPrinc::FeedCursorInfo(QPoint centre, uint32_t colour, const Bitmap24& picture)
{
    if (m_zoomWindow)
        m_zoomWindow->ShowCursorInfo(centre, colour, picture);
    // The colour picker's colour is the painting colour the swatch shows.
    if (area->tool == EditorTool::ColourPicker && m_mainTools)
        m_mainTools->SetSwatchColour(area->brush->colour);
}

void TfrmFormPrinc::SetPaintingColour(uint32_t colour)
{
    area->SetBrushColour(colour);
    if (m_mainTools)
        m_mainTools->SetSwatchColour(colour);
}
