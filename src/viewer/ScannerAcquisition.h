#pragma once
// The scanner acquisition of the viewer: start SANE ("SANE is not installed."
// when it cannot start), let the user choose a device (cancel: nothing
// happens), scan with the device's default options, save the picture as
// "scan_image.bmp" in the data folder and hand that file to the viewer.
// Failures before the picture arrives show 6000/137, failures while saving
// or handing it over 6000/58; SANE is always ended afterwards.
#include "imaging/NegImageHosts.h"

#include <QString>
#include <QStringList>
#include <functional>

class ScannerAcquisition : public NegImageScanner {
public:
    // Shows the scanned file (the viewer: OpenImageFile and the image page).
    std::function<void(const QString& file)> showScannedFile;
    // Picks a device from the descriptions; -1 when the user cancels.
    // Default: the chooser window.
    std::function<int(const QStringList& devices)> chooseDevice;

    void StartAcquisition() override;

    // Where the scanned picture is written.
    static QString ScanFilePath();
};
