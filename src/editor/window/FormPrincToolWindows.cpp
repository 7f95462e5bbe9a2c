// The editor window's four floating tool windows as a group (places,
// visibility, "Exibir" items, F4, minimising) and the settings the window
// reads when shown and writes when it closes.
#include "core/TfrmToolMatriz.h"
#include "editor/window/TfrmFormPrinc.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QSlider>
#include <QSpinBox>

// The check mark of the "Exibir" item, not the window's own visibility, records whether a tool
// window is wanted: F4 and minimising hide windows without touching the items. A missing item
// counts as unchecked.
bool TfrmFormPrinc::ToolWindowChecked(ToolWindow which) const
{
    const QAction* item = m_viewItems[static_cast<std::size_t>(which)];
    return item && item->isChecked();
}

void TfrmFormPrinc::SetToolWindowShown(ToolWindow which, bool shown)
{
    // The item is set whether or not the window may appear now. With F4 hiding in force the window
    // stays hidden, but the next F4 reads the new check mark and shows it.
    const auto i = static_cast<std::size_t>(which);
    if (m_viewItems[i])
        m_viewItems[i]->setChecked(shown);
    if (TfrmToolMatriz* window = m_toolWindows[i]) {
        if (shown && !windowsHidden && isVisible())
            window->show();
        else
            window->hide();
    }
}

void TfrmFormPrinc::ToggleToolWindows()
{
    // Only the flag changes, never the check marks, so a second F4 brings back the same set of
    // windows.
    windowsHidden = !windowsHidden;
    ShowToolWindowsBySettings();
}

void TfrmFormPrinc::HideToolWindows()
{
    for (QPointer<TfrmToolMatriz>& window : m_toolWindows)
        if (window)
            window->hide();
}

void TfrmFormPrinc::ShowToolWindowsBySettings()
{
    for (int i = 0; i < kToolWindowCount; ++i)
        if (TfrmToolMatriz* window = m_toolWindows[static_cast<std::size_t>(i)]) {
            // Three conditions must hold together: F4 is not hiding the group, this window is
            // visible and the item is checked. A window failing one of them is hidden here, so
            // this call also serves for hiding.
            window->setVisible(!windowsHidden && isVisible() && ToolWindowChecked(static_cast<ToolWindow>(i)));
            // Above this window even where no window manager keeps them there.
            if (window->isVisible())
                window->raise();
        }
}

std::array<bool, kToolWindowCount> TfrmFormPrinc::ToolWindowVisibility() const
{
    // Taken from the items, so an editor closed while F4 hides its tool windows still stores the
    // ones the user had checked.
    std::array<bool, kToolWindowCount> visible{};
    for (int i = 0; i < kToolWindowCount; ++i)
        visible[static_cast<std::size_t>(i)] = ToolWindowChecked(static_cast<ToolWindow>(i));
    return visible;
}

std::array<QPoint, kToolWindowCount> TfrmFormPrinc::ToolWindowPlaces() const
{
    // A tool window that no longer exists leaves its place at (0, 0), so places have to be
    // collected before the windows are closed.
    std::array<QPoint, kToolWindowCount> places{};
    for (std::size_t i = 0; i < places.size(); ++i)
        if (const TfrmToolMatriz* window = m_toolWindows[i])
            places[i] = window->pos();
    return places;
}

void TfrmFormPrinc::WriteVisibility()
{
    try {
        WriteToolWindowVisibility(ToolWindowVisibility());
    } catch (...) {
        // The toggle stands even when the settings cannot be written.
    }
}

void TfrmFormPrinc::ApplySettings(const EditorSettings& settings)
{
    // A window without a stored place stays where it is.
    for (std::size_t i = 0; i < settings.places.size(); ++i)
        if (settings.places[i] && m_toolWindows[i])
            m_toolWindows[i]->move(*settings.places[i]);
    if (settings.barsRead) {
        const EditorBarSettings& b = settings.bars;
        trIntensidade->setValue(b.brushOpacity);
        edtTamanhoPincel->setValue(b.brushSize);
        SetPaintingColour(b.brushColour);
        // The stored index may lie past the end of this machine's font list, for example 250 with
        // 180 fonts; the font already chosen then stays.
        if (b.fontIndex < cbFonte->count())
            cbFonte->setCurrentIndex(b.fontIndex);
        SetTextColour(b.fontColour);
        cbEstilo->setCurrentIndex(b.fontStyle);
        edtTamanhoFonte->setValue(b.fontSize);
    }
    // Done after the moves, so that a window appears at its stored place instead of jumping there.
    for (int i = 0; i < kToolWindowCount; ++i)
        SetToolWindowShown(static_cast<ToolWindow>(i), settings.visible[static_cast<std::size_t>(i)]);
}

EditorBarSettings TfrmFormPrinc::CurrentBarSettings() const
{
    EditorBarSettings b;
    b.brushOpacity = trIntensidade->value();
    b.brushSize = edtTamanhoPincel->value();
    b.brushColour = area->brush->colour;
    // Qt gives -1 when nothing is selected; 0, the first entry, is stored instead.
    b.fontIndex = std::max(0, cbFonte->currentIndex());
    b.fontColour = textColour;
    b.fontStyle = std::max(0, cbEstilo->currentIndex());
    b.fontSize = edtTamanhoFonte->value();
    return b;
}

void TfrmFormPrinc::WriteAllSettings()
{
    // A write that throws skips those after it; closeEvent catches the exception and goes on
    // closing.
    WriteToolWindowPlaces(ToolWindowPlaces());
    WriteCanvasSize(QSize(area->canvas.width, area->canvas.height));
    WriteBarSettings(CurrentBarSettings());
    WriteToolWindowVisibility(ToolWindowVisibility());
}
