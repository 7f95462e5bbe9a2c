// The adjustments panel: what its buttons, sliders and switches do.
#include "core/AppError.h"
#include "core/CLLang.h"
#include "core/Conversions.h"
#include "core/Messages.h"
#include "core/TdtmPrincipal.h"
#include "imaging/AdjustableImage.h"
#include "imaging/CLImageConfig.h"
#include "imaging/CLNegImage.h"
#include "viewer/AdjustSlider.h"
#include "viewer/SwitchButton.h"
#include "viewer/TForm1.h"
#include "viewer/TfrmAlterarTamanho.h"
#include "viewer/TfrEfeitos.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Turns clicks and slider moves into calls on CLNegImage or on the embedding window's hooks, and
// shows state coming back from them. ConnectCommands wires the controls once; the service is
// looked up through NegImage at each command, so it may be set after construction, and a missing
// service or empty hook makes the command do nothing. In the other direction, SetSliderPosition
// and the Show methods move controls with their signals blocked, so that an update from outside
// does not start the command again.
template <class F>
void call(const std::function<F>& hook)
{
    if (hook)
        hook();
}

} // namespace

// Stores the service together with the role, because the destructor needs both to clear the right
// slot. Null registers nothing and makes NegImage fall back to the facade's service.
void TfrEfeitos::SetNegImage(CLNegImage* negImage, bool editorCopy)
{
    m_negImage = negImage;
    m_editorCopy = editorCopy;
    if (!negImage)
        return;
    if (editorCopy)
        negImage->SetEditorSliders(this);
    else
        negImage->SetViewerSliders(this);
}

// The service that was set, or else the facade's, looked up anew each time and not stored: a panel
// using the fallback is not registered as anyone's sliders. Null when there is no data module, so
// callers check the result.
CLNegImage* TfrEfeitos::NegImage() const
{
    if (m_negImage)
        return m_negImage;
    TdtmPrincipal* dm = dtmPrincipal();
    return dm ? dm->Facade().Find<CLNegImage>() : nullptr;
}

void TfrEfeitos::ConnectCommands()
{
    connect(pgcAjustes, &QTabWidget::currentChanged, this, [this](int index) {
        // SizeToTab goes first: WantedHeight reads the size hint, which would otherwise still be
        // measured with the previous tab's page.
        SizeToTab(index);
        emit heightWanted(WantedHeight(index));
    });

    // "Principal"
    connect(btnRotateLeft, &QToolButton::clicked, this, [this] { RotateImage(90); });
    // A quarter turn to the right is given as 270, that is 360 - 90, the opposite of the left
    // button's 90.
    connect(btnRotateRight, &QToolButton::clicked, this, [this] { RotateImage(270); });
    connect(btnPaste, &QToolButton::clicked, this, [this] { call(Hooks.paste); });
    connect(btnModoCorte, &QToolButton::clicked, this, [this] { call(Hooks.toggleCropMode); });
    connect(btnSendEmail, &QToolButton::clicked, this, [this] { call(Hooks.sendEmail); });
    connect(btnPadrao, &QToolButton::clicked, this, &TfrEfeitos::Restore);
    connect(btnTamanho, &QToolButton::clicked, this, &TfrEfeitos::Resize);

    // "Ajustes comuns": "-" and "+" step the option, a released slider sets it.
    using Setter = void (CLNegImage::*)(int, bool);
    // The setters' second argument tells how to read the number: false adds it to the option as a
    // step, true takes it as the new value. So a "-" for brightness sends (-20, false), while
    // releasing its slider at 40 sends (40, true).
    auto stepper = [this](QToolButton* button, Setter setter, int step) {
        connect(button, &QToolButton::clicked, this, [this, setter, step] {
            if (CLNegImage* neg = NegImage())
                (neg->*setter)(step, false);
        });
    };
    auto applier = [this](AdjustSlider* slider, Setter setter) {
        connect(slider, &AdjustSlider::applied, this, [this, setter](int position) {
            if (CLNegImage* neg = NegImage())
                (neg->*setter)(position, true);
        });
    };
    stepper(btnBrightMinus, &CLNegImage::SetBrightness, -20);
    stepper(btnBrightPlus, &CLNegImage::SetBrightness, 20);
    stepper(btnContrastMinus, &CLNegImage::SetContrast, -25);
    stepper(btnContrastPlus, &CLNegImage::SetContrast, 25);
    stepper(btnSharpenMinus, &CLNegImage::SetSharpen, -1);
    stepper(btnSharpenPlus, &CLNegImage::SetSharpen, 1);
    stepper(btnBlurMinus, &CLNegImage::SetSmooth, -1);
    stepper(btnBlurPlus, &CLNegImage::SetSmooth, 1);
    stepper(btnSpongeMinus, &CLNegImage::SetBlur, -1);
    stepper(btnSpongePlus, &CLNegImage::SetBlur, 1);
    // Saturation steps from what the slider shows, as an absolute value, so
    // the first step works even while the option is off.
    connect(btnSaturationMinus, &QToolButton::clicked, this, [this] {
        // With the slider at its start of 260, "-" asks for 240 and "+" for 280. The next click
        // starts from there only because the service moves the slider through SetSliderPosition.
        if (CLNegImage* neg = NegImage())
            neg->SetSaturation(trSaturation->value() - 20, true);
    });
    connect(btnSaturationPlus, &QToolButton::clicked, this, [this] {
        if (CLNegImage* neg = NegImage())
            neg->SetSaturation(trSaturation->value() + 20, true);
    });
    applier(trBright, &CLNegImage::SetBrightness);
    applier(trContrast, &CLNegImage::SetContrast);
    applier(trSaturation, &CLNegImage::SetSaturation);
    applier(trSharpen, &CLNegImage::SetSharpen);
    applier(trBlur, &CLNegImage::SetSmooth);
    applier(trSponge, &CLNegImage::SetBlur);

    connect(btnClarivo, &QToolButton::clicked, this, [this] { call(Hooks.openClarivo); });
    connect(btnVariation, &QToolButton::clicked, this, &TfrEfeitos::ColourVariation);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { call(Hooks.openInEditor); });
    connect(btnGrayScale, &QToolButton::clicked, this, &TfrEfeitos::GrayScale);

    // Repair tabs: a switch turns its mode on or off; a size choice always
    // turns its mode on (which also picks the pointer of that size).
    connect(btnRedEyeAtivar, &SwitchButton::clicked, this, [this](bool on) {
        // The switch only asks for the mode; the viewer answers through ShowRedEyeMode, which sets
        // the final switch state and the label.
        if (Hooks.setRedEyeMode)
            Hooks.setRedEyeMode(on);
    });
    connect(btnMachaAtivar, &SwitchButton::clicked, this, [this](bool on) {
        if (Hooks.setSpotMode)
            Hooks.setSpotMode(on);
    });
    // Uses clicked, which comes from the user and also when the chosen size is clicked again. The
    // setChecked that preselects a size in fillCursorSizes does not emit it, so building the panel
    // starts no mode.
    for (QRadioButton* radio : {rdb1, rdb2, rdb3, rdb4})
        connect(radio, &QRadioButton::clicked, this, [this] {
            if (Hooks.setRedEyeMode)
                Hooks.setRedEyeMode(true);
        });
    for (QRadioButton* radio : {rbMancha1, rbMancha2, rbMancha3, rbMancha4})
        connect(radio, &QRadioButton::clicked, this, [this] {
            if (Hooks.setSpotMode)
                Hooks.setSpotMode(true);
        });
    connect(btnDesfazer, &QToolButton::clicked, this, &TfrEfeitos::Undo);
    connect(btnDesfazer2, &QToolButton::clicked, this, &TfrEfeitos::Undo);
}

// The repair modes are left and the zoom is reset before the picture turns, even when no service
// is found. Only AppError is absorbed; any other exception goes on to the caller.
void TfrEfeitos::RotateImage(int angle)
{
    call(Hooks.leaveRepairModes);
    call(Hooks.zoomActual);
    CLNegImage* neg = NegImage();
    if (!neg)
        return;
    try {
        neg->RotateImage(angle);
    } catch (const AppError&) {
        // A picture that is not 24-bit stays as it is.
    }
}

void TfrEfeitos::Restore()
{
    // The path is read before the next step clears it; everything after works from this copy.
    const QString path = Hooks.currentImage ? Hooks.currentImage() : QString();
    // The empty name also serves as a marker. If it is still empty after the open call, no file
    // was taken and the path is put back: "a.jpg" becomes "", the user cancels, it is "" still,
    // and "a.jpg" returns.
    if (Hooks.setCurrentImage)
        Hooks.setCurrentImage(QString());
    if (Hooks.openImageFile)
        Hooks.openImageFile(path, false);
    // Cancel in the unsaved-changes question keeps the shown image: it keeps
    // its file too, so that saving and restoring still know it.
    if (Hooks.currentImage && Hooks.setCurrentImage && Hooks.currentImage().isEmpty())
        Hooks.setCurrentImage(path);
    call(Hooks.refreshFolder);
    CLNegImage* neg = NegImage();
    // The image's own configuration gets the path too, whether or not the file was opened again.
    if (neg && neg->Viewer())
        neg->Viewer()->ImageConfig().SetFileName(path);
}

// The sizes travel as text: the dialog gets both strings by reference, height first, and returns
// the typed ones in them. Cancelling leaves the image alone, and any exception, from the dialog or
// from the operation, ends in one error message.
void TfrEfeitos::Resize()
{
    CLNegImage* neg = NegImage();
    if (!neg)
        return;
    try {
        // The rendered image's size (the editor's layer is only taken by the
        // operation itself: the fields start empty there).
        QString height, width;
        if (AdjustableImage* image = neg->Image()) {
            height = QString::number(image->RenderBuffer().height());
            width = QString::number(image->RenderBuffer().width());
        }
        const bool ok = Hooks.resizeDialog ? Hooks.resizeDialog(height, width)
                                           : TfrmAlterarTamanho::Execute(*neg, height, width, window());
        if (!ok)
            return;
        const int newHeight = TolerantInt(height);
        const int newWidth = TolerantInt(width);
        neg->ResizeImage(newHeight, newWidth);
    } catch (...) {
        ShowError(GetText(QStringLiteral("6000"), QStringLiteral("202")));
    }
}

// Opens a separate, non-modal window and hands it the current picture. Without an image the window
// stays open with no picture set; an exception is swallowed and leaves the window as it is.
void TfrEfeitos::ColourVariation()
{
    CLNegImage* neg = NegImage();
    if (!neg)
        return;
    try {
        // The window frees itself when closed. BeginOperation comes before
        // the picture is taken so that in the editor it is the current
        // layer's; in the viewer the picture is the same either way.
        auto* form = new TForm1(*neg);
        form->show();
        neg->BeginOperation();
        if (AdjustableImage* image = neg->Image())
            form->SetPicture(image->picture());
    } catch (...) {
    }
}

void TfrEfeitos::GrayScale()
{
    CLNegImage* neg = NegImage();
    if (!neg)
        return;
    try {
        // The order matters: if the conversion throws, the reset is skipped and the options still
        // belong to the unchanged picture.
        neg->ApplyGrayScale();
        // The grey picture carries the adjustments: they must not apply twice.
        if (AdjustableImage* image = neg->Image())
            neg->ResetOptions(*image);
    } catch (...) {
    }
}

// Serves the undo buttons of both repair tabs, and acts only while one of the two modes is
// switched on. The picture is restored in place, so PictureChanged must follow to tell the image
// about it.
void TfrEfeitos::Undo()
{
    if (!btnRedEyeAtivar->isChecked() && !btnMachaAtivar->isChecked())
        return;
    CLNegImage* neg = NegImage();
    AdjustableImage* image = neg ? neg->Image() : nullptr;
    if (!image)
        return;
    neg->RestoreUndo(image->picture());
    image->PictureChanged();
}

void TfrEfeitos::ShowRedEyeMode(bool on)
{
    // Blocked signals keep this from reaching the mode hook, which may be what led here. The
    // blocker ends with the method, so later clicks work as usual.
    const QSignalBlocker blocker(btnRedEyeAtivar);
    btnRedEyeAtivar->setChecked(on);
    btnRedEyeAtivar->update();
    lbAtivarOlhos->setText(GetText(QStringLiteral("6000"), on ? QStringLiteral("132") : QStringLiteral("133")));
}

void TfrEfeitos::ShowSpotMode(bool on)
{
    const QSignalBlocker blocker(btnMachaAtivar);
    btnMachaAtivar->setChecked(on);
    btnMachaAtivar->update();
    // Both modes share text 133 for off; only the text for on differs.
    lbAtivarManchas->setText(GetText(QStringLiteral("6000"), on ? QStringLiteral("134") : QStringLiteral("133")));
}

// Turns the position of the checked button into a size from 1 to 4; the preselected third one
// gives 3. BrushDiameter accepts the 0 of no choice as well.
int TfrEfeitos::RedEyeSize() const
{
    const QRadioButton* choices[] = {rdb1, rdb2, rdb3, rdb4};
    for (int i = 0; i < 4; ++i)
        if (choices[i]->isChecked())
            return i + 1;
    return 0;
}

int TfrEfeitos::SpotSize() const
{
    const QRadioButton* choices[] = {rbMancha1, rbMancha2, rbMancha3, rbMancha4};
    for (int i = 0; i < 4; ++i)
        if (choices[i]->isChecked())
            return i + 1;
    return 0;
}

int TfrEfeitos::BrushDiameter(int size)
{
    // The leading 0 lets the size be used directly as the index: size 3 gives 15. Sizes outside 1
    // to 4 give 0 and never reach the array.
    static const int diameters[] = {0, 7, 9, 15, 25};
    return size >= 1 && size <= 4 ? diameters[size] : 0;
}

// A stronger intensity means a lower threshold: 90 of 100 gives 10, and the full 100 gives 0.
int TfrEfeitos::RedEyeThreshold() const
{
    return trkRedEyeIntensidade->maximum() - trkRedEyeIntensidade->value();
}

// Null only for a value outside the listed ones; a new slider kind needs a case here, or
// SetSliderPosition will ignore it.
AdjustSlider* TfrEfeitos::SliderFor(OptionSlider slider) const
{
    switch (slider) {
    case OptionSlider::Bright:
        return trBright;
    case OptionSlider::Contrast:
        return trContrast;
    case OptionSlider::Saturation:
        return trSaturation;
    case OptionSlider::Sharpen:
        return trSharpen;
    case OptionSlider::Blur:
        return trBlur;
    case OptionSlider::Sponge:
        return trSponge;
    }
    return nullptr;
}

void TfrEfeitos::SetSliderPosition(OptionSlider slider, int position)
{
    AdjustSlider* control = SliderFor(slider);
    if (!control)
        return;
    // The service calls this after changing an option; with signals on, the slider could send the
    // same value back as a new command.
    const QSignalBlocker blocker(control);
    control->setValue(position);
}

void TfrEfeitos::ResetSliders()
{
    for (OptionSlider slider : {OptionSlider::Bright, OptionSlider::Contrast, OptionSlider::Sharpen, OptionSlider::Blur,
                                OptionSlider::Sponge})
        SetSliderPosition(slider, 0);
    // Saturation rests at 260 instead of 0, the same start as in BuildComuns; the two must be
    // changed together.
    SetSliderPosition(OptionSlider::Saturation, 260);
}

void TfrEfeitos::RefreshScriptButtons()
{
    call(Hooks.refreshScriptButtons);
}

bool TfrEfeitos::IsShown() const
{
    // Qt's visibility covers the parents too: false while the embedding window is hidden, even if
    // the panel itself was not.
    return isVisible();
}
