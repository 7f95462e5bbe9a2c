#include "editor/window/tools/TfrmToolEfeitos.h"

#include "batch/CLMacro.h"
#include "batch/MacroScriptsTab.h"
#include "batch/TfrmGravarScript.h"
#include "core/Tags.h"
#include "core/TdtmPrincipal.h"
#include "editor/CLayerArea.h"
#include "imaging/CLNegImage.h"
#include "viewer/AdjustSlider.h"
#include "viewer/TfrEfeitos.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// The "+"/"-" steps. Every step in editor mode starts from the layer's
// pixels with neutral options, so a step is a fixed change of the layer.
struct EffectStep {
    const char* name;
    void (CLNegImage::*setter)(int, bool);
    int step;
    QToolButton* TfrEfeitos::*minus;
    QToolButton* TfrEfeitos::*plus;
};

constexpr EffectStep kSteps[] = {
    {"BRILHO", &CLNegImage::SetBrightness, 20, &TfrEfeitos::btnBrightMinus, &TfrEfeitos::btnBrightPlus},
    {"CONTRASTE", &CLNegImage::SetContrast, 25, &TfrEfeitos::btnContrastMinus, &TfrEfeitos::btnContrastPlus},
    {"SATURACAO", &CLNegImage::SetSaturation, 20, &TfrEfeitos::btnSaturationMinus, &TfrEfeitos::btnSaturationPlus},
    {"DESEMBACAR", &CLNegImage::SetSharpen, 1, &TfrEfeitos::btnSharpenMinus, &TfrEfeitos::btnSharpenPlus},
    {"SUAVIZAR", &CLNegImage::SetSmooth, 1, &TfrEfeitos::btnBlurMinus, &TfrEfeitos::btnBlurPlus},
    {"BORRAR", &CLNegImage::SetBlur, 1, &TfrEfeitos::btnSpongeMinus, &TfrEfeitos::btnSpongePlus},
};

// The saturation slider's start (the value it shows while saturation is
// off): the panel steps saturation absolutely from the slider, and in editor
// mode the slider keeps no meaning between steps, so each step starts here.
constexpr int kSaturationStart = 260;

const EffectStep* FindStep(const QString& name)
{
    for (const EffectStep& step : kSteps)
        if (name == QLatin1String(step.name))
            return &step;
    return nullptr;
}

TdtmPrincipal& DataModule()
{
    TdtmPrincipal* dm = dtmPrincipal();
    if (!dm)
        std::terminate();
    return *dm;
}

} // namespace

TfrmToolEfeitos::TfrmToolEfeitos(CLayerArea& area, QWidget* parent)
    : TfrmToolEfeitos(area, DataModule().Facade().Get<CLNegImage>(), DataModule().Facade().Get<CLMacro>(), parent)
{
}

TfrmToolEfeitos::TfrmToolEfeitos(CLayerArea& area, CLNegImage& negImage, CLMacro& macro, QWidget* parent)
    : TfrmToolMatriz(parent), m_negImage(negImage), m_target(area)
{
    setObjectName(QStringLiteral("frmToolEfeitos"));
    setWindowTitle(QStringLiteral("Efeitos"));
    pnCaption->setText(QStringLiteral("Efeitos"));

    auto* layout = new QVBoxLayout(pnBody);
    layout->setContentsMargins(0, 0, 0, 0);
    frameEfeitos = Named(new TfrEfeitos(pnBody), "frameEfeitos");
    layout->addWidget(frameEfeitos);
    frameEfeitos->SetNegImage(&negImage, true);

    // Only the common adjustments and the scripts: the other tabs and the
    // viewer's own buttons of the common tab have no meaning on a layer.
    QTabWidget* tabs = frameEfeitos->pgcAjustes;
    for (QWidget* page : {frameEfeitos->tbsPrincipal, frameEfeitos->tbsRedEyes, frameEfeitos->tbsTiraManchas})
        tabs->removeTab(tabs->indexOf(page));
    for (QWidget* viewerOnly : {static_cast<QWidget*>(frameEfeitos->btnClarivo),
                                static_cast<QWidget*>(frameEfeitos->SpeedButton1)})
        viewerOnly->hide();
    tabs->setCurrentIndex(0);

    ConnectSteps();
    m_scripts = new MacroScriptsTab(frameEfeitos, macro, nullptr);
    ConnectScripts();
    // Wide enough for the common tab's captions beside their sliders.
    resize(std::max(620, frameEfeitos->sizeHint().width()), 19 + 2 + TfrEfeitos::TabHeight(1) + 30);
}

TfrmToolEfeitos::~TfrmToolEfeitos()
{
    LeaveEditorMode();
    m_negImage.SetEditor(nullptr);
}

void TfrmToolEfeitos::EnterEditorMode()
{
    m_negImage.SetEditor(&m_target);
    m_negImage.SetEditorSliders(frameEfeitos);
    m_negImage.SetEditorMode(true);
}

void TfrmToolEfeitos::LeaveEditorMode()
{
    m_negImage.SetEditorMode(false);
}

void TfrmToolEfeitos::FormShow()
{
    EnterEditorMode();
}

void TfrmToolEfeitos::ApplyEffectStep(const QString& name, bool plus)
{
    const EffectStep* step = FindStep(name);
    if (!step)
        return;
    EnterEditorMode();
    if (step->setter == &CLNegImage::SetSaturation)
        m_negImage.SetSaturation(kSaturationStart + (plus ? step->step : -step->step), true);
    else
        (m_negImage.*step->setter)(plus ? step->step : -step->step, false);
    emit effectStepApplied(name, plus ? QStringLiteral("mais") : QStringLiteral("menos"));
}

void TfrmToolEfeitos::ApplyBlackAndWhite()
{
    EnterEditorMode();
    frameEfeitos->GrayScale();
    emit effectStepApplied(QStringLiteral("PRETOBRANCO"), QString());
}

// The panel's own handlers of the common tab are replaced: here every
// command first makes the current layer the operations' image.
void TfrmToolEfeitos::ConnectSteps()
{
    for (const EffectStep& step : kSteps) {
        const QString name = QLatin1String(step.name);
        for (bool plus : {false, true}) {
            QToolButton* button = frameEfeitos->*(plus ? step.plus : step.minus);
            disconnect(button, &QAbstractButton::clicked, frameEfeitos, nullptr);
            connect(button, &QAbstractButton::clicked, this, [this, name, plus] { ApplyEffectStep(name, plus); });
        }
    }
    const std::pair<AdjustSlider*, void (CLNegImage::*)(int, bool)> sliders[] = {
        {frameEfeitos->trBright, &CLNegImage::SetBrightness}, {frameEfeitos->trContrast, &CLNegImage::SetContrast},
        {frameEfeitos->trSaturation, &CLNegImage::SetSaturation}, {frameEfeitos->trSharpen, &CLNegImage::SetSharpen},
        {frameEfeitos->trBlur, &CLNegImage::SetSmooth},         {frameEfeitos->trSponge, &CLNegImage::SetBlur},
    };
    for (const auto& entry : sliders) {
        void (CLNegImage::*setter)(int, bool) = entry.second;
        disconnect(entry.first, &AdjustSlider::applied, frameEfeitos, nullptr);
        connect(entry.first, &AdjustSlider::applied, this, [this, setter](int position) {
            EnterEditorMode();
            std::invoke(setter, m_negImage, position, true);
        });
    }
    disconnect(frameEfeitos->btnGrayScale, &QToolButton::clicked, frameEfeitos, nullptr);
    connect(frameEfeitos->btnGrayScale, &QToolButton::clicked, this, [this] { ApplyBlackAndWhite(); });
    disconnect(frameEfeitos->btnVariation, &QToolButton::clicked, frameEfeitos, nullptr);
    connect(frameEfeitos->btnVariation, &QToolButton::clicked, this, [this] {
        EnterEditorMode();
        frameEfeitos->ColourVariation();
    });
}

// "Executar" and a double click on a macro run it on the current layer: the
// flag and the mode are set before the scripts tab runs it (a press comes
// before the click; this filter is installed after the tab's, so it sees the
// double click first).
void TfrmToolEfeitos::ConnectScripts()
{
    connect(frameEfeitos->btnAExecutar, &QToolButton::pressed, this, [this] { PrepareMacroRun(); });
    m_listViewport = frameEfeitos->lstMacro->viewport();
    m_listViewport->installEventFilter(this);
}

void TfrmToolEfeitos::PrepareMacroRun()
{
    EnterEditorMode();
    if (TdtmPrincipal* dm = dtmPrincipal())
        dm->EditorMacroRun = true;
}

bool TfrmToolEfeitos::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_listViewport && event->type() == QEvent::MouseButtonDblClick)
        PrepareMacroRun();
    return TfrmToolMatriz::eventFilter(watched, event);
}
