// The editor macro windows reached from the editor window: recording,
// execution and "Importar Macros".
#include "editor/window/TfrmFormPrinc.h"
#include "editor/window/macro/ImportEditorMacros.h"
#include "editor/window/macro/TfrmEditorMacro.h"
#include "editor/window/macro/TfrmEditorMacroExec.h"

// Opens the macro recording and execution windows, creating one when none exists and raising it
// otherwise, and shows the execution window after a successful import. Signals from these windows
// bring the option bars, layer list and modified mark back in line with the area.
void TfrmFormPrinc::ShowMacroRecording()
{
    if (!m_macroRecording) {
        auto* window = new TfrmEditorMacro(*area, this);
        connect(window, &TfrmEditorMacro::moveToolChosen, this, [this] { ShowBarsForTool(area->tool); });
        m_macroRecording = window;
    }
    m_macroRecording->show();
    m_macroRecording->raise();
}

void TfrmFormPrinc::ShowMacroExecution()
{
    if (!m_macroExecution) {
        auto* window = new TfrmEditorMacroExec(*area, this);
        // Deleted on closing, unlike the recording window, so m_macroExecution must turn null for
        // the next call to build a new one.
        window->setAttribute(Qt::WA_DeleteOnClose);
        connect(window, &TfrmEditorMacroExec::macroPlayed, this, [this] {
            ShowBarsForTool(area->tool);
            RebuildLayerList();
            UpdateModifiedMark();
        });
        m_macroExecution = window;
    }
    m_macroExecution->show();
    m_macroExecution->raise();
}

void TfrmFormPrinc::ImportMacrosCommand()
{
    if (ImportEditorMacros(this))
        ShowMacroExecution();
}
