/*
 * Takes one page from choosing a device to handing over a saved bitmap file. The work has two try
 * blocks, one up to the arrival of the picture and one after it, so each stage shows its own
 * message.
 */
#include "viewer/ScannerAcquisition.h"

#include "core/CLLang.h"
#include "core/ConfigStore.h"
#include "core/Messages.h"
#include "imaging/TImageFunctions.h"
#include "platform/Dialogs.h"
#include "viewer/SaneScanner.h"
#include "viewer/TfrmScannerSource.h"

#include <QApplication>

QString ScannerAcquisition::ScanFilePath()
{
    return AppFolder() + QStringLiteral("scan_image.bmp");
}

void ScannerAcquisition::StartAcquisition()
{
    SaneScanner sane;
    if (!sane.Load()) {
        platform::showPlainMessage(QStringLiteral("SANE is not installed."));
        return;
    }
    Bitmap24 picture;
    try {
        const QList<SaneDeviceInfo> devices = sane.Devices();
        QStringList names;
        for (const SaneDeviceInfo& d : devices)
            names << d.description + QStringLiteral(" — ") + d.name;
        const int chosen = chooseDevice ? chooseDevice(names) : TfrmScannerSource::Choose(names, QApplication::activeWindow());
        // The chooser is shown even with no devices; whatever it then returns is ignored.
        if (chosen < 0 || devices.isEmpty())
            return;
        if (chosen >= devices.size())
            throw std::runtime_error("no such device");
        QString error;
        // Window events are processed between reads so the program keeps responding. The reason
        // goes into the exception, but the handler shows its fixed text instead.
        if (!sane.Scan(devices.at(chosen).name, picture, &error, [] { QApplication::processEvents(); }))
            throw std::runtime_error(error.toStdString());
    } catch (...) {
        ShowError(GetText(QStringLiteral("6000"), QStringLiteral("137")));
        return;
    }
    // Ends SANE before the file is saved and shown, rather than when the function returns. The
    // earlier returns leave this to the destructor.
    sane.Unload();
    try {
        const QString file = ScanFilePath();
        if (!SaveBitmapFile(picture, file))
            throw std::runtime_error("scan not saved");
        if (showScannedFile)
            showScannedFile(file);
    } catch (...) {
        ShowError(GetText(QStringLiteral("6000"), QStringLiteral("58")));
    }
}
