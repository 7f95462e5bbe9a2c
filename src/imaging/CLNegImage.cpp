// Render options, picture changes and the common first and last steps of the
// adjustment operations.
#include "imaging/CLNegImage.h"

#include "core/Messages.h"
#include "imaging/CLImageConfig.h"
#include "imaging/Resample.h"
#include "imaging/Rotate.h"
#include "imaging/TImageFunctions.h"
#include "platform/Dialogs.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

struct OptionInfo {
    const char* label;  // description label, followed by the value
    int low, high;      // clamping range
};

// Sponge is answered after the switch, so every path returns a value. The labels are UTF-8 bytes,
// which SetOption decodes with fromUtf8.
OptionInfo Info(OptionSlider option)
{
    switch (option) {
    case OptionSlider::Bright: return {"Brilho ", -200, 200};
    case OptionSlider::Contrast: return {"Contraste: ", -255, 255};
    // The lower limit is 0, not the off value -1, so clamping can never switch saturation off
    // again; ResetOptions does that.
    case OptionSlider::Saturation: return {"Saturação: ", 0, 1000};
    case OptionSlider::Sharpen: return {"Desembaçar: ", 0, 5};
    case OptionSlider::Blur: return {"Suavizar: ", 0, 5};
    case OptionSlider::Sponge: break;
    }
    return {"Borrar: ", 0, 10};
}

// Returns a reference into the caller's own copy of the options. Writing through it changes
// nothing on the image until that copy is handed to SetOptions.
int& Field(BitmapOptions& o, OptionSlider option)
{
    switch (option) {
    case OptionSlider::Bright: return o.Lightness;
    case OptionSlider::Contrast: return o.Contrast;
    case OptionSlider::Saturation: return o.Saturation;
    case OptionSlider::Sharpen: return o.Sharpen;
    case OptionSlider::Blur: return o.GaussianBlur;
    case OptionSlider::Sponge: break;
    }
    return o.Sponge;
}

// The names cross over here: the Blur slider is stored as smooth and the Sponge slider as blur.
// SetSmooth and SetBlur use the same pairing, so a change in one place must be made in all of
// them.
void Record(CLImageConfig& config, OptionSlider option, int value)
{
    switch (option) {
    case OptionSlider::Bright: config.SetBrightness(value); break;
    case OptionSlider::Contrast: config.SetContrast(value); break;
    case OptionSlider::Saturation: config.SetSaturation(value); break;
    case OptionSlider::Sharpen: config.SetSharpen(value); break;
    case OptionSlider::Blur: config.SetSmooth(value); break;
    case OptionSlider::Sponge: config.SetBlur(value); break;
    }
}

} // namespace

CLNegImage::CLNegImage() = default;
CLNegImage::~CLNegImage() = default;

// The result may be null in either mode, and in editor mode it dies with the operation. Callers
// test it and do not keep it past EndOperation.
AdjustableImage* CLNegImage::Image()
{
    if (m_editorMode)
        return m_editorImage.get();
    // Asked each time: the viewer may have replaced its image since.
    return m_viewer ? &m_viewer->ViewerImage() : nullptr;
}

// --- Render options -----------------------------------------------------------

void CLNegImage::SetBrightness(int value, bool absolute) { SetOption(OptionSlider::Bright, value, absolute); }
void CLNegImage::SetContrast(int value, bool absolute) { SetOption(OptionSlider::Contrast, value, absolute); }
void CLNegImage::SetSaturation(int value, bool absolute) { SetOption(OptionSlider::Saturation, value, absolute); }
void CLNegImage::SetSharpen(int value, bool absolute) { SetOption(OptionSlider::Sharpen, value, absolute); }
void CLNegImage::SetSmooth(int value, bool absolute) { SetOption(OptionSlider::Blur, value, absolute); }
void CLNegImage::SetBlur(int value, bool absolute) { SetOption(OptionSlider::Sponge, value, absolute); }

// Common path of the six option setters. The logged description carries the value as passed in, so
// a relative step of 20 is logged as 20, whatever total results. Without an image nothing is
// stored, but EndOperation still runs to close the editor's layer change.
void CLNegImage::SetOption(OptionSlider option, int value, bool absolute)
{
    const OptionInfo info = Info(option);
    BeginOperation(QString::fromUtf8(info.label) + QString::number(value));
    if (AdjustableImage* image = Image()) {
        BitmapOptions options = image->Options();
        int& field = Field(options, option);
        // A relative step on saturation while it is off starts from -1.
        const long long wanted = absolute ? value : static_cast<long long>(field) + value;
        // The sum is formed in 64 bits so that a large step cannot overflow before it is clamped.
        // Lightness 190 plus 20 gives 210 and is stored as 200; saturation -1 plus 10 gives 9.
        field = static_cast<int>(std::clamp<long long>(wanted, info.low, info.high));
        const int stored = field;
        image->SetOptions(options);
        if (AdjustmentSliders* sliders = ActiveSliders())
            sliders->SetSliderPosition(option, stored);
        // The clamped value is recorded, not the requested one. This happens in editor mode too,
        // as long as a viewer is set.
        if (m_viewer)
            Record(m_viewer->ImageConfig(), option, stored);
    }
    EndOperation();
}

// The viewer's CLImageConfig is left alone, so its recorded values outlive the reset. The slider
// calls go to the viewer panel even in editor mode, unlike those in SetOption, which follow
// ActiveSliders.
void CLNegImage::ResetOptions(AdjustableImage& image)
{
    {
        // Each field is reset in turn as its own change; the renders in
        // between are held back and only the last one is drawn.
        AdjustableImageUpdate update(image);
        BitmapOptions o = image.Options();
        // The changes pile up in o, so each SetOptions call passes the fields reset so far
        // together with those still waiting.
        auto step = [&](auto change) {
            change(o);
            image.SetOptions(o);
        };
        step([](BitmapOptions& x) { x.Lightness = 0; });
        step([](BitmapOptions& x) { x.Contrast = 0; });
        step([](BitmapOptions& x) { x.Saturation = -1; });
        step([](BitmapOptions& x) { x.Sharpen = 0; });
        step([](BitmapOptions& x) { x.Sponge = 0; });
        step([](BitmapOptions& x) { x.GaussianBlur = 0; });
        step([](BitmapOptions& x) { x.GrayScale = false; });
    }
    if (m_viewerSliders) {
        m_viewerSliders->SetSliderPosition(OptionSlider::Bright, 0);
        m_viewerSliders->SetSliderPosition(OptionSlider::Contrast, 0);
        // The option itself is -1 here, which lies outside the slider's range; 260 is merely where
        // the slider rests while saturation is off.
        m_viewerSliders->SetSliderPosition(OptionSlider::Saturation, 260);
        m_viewerSliders->SetSliderPosition(OptionSlider::Sharpen, 0);
        m_viewerSliders->SetSliderPosition(OptionSlider::Sponge, 0);
        m_viewerSliders->SetSliderPosition(OptionSlider::Blur, 0);
    }
}

// --- Picture changes ------------------------------------------------------------

bool CLNegImage::ApplyGrayScale()
{
    BeginOperation(QStringLiteral("Preto e branco"));
    if (AdjustableImage* image = Image()) {
        BitmapOptions options = image->Options();
        options.GrayScale = true;
        // The grey option has to be set on the image before RenderBuffer is read, otherwise the
        // copy taken below would still be in colour.
        image->SetOptions(options);
        // The grey render, with every option, becomes the picture; it is then
        // rendered once more with the options still set, without grey.
        Bitmap24 baked = image->RenderBuffer();
        options.GrayScale = false;
        // Picture and options go in with one call, so the baked picture is never paired with the
        // grey option still on.
        image->SetPictureAndOptions(Picture(std::move(baked)), options);
        if (m_viewer)
            m_viewer->ImageConfig().SetGrayScale(true);
    }
    EndOperation();
    return true;
}

// Mind the parameter order: the limits come as width, height, but the in-out sides as height,
// width. For a picture 4000 wide and 3000 high with limits 1000 and 500, the width step gives 1000
// x 750, then the height step gives about 667 x 500.
void CLNegImage::FitWithin(int maxWidth, int maxHeight, int& height, int& width)
{
    if (maxWidth < width) {
        // The other side is derived while width still holds its old value; assigning width first
        // would lose the ratio. The height step below keeps the same order.
        height = TImageFunctions::ProportionalSide(width, height, 0, maxWidth);
        width = maxWidth;
    }
    if (maxHeight < height) {
        width = TImageFunctions::ProportionalSide(width, height, maxHeight, 0);
        height = maxHeight;
    }
}

void CLNegImage::ResizeImage(int height, int width)
{
    BeginOperation(QStringLiteral("Redimensinar: ") + QString::number(width) + QStringLiteral(" x ")
                   + QString::number(height));
    if (!Image())
        return;
    try {
        AdjustableImage& image = *Image();
        int h = image.picture().height(), w = image.picture().width();
        FitWithin(width, height, h, w);
        const QSize display = m_viewer ? m_viewer->DisplaySize() : QSize(image.picture().width(), image.picture().height());
        // A side that came out as 0 is derived again from the proportions on screen: with w = 200
        // and a display of 400 x 100, h becomes 100 * (200 / 400) = 50.
        if (h == 0 && display.width() > 0)
            h = static_cast<int>(std::nearbyint(display.height() * (static_cast<double>(w) / display.width())));
        else if (w == 0 && display.height() > 0)
            w = static_cast<int>(std::nearbyint(display.width() * (static_cast<double>(h) / display.height())));
        // A box that leaves no pixel would empty the picture: keep it instead.
        if (w <= 0 || h <= 0)
            return;
        // The render is scaled, not the untouched picture, so the current options become part of
        // the pixels. It must be read before ResetOptions makes them neutral.
        Bitmap24 work = StretchBilinear(image.RenderBuffer(), w, h);
        {
            // This guard spans both the option reset and the picture swap, so the old picture need
            // not be drawn with neutral options in between.
            AdjustableImageUpdate update(image);
            ResetOptions(image);
            image.SetPicture(Picture(std::move(work)));
        }
        if (m_viewer) {
            m_viewer->ImageConfig().SetHeight(h);
            m_viewer->ImageConfig().SetWidth(w);
            m_viewer->ImageResized();
        }
        EndOperation();
    } catch (...) {
        // The picture stays as far as the resize got.
    }
}

// Turns the untouched picture rather than its render, so the options are not baked in and go on
// applying to the turned picture. The empty description keeps the step out of a recording. The
// result is 0 even when there is no image.
int CLNegImage::RotateImage(int angle)
{
    BeginOperation();
    if (AdjustableImage* image = Image()) {
        Bitmap24 copy = FlipCopy(false, false, image->picture());
        image->SetPicture(Picture(Rotate90(angle, copy)));
    }
    return 0;
}

void CLNegImage::OpenImage(const QString& path)
{
    if (!m_viewer)
        return;
    // The file is loaded into a local picture first, so the viewer's image is replaced in one move
    // once loading has finished.
    Picture loaded;
    TImageFunctions().LoadImageFile(loaded, path);
    m_viewer->SetZoomPercent(100);
    m_viewer->ViewerImage().SetPicture(std::move(loaded));
    openedImage(path);
}

void CLNegImage::OpenPendingImage(const QString& path, QSize size, std::function<Picture()> take)
{
    if (!m_viewer)
        return;
    m_viewer->SetZoomPercent(100);
    m_viewer->ViewerImage().SetPendingPicture(size, std::move(take));
    openedImage(path);
}

// Expects m_viewer to be set; both callers return early without one. Replacing the whole state
// also clears the adjusted mark, the colour factors and the recorded size of the previous image.
void CLNegImage::openedImage(const QString& path)
{
    // The caption is read before the assignment below overwrites the state it comes from.
    m_viewer->SetCaption(m_viewer->ImageConfig().FileName());
    CLImageConfig fresh;
    fresh.SetZoom(100);
    fresh.SetFileName(path);
    m_viewer->ImageConfig() = fresh;
}

void CLNegImage::AcquireFromScanner()
{
    if (!m_scanner) {
        platform::showPlainMessage(QStringLiteral("SANE is not installed."));
        return;
    }
    m_scanner->StartAcquisition();
}

// --- First and last steps -------------------------------------------------------

void CLNegImage::TakeImage()
{
    // Editor mode: a temporary image from the current layer, options neutral.
    if (!m_editorMode)
        return;
    // The previous temporary image goes first. If the editor then offers no layer, Image() returns
    // null and the operations skip their work.
    m_editorImage.reset();
    m_layerBitmap = m_editor ? m_editor->BeginLayerChange() : nullptr;
    if (m_layerBitmap)
        m_editorImage = std::make_unique<AdjustableImage>(Picture(*m_layerBitmap));
}

// The messages below inform the user but do not stop the operation: nothing is returned, and the
// caller carries on with whatever Image() gives it.
void CLNegImage::BeginOperation(const QString& description)
{
    try {
        TakeImage();
        // Editor mode ends here, so adjustments to a layer neither mark the viewer's image as
        // changed nor reach the recorder.
        if (m_editorMode)
            return;
        if (m_viewer) {
            m_viewer->ImageConfig().SetAdjusted(true);
            m_viewer->SetImageChanged(true);
        }
        if (m_viewerSliders)
            m_viewerSliders->RefreshScriptButtons();
        const QString fileName = m_viewer ? m_viewer->ImageFileName().trimmed() : QString();
        if (fileName.isEmpty()) {
            ShowError(QStringLiteral("Para aplicar efeito, é necessário antes abrir alguma imagem."));
        } else {
            const QString suffix = QFileInfo(fileName).suffix();
            // Lower-casing lets PHOTO.JPG pass as .jpg in the list below.
            const QString extension = suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix.toLower();
            if (!QStringLiteral(".jpg.jpeg.bmp.gif").contains(extension) && m_viewerSliders && m_viewerSliders->IsShown())
                ShowError(QStringLiteral("Efeitos não podem ser aplicados para imagens que não tenham extensão .jpg, "
                                         ".bmp, .gif. Salve a imagem neste formato e tente novamente."));
        }
        if (m_recorder && m_recorder->IsRecording() && !description.isEmpty())
            m_recorder->LogStep(description);
    } catch (...) {
        // The operation goes on whatever happened here.
    }
}

// Does nothing in viewer mode, where the image was changed in place.
void CLNegImage::EndOperation()
{
    if (!m_editorMode)
        return;
    // The render is written back, options included, which is why the next operation can start from
    // neutral options and still build on this one.
    if (m_editorImage && m_layerBitmap)
        *m_layerBitmap = m_editorImage->RenderBuffer();
    m_editorImage.reset();
    // The layer pointer is borrowed from the editor for one operation, so it is dropped before
    // LayerChanged hands control back.
    m_layerBitmap = nullptr;
    if (m_editor)
        m_editor->LayerChanged();
}

// --- Colour variation -----------------------------------------------------------

void CLNegImage::StoreColourFactors(const ColourFactors& f)
{
    if (!m_viewer)
        return;
    CLImageConfig& config = m_viewer->ImageConfig();
    config.SetBlackFactor(f.black);
    config.SetWhiteFactor(f.white);
    config.SetRedFactor(f.red);
    config.SetCyanFactor(f.cyan);
    config.SetGreenFactor(f.green);
    config.SetMagentaFactor(f.magenta);
    config.SetYellowFactor(f.yellow);
    config.SetBlueFactor(f.blue);
}

void CLNegImage::ApplyColourVariation(const Bitmap24& original, const ColourFactors& factors)
{
    // In editor mode the window may outlive the temporary image it began with.
    if (m_editorMode && !m_editorImage)
        TakeImage();
    // Blending starts from a copy of the caller's original, not from the current picture. Applying
    // new factors to the same original therefore replaces the earlier variation instead of adding
    // to it.
    Bitmap24 blended = original;
    BlendColourFactors(blended, factors);
    StoreColourFactors(factors);
    // BeginOperation is not part of this path, so the adjusted mark is set here.
    if (!m_editorMode && m_viewer)
        m_viewer->ImageConfig().SetAdjusted(true);
    if (AdjustableImage* image = Image())
        image->SetPicture(Picture(std::move(blended)));
    EndOperation();
}

void CLNegImage::ApplyColourFactors(double blue, double yellow, double magenta, double green, double cyan, double red,
                                    double white, double black)
{
    // The aggregate is filled by position, in an order that differs from this method's parameters;
    // a reordering on either side would silently swap colours.
    const ColourFactors limited = LimitForDirectUse(ColourFactors{black, white, red, cyan, green, magenta, yellow, blue});
    // In editor mode the temporary image must exist before its picture can serve as the original.
    // ApplyColourVariation then finds it and does not take a second one.
    TakeImage();
    AdjustableImage* image = Image();
    if (!image)
        return;
    ApplyColourVariation(image->picture().to24Bit(), limited);
}
