#pragma once
// The viewer window as the image basket, the optimisation dialog and the
// e-mail command see it. The viewer's connections implement it; functions
// shared with MacroHost keep its signatures, so one override serves both.
#include <QString>
#include <QStringList>

class BasketHost {
public:
    virtual ~BasketHost() = default;

    // Shows the file; while the basket is visible the image left is saved first.
    virtual void OpenImageFile(const QString& path, bool locate) = 0;
    virtual void SetImageChanged(bool changed) = 0;
    // Saves the shown image through the save dialog's unattended use.
    virtual void SaveUnattended() = 0;
    // Rotates the shown image: 90 to the left, 270 to the right.
    virtual void RotateImage(int angle) = 0;
    // Refills the file list from the tree's folder.
    virtual void RefreshFileList() = 0;
    // The viewer's folder-changed step (refills only when the folder changed).
    virtual void FolderChanged() = 0;
    // Checks or unchecks "Ajustes" and shows or hides the adjustments panel.
    virtual void SetAdjustmentsShown(bool shown) = 0;
    // The viewer's send-by-e-mail command.
    virtual void SendByEmail() = 0;
};
