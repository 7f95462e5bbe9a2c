#pragma once
// Adjustment macros: small text files in the folder "macros" of the data
// folder that hold the final values of an image's one-click adjustments
// (MacroFile.h). Listing, replay on the shown image or on every file of the
// image basket, saving a new macro or the last adjustments, deleting.
//
// The replay drives CLNegImage (the facade's unless SetNegImage names
// another); the adjustment state written is that of the viewer CLNegImage
// works for. The basket run and the new-macro refresh need the viewer
// (SetHost). User-interface thread only.
#include <QString>
#include <functional>
#include <memory>

class CLNegImage;
class MacroHost;

class CLMacro {
public:
    CLMacro();
    ~CLMacro();
    CLMacro(const CLMacro&) = delete;
    CLMacro& operator=(const CLMacro&) = delete;

    // Set by "&Parar" during a basket run; read and cleared by the run.
    bool StopRun = false;

    void SetNegImage(CLNegImage* negImage) { m_negImage = negImage; }
    void SetHost(MacroHost* host) { m_host = host; }
    MacroHost* Host() const { return m_host; }
    // The image operations in use; throws AppError when there are none.
    CLNegImage& NegImage() const;

    // Called after a new macro was written (the viewer's "Scripts" list
    // refills itself); a failure counts as a failed save.
    std::function<void()> MacrosChanged;

    // The data folder's "macros/" and its "lastAdjusts".
    static QString MacroFolder();
    static QString LastAdjustsPath();

    // Every file under the macro folder (sub-folders too, in the order the
    // folder walk returns them, names beginning with "." skipped) by its bare
    // name, each followed by CR LF. A missing folder gives the empty text.
    QString ListMacros() const;

    // Replays the macro file at path on the image being worked on, in the
    // fixed order resize, brightness, contrast, saturation, black and white,
    // colour factors, sharpening, smoothing, blurring; every setter relative.
    // Throws AppError for a file that cannot be read, a missing line or a
    // line 0-5, 15 or 16 that is not an integer; the steps already run stay.
    void ApplyMacro(const QString& path);

    // Replays the macro on every basket file in turn (each opened in the
    // viewer first), with the progress window and its "&Parar". A failing
    // file is skipped.
    void ApplyMacroToBasket(const QString& path);

    // "Nova macro" for a name and a description, then the adjustment state of
    // the shown image written under that name (asking before replacing).
    // Failures are shown (6000/1139); nothing is thrown.
    void SaveNewMacro();

    // The shown image's adjustment state as "lastAdjusts"; throws AppError
    // when the file cannot be written.
    void SaveLastAdjustments();

    // Deletes the macro file; throws AppError (6000/1133) when the name does
    // not name a file of the macro folder. The deletion's own result is not
    // checked.
    void DeleteMacro(const QString& name);

private:
    CLNegImage* m_negImage = nullptr;
    MacroHost* m_host = nullptr;
    // Alive as long as this object: the progress window's stop handler holds
    // a weak reference, so a press after this object is gone does nothing.
    std::shared_ptr<CLMacro*> m_self;
};
