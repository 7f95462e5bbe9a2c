#pragma once
// The editor's effects window: the viewer's adjustments panel reduced to its
// "Ajustes comuns" and "Scripts" tabs, working on the editor's current layer.
// While the window is shown the adjustment operations run in editor mode on
// the current layer (LayerEffectsTarget): each step is one undo step of the
// layer area, stored by the operation itself.
//
// ApplyEffectStep and ApplyBlackAndWhite are the "+"/"-" steps and "Preto e
// branco" (the buttons call them too); each reports effectStepApplied for
// the editor's macro recording. "Variação de cores" and the scripts are not
// reported. The script's "Executar" and a double click on an adjustment
// macro set the data module's EditorMacroRun flag before the macro runs.
#include "core/TfrmToolMatriz.h"
#include "editor/window/tools/LayerEffectsTarget.h"

#include <QString>

class CLayerArea;
class CLMacro;
class CLNegImage;
class MacroScriptsTab;
class TfrEfeitos;

class TfrmToolEfeitos : public TfrmToolMatriz {
    Q_OBJECT
public:
    // The facade's adjustment operations and adjustment macros.
    explicit TfrmToolEfeitos(CLayerArea& area, QWidget* parent = nullptr);
    TfrmToolEfeitos(CLayerArea& area, CLNegImage& negImage, CLMacro& macro, QWidget* parent = nullptr);
    ~TfrmToolEfeitos() override;

    // One "+" (plus) or "-" step of the named adjustment on the current
    // layer: "BRILHO", "CONTRASTE", "SATURACAO", "DESEMBACAR", "SUAVIZAR",
    // "BORRAR"; an unknown name does nothing.
    void ApplyEffectStep(const QString& name, bool plus);
    // "Preto e branco" on the current layer.
    void ApplyBlackAndWhite();

    // Editor mode on, with the current layer as the operations' image (done
    // when the window is shown and before each step).
    void EnterEditorMode();
    // Editor mode off (the editor window calls it when it closes).
    void LeaveEditorMode();

    TfrEfeitos* frameEfeitos = nullptr;
    MacroScriptsTab* Scripts() const { return m_scripts; }

signals:
    // After each "+"/"-" step ("mais"/"menos") and "Preto e branco"
    // (name "PRETOBRANCO", empty argument).
    void effectStepApplied(const QString& name, const QString& firstArgument);

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectSteps();
    void ConnectScripts();
    void PrepareMacroRun();

    CLNegImage& m_negImage;
    LayerEffectsTarget m_target;
    MacroScriptsTab* m_scripts = nullptr;
    QObject* m_listViewport = nullptr;
};
