#pragma once
// The adjustments panel: five tabs of one-click adjustments ("Principal",
// "Ajustes comuns", "Scripts", "Redutor de olhos vermelhos", "Tirar
// manchas"). It holds no image state: every command calls CLNegImage or a
// hook of the window that embeds it, and the sliders only mirror the render
// options (CLNegImage moves them through the AdjustmentSliders interface).
//
// Embedding (the viewer, as "frameEfeitos"): create it, call SetNegImage(the
// facade's CLNegImage) — it registers itself as the viewer's sliders (the
// editor's effects window passes editorCopy = true) — and fill Hooks. Connect
// heightWanted() to size the panel when the tab changes. The viewer's
// SetRedEyeMode/SetSpotMode call ShowRedEyeMode/ShowSpotMode and read the
// chosen brush with RedEyeSize/SpotSize and RedEyeThreshold. The "Scripts"
// tab's controls and btnLastAdjusts are left unconnected for the macro
// commands (MacroScriptsTab), which find them by name; RefreshScriptButtons
// calls Hooks.refreshScriptButtons.
// Texts are translated with the embedding window (section "100" in the viewer).
#include "core/Frame.h"
#include "imaging/NegImageHosts.h"

#include <QString>
#include <functional>

class AdjustSlider;
class CLNegImage;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QSlider;
class QTabWidget;
class QToolButton;
class QWidget;
class SwitchButton;

// What the panel asks of the window that embeds it; an empty hook does nothing.
struct EfeitosHooks {
    // Viewer: SetRedEyeMode (false) and SetSpotMode (false).
    std::function<void()> leaveRepairModes;
    // Viewer: ZoomActual.
    std::function<void()> zoomActual;
    // Viewer: SetCropMode (not CropMode).
    std::function<void()> toggleCropMode;
    // Viewer: paste from the clipboard.
    std::function<void()> paste;
    // Viewer: the shown file (CurrentImage), setting it, opening a file with
    // OpenImageFile (path, locate) and refreshing the tree folder's listing.
    std::function<QString()> currentImage;
    std::function<void(const QString&)> setCurrentImage;
    std::function<void(const QString& path, bool locate)> openImageFile;
    std::function<void()> refreshFolder;
    // Viewer: SetRedEyeMode (on) / SetSpotMode (on).
    std::function<void(bool)> setRedEyeMode;
    std::function<void(bool)> setSpotMode;
    // Other windows.
    std::function<void()> sendEmail;
    std::function<void()> openClarivo;
    std::function<void()> openInEditor;
    // The resize dialog, shown modally with the two fields filled; true on OK
    // with the texts typed in them. Empty: the panel shows TfrmAlterarTamanho.
    std::function<bool(QString& height, QString& width)> resizeDialog;
    // Refreshes the enabled state of the "Scripts" buttons.
    std::function<void()> refreshScriptButtons;
};

class TfrEfeitos : public Frame, public AdjustmentSliders {
    Q_OBJECT
public:
    explicit TfrEfeitos(QWidget* parent = nullptr);
    ~TfrEfeitos() override;

    EfeitosHooks Hooks;

    // The adjustment service (default: the facade's). Registers the panel as
    // the viewer's sliders, or the editor's for the editor's copy.
    void SetNegImage(CLNegImage* negImage, bool editorCopy = false);
    CLNegImage* NegImage() const;

    // Panel height for a tab: 79 "Principal", 149 "Ajustes comuns" and
    // "Scripts", 95 the repair tabs.
    static int TabHeight(int index);
    // The height the panel asks for the current tab (heightWanted): its
    // TabHeight, or more when the tab's controls need more to show whole.
    int WantedHeight(int index) const;

    // The six sliders to their start positions (0, 0, 260, 0, 0, 0) without
    // touching the image: the panel's reset when another image is opened.
    void ResetSliders();

    // ---- Commands (what the buttons do) ----
    void RotateImage(int angle);
    void Restore();
    void Resize();
    void ColourVariation();
    void GrayScale();
    void Undo();

    // ---- Repair tabs, for the viewer's modes ----
    // Switch and label of a mode (label texts 6000/132 or 6000/134 when on,
    // 6000/133 when off), without calling back.
    void ShowRedEyeMode(bool on);
    void ShowSpotMode(bool on);
    // The chosen brush size, 1..4 (0 when none is chosen).
    int RedEyeSize() const;
    int SpotSize() const;
    // Brush diameter in screen pixels for a size: 7, 9, 15, 25 (0 for none).
    static int BrushDiameter(int size);
    // Red-eye threshold: the intensity slider's maximum minus its position.
    int RedEyeThreshold() const;

    // AdjustmentSliders
    void SetSliderPosition(OptionSlider slider, int position) override;
    void RefreshScriptButtons() override;
    bool IsShown() const override;

    // ---- Controls (objectName = the member's name) ----
    QTabWidget* pgcAjustes = nullptr;

    QWidget* tbsPrincipal = nullptr;
    QToolButton* btnRotateLeft = nullptr;
    QToolButton* btnRotateRight = nullptr;
    QToolButton* btnPaste = nullptr;
    QToolButton* btnModoCorte = nullptr;
    QToolButton* btnSendEmail = nullptr;
    QToolButton* btnPadrao = nullptr;
    QToolButton* btnTamanho = nullptr;

    QWidget* tbsComuns = nullptr;
    QLabel* lbBrilho = nullptr;
    QLabel* lbContraste = nullptr;
    QLabel* lbSaturacao = nullptr;
    QLabel* lbDesembacar = nullptr;
    QLabel* lbSuavizar = nullptr;
    QLabel* lbBorrar = nullptr;
    AdjustSlider* trBright = nullptr;
    AdjustSlider* trContrast = nullptr;
    AdjustSlider* trSaturation = nullptr;
    AdjustSlider* trSharpen = nullptr;
    AdjustSlider* trBlur = nullptr;
    AdjustSlider* trSponge = nullptr;
    QToolButton* btnBrightMinus = nullptr;
    QToolButton* btnBrightPlus = nullptr;
    QToolButton* btnContrastMinus = nullptr;
    QToolButton* btnContrastPlus = nullptr;
    QToolButton* btnSaturationMinus = nullptr;
    QToolButton* btnSaturationPlus = nullptr;
    QToolButton* btnSharpenMinus = nullptr;
    QToolButton* btnSharpenPlus = nullptr;
    QToolButton* btnBlurMinus = nullptr;
    QToolButton* btnBlurPlus = nullptr;
    QToolButton* btnSpongeMinus = nullptr;
    QToolButton* btnSpongePlus = nullptr;
    QToolButton* btnClarivo = nullptr;
    QToolButton* btnLastAdjusts = nullptr;
    QToolButton* btnVariation = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* btnGrayScale = nullptr;

    QWidget* tbsScript = nullptr;
    QLabel* lbAjustesPredefinidos = nullptr;
    QListWidget* lstMacro = nullptr;
    QLabel* lbDescricao = nullptr;
    QPlainTextEdit* mmoMacroDescricao = nullptr;
    QToolButton* btnASalvar = nullptr;
    QToolButton* btnAExecutar = nullptr;
    QToolButton* btnAEditar = nullptr;
    QToolButton* btnAExcluir = nullptr;
    QToolButton* btnALote = nullptr;

    QWidget* tbsRedEyes = nullptr;
    QWidget* bvlOlhos = nullptr;
    SwitchButton* btnRedEyeAtivar = nullptr;
    QLabel* lbAtivarOlhos = nullptr;
    QLabel* lbIntensidade = nullptr;
    QSlider* trkRedEyeIntensidade = nullptr;
    QLabel* lbTamanhoOlhos = nullptr;
    QRadioButton* rdb1 = nullptr;
    QRadioButton* rdb2 = nullptr;
    QRadioButton* rdb3 = nullptr;
    QRadioButton* rdb4 = nullptr;
    QToolButton* btnDesfazer = nullptr;

    QWidget* tbsTiraManchas = nullptr;
    SwitchButton* btnMachaAtivar = nullptr;
    QLabel* lbAtivarManchas = nullptr;
    QLabel* lbTamanhoManchas = nullptr;
    QRadioButton* rbMancha1 = nullptr;
    QRadioButton* rbMancha2 = nullptr;
    QRadioButton* rbMancha3 = nullptr;
    QRadioButton* rbMancha4 = nullptr;
    QToolButton* btnDesfazer2 = nullptr;

signals:
    // The tab changed: the panel wants this height (TabHeight).
    void heightWanted(int height);

private:
    void BuildPrincipal();
    void BuildComuns();
    void BuildScript();
    void BuildRedEyes();
    void BuildTiraManchas();
    // Only tab index counts in the panel's size hints.
    void SizeToTab(int index);
    void ConnectCommands();
    AdjustSlider* SliderFor(OptionSlider slider) const;

    CLNegImage* m_negImage = nullptr;
    bool m_editorCopy = false;
};
