#pragma once
// The viewer window as the photo-doctor assistant sees it: the macro host
// plus the viewer's commands the assistant's buttons run.
#include "batch/MacroHost.h"

class ClarivoHost : public MacroHost {
public:
    // The viewer's previous / next image and rotation commands.
    virtual void ShowPrior() = 0;
    virtual void ShowNext() = 0;
    virtual void RotateLeft() = 0;
    virtual void RotateRight() = 0;
    // The adjustments panel's "Restaurar original".
    virtual void RestoreOriginal() = 0;
    // The viewer's SaveAs (writes the last adjustments, shows the save
    // dialog); may throw AppError.
    virtual void SaveAs() = 0;
    // The position of the panel's saturation slider (260 while saturation is
    // off).
    virtual int SaturationSlider() const = 0;
    // The viewer's adjusting layout, the panel's height, and the viewer
    // window shown again when the assistant closes.
    virtual void AdjustLayoutOn() = 0;
    virtual void SetAdjustmentsHeight(int height) = 0;
    virtual void ShowViewer() = 0;
};
