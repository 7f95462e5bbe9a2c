#pragma once
// The parts of the program that the adjustment operations (CLNegImage) talk
// to, as small interfaces: the viewer implements NegImageViewer, the viewer's
// adjustments panel and the editor's effects window each an
// AdjustmentSliders, the macro recording window NegImageRecorder, the layer
// editor NegImageEditor, and the data module's scanner access NegImageScanner.
// A host that is not there (nullptr) is skipped.
#include <QSize>
#include <QString>

class AdjustableImage;
class Bitmap24;
class CLImageConfig;

// The viewer: the image it shows and what belongs to it.
class NegImageViewer {
public:
    virtual ~NegImageViewer() = default;
    // The shown image (picture, render options, render buffer).
    virtual AdjustableImage& ViewerImage() = 0;
    // The full path of the shown image; empty when none was opened.
    virtual QString ImageFileName() const = 0;
    // The unsaved-changes mark.
    virtual void SetImageChanged(bool changed) = 0;
    // The adjustment state of the shown image (created when missing). The
    // operations replace it by assigning a fresh CLImageConfig.
    virtual CLImageConfig& ImageConfig() = 0;
    virtual void SetZoomPercent(int percent) = 0;
    virtual void SetCaption(const QString& caption) = 0;
    // The image control's display size (for a resize that rounds a side to 0).
    virtual QSize DisplaySize() const = 0;
    // The picture changed size: lay the image out again.
    virtual void ImageResized() = 0;
};

// The sliders that mirror the render options (the viewer's adjustments panel
// or the editor's effects window).
enum class OptionSlider { Bright, Contrast, Saturation, Sharpen, Blur, Sponge };

class AdjustmentSliders {
public:
    virtual ~AdjustmentSliders() = default;
    // Moves a slider without calling back into the operations. trBlur is the
    // smoothing (GaussianBlur) slider, trSponge the scatter (Sponge) one.
    virtual void SetSliderPosition(OptionSlider slider, int position) = 0;
    // Refreshes the enabled state of the script buttons.
    virtual void RefreshScriptButtons() = 0;
    // The panel is shown.
    virtual bool IsShown() const = 0;
};

// The macro recording window.
class NegImageRecorder {
public:
    virtual ~NegImageRecorder() = default;
    virtual bool IsRecording() const = 0;
    virtual void LogStep(const QString& description) = 0;
};

// The layer editor, for editor mode.
class NegImageEditor {
public:
    virtual ~NegImageEditor() = default;
    // Drops the current layer's snapshot, records an undo step holding the
    // layer and returns the layer's image bitmap (nullptr without a layer).
    virtual Bitmap24* BeginLayerChange() = 0;
    // The layer's image was written back: redraw.
    virtual void LayerChanged() = 0;
};

// The scanner access of the data module (source choice and acquisition; the
// acquired image reaches the viewer through the data module).
class NegImageScanner {
public:
    virtual ~NegImageScanner() = default;
    // Lets the user choose a source and starts the acquisition with the
    // device's own dialog; the user may cancel.
    virtual void StartAcquisition() = 0;
};
