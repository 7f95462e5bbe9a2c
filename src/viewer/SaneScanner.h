#pragma once
// Scanners through SANE, loaded at run time (libsane.so.1), so the program
// runs on machines without it: Load() then says so. Lists the devices and
// scans one page with the device's default options into a 24-bit bitmap
// (grey, line-art, colour and three-pass colour frames, 8 or 16 bits).
#include "imaging/Bitmap24.h"

#include <QString>
#include <QStringList>
#include <functional>

struct SaneDeviceInfo {
    QString name;        // what sane_open takes, e.g. "test:0"
    QString description; // vendor, model and type for the chooser
};

class SaneScanner {
public:
    SaneScanner();
    ~SaneScanner(); // ends SANE when it was started
    SaneScanner(const SaneScanner&) = delete;
    SaneScanner& operator=(const SaneScanner&) = delete;

    // Loads the library and starts SANE; false when either fails.
    bool Load();
    // The devices SANE finds (local and network).
    QList<SaneDeviceInfo> Devices();
    // Opens the device, scans one page with its default options and closes
    // it. pump runs between reads (to let window messages run). False with
    // the reason in error when the scan fails.
    bool Scan(const QString& device, Bitmap24& out, QString* error, const std::function<void()>& pump = {});
    // Ends SANE and unloads the library (also done by the destructor).
    void Unload();

private:
    struct Api;
    Api* m_api = nullptr;
    void* m_library = nullptr;
    bool m_started = false;
};

// One frame as SANE delivers it, for the conversion to 24 bits.
struct SaneFrameData {
    int format = 0;        // SANE_Frame: 0 grey, 1 RGB, 2 red, 3 green, 4 blue
    int depth = 8;         // 1, 8 or 16 bits per sample
    int bytesPerLine = 0;
    int pixelsPerLine = 0;
    QByteArray bytes;      // every line read, lines = bytes / bytesPerLine
};

// Builds the picture from the frames of one scan (one grey or RGB frame, or
// red, green and blue frames). Line-art bits of 1 are black. 16-bit samples
// (host byte order) keep their high byte. False when the frames do not make
// a picture.
bool FramesToBitmap(const QList<SaneFrameData>& frames, Bitmap24& out);
