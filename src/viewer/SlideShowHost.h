#pragma once
// The viewer window as the slide show sees it: the slide show has no file
// list of its own, it asks the viewer to step and shows what the viewer shows.
#include <QString>

class Bitmap24;

class SlideShowHost {
public:
    virtual ~SlideShowHost() = default;

    // The viewer's next and previous image commands.
    virtual void ShowNext() = 0;
    virtual void ShowPrior() = 0;
    // The folder selected in the viewer's tree, with a trailing "/".
    virtual QString TreeFolder() const = 0;
    // The caption of the entry selected in the viewer's file list (empty
    // without one), its index (-1 without one) and the number of entries.
    virtual QString SelectedEntry() const = 0;
    virtual int SelectedIndex() const = 0;
    virtual int EntryCount() const = 0;
    // The picture file `step` picture entries away from the selected one
    // (folder rows passed over, as the viewer's commands do); empty past the ends.
    virtual QString NeighbourPicture(int step) const = 0;

    // The shown file and its rendered picture, adjustments included.
    virtual QString CurrentImage() const = 0;
    virtual const Bitmap24& RenderedPicture() const = 0;
    // An adjustment ran on the shown image since the viewer opened it.
    virtual bool ImageCarriesAdjustments() const = 0;

    // The viewer's main window hidden while the slide show is open.
    virtual void SetViewerVisible(bool visible) = 0;
    // The photo-doctor assistant on the shown image.
    virtual void OpenClarivo() = 0;
};
