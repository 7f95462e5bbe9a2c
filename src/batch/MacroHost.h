#pragma once
// The viewer window as the adjustment macros and the recording window see it.
// The viewer (or an adapter over it) implements this; the layer editor has no
// viewer, so code running there gets nullptr and skips what needs one.
#include <QString>
#include <QStringList>

// Tabs of the adjustments panel, by index.
enum AdjustmentsTab { tabPrincipal = 0, tabComuns = 1, tabScripts = 2, tabRedEyes = 3, tabSpots = 4 };

class MacroHost {
public:
    virtual ~MacroHost() = default;

    // The viewer's OpenImageFile: shows the file (the file already shown is
    // not reopened). While the basket window is visible the viewer first saves
    // the image it leaves through the save dialog's unattended use.
    virtual void OpenImageFile(const QString& path, bool locate) = 0;
    // The unsaved-changes mark of the shown image.
    virtual void SetImageChanged(bool changed) = 0;
    virtual bool IsImageChanged() const = 0;

    // Files selected in the file list, or tiles selected in the grid.
    virtual int SelectedCount() const = 0;
    // Image basket: empty it, show its window and put the selected files in
    // it (from the file list when it is visible, else the selected tiles),
    // with the first of them already open in the viewer. False when there is
    // no basket, no selected file, or the user kept the image shown (the
    // basket is then left as it was).
    virtual bool FillBasketFromSelection() = 0;
    virtual QStringList BasketFiles() const = 0;
    virtual bool BasketVisible() const = 0;
    virtual void ShowBasket() = 0;
    // Saves the shown image through the save dialog's unattended use.
    virtual void SaveUnattended() = 0;

    // The "Arquivos" page shows thumbnails rather than the file list;
    // ShowThumbnails runs the command that shows (and redraws) them.
    virtual bool ShowsThumbnails() const = 0;
    virtual void ShowThumbnails() = 0;

    // The image page of the viewer and a tab of its adjustments panel.
    virtual void ShowImagePage() = 0;
    virtual void SetAdjustmentsTab(int index) = 0;

    // Recording is active from "Gravar ajustes" until the recording window
    // closes; the recording window sets it.
    virtual bool Recording() const { return m_recording; }
    virtual void SetRecording(bool recording) { m_recording = recording; }

private:
    bool m_recording = false;
};
