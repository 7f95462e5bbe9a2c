#pragma once
// The editor's main tools window (70 px wide): one button per tool, the
// "Macros" menu, the round paint-colour swatch and the brush shape switch.
// Tool buttons ask the editor window for the tool (toolRequested): it first
// settles the document (pending free selection, tolerance window, modified
// mark, cursor and crop handles) and then chooses the tool on the layer area.
// What is a plain layer-area operation (antialiasing, selecting the layer's
// shape, the brushes' colour and shape, the rotation dialog) the window does
// itself.
#include "core/TfrmToolMatriz.h"
#include "editor/EditorTool.h"

#include <cstdint>

class CLayerArea;
class QMenu;
class QToolButton;

class TfrmToolPrincipal : public TfrmToolMatriz {
    Q_OBJECT
public:
    explicit TfrmToolPrincipal(CLayerArea& area, QWidget* parent = nullptr);

    // The paint colour the swatch shows (0x00BBGGRR); setting it does not
    // touch the brushes (the editor sets both when it reads its settings).
    uint32_t SwatchColour() const { return m_colour; }
    void SetSwatchColour(uint32_t colour);
    // Round (true) or square brush, as the swatch shows it; without touching
    // the brushes.
    bool RoundBrush() const { return m_round; }
    void SetRoundBrush(bool round);

    // The commands of the buttons.
    void ChooseSwatchColour();     // colour dialog; brushes take the colour
    void ToggleBrushShape();       // round <-> square; brushes follow
    void SelectCurrentLayerShape(); // the current layer's shape replaces the selection
    void AntialiasCurrentLayer();  // strength 18, one undo step; deselects
    void OpenRotationDialog();

    // Controls (objectName = member name).
    QToolButton* btnMacros = nullptr;            // popup: mnuGravar "&Gravar", mnuExecutar "&Executar"
    QToolButton* btnMover = nullptr;             // tool 1
    QToolButton* btnTexto = nullptr;             // "A"
    QToolButton* btnPintar = nullptr;            // tool 8
    QToolButton* btnApagar = nullptr;            // tool 3, normal mode
    QToolButton* btnSelecionarCor = nullptr;     // tool 4
    QToolButton* btnApagarCor = nullptr;         // tool 3, colour mode
    QToolButton* btnBorrar = nullptr;            // tool 10
    QToolButton* btnOlhosVermelhos = nullptr;    // tool 9
    QToolButton* btnSelRetangular = nullptr;     // tool 11, rectangle
    QToolButton* btnSelEliptica = nullptr;       // tool 11, ellipse
    QToolButton* btnSelAleatoria = nullptr;      // tool 12
    QToolButton* btnRedimensionar = nullptr;     // tool 5
    QToolButton* btnRedefinirArea = nullptr;     // tool 14
    QToolButton* btnSelecionarCamada = nullptr;
    QToolButton* btnSuavizarBordas = nullptr;
    QToolButton* btnRotacionar = nullptr;
    QToolButton* btnAjuda = nullptr;             // help topic 10
    QToolButton* shpCor = nullptr;               // the round colour swatch
    QToolButton* btnFormatoPincel = nullptr;     // "Formato do pincel"
    QMenu* mnuMacros = nullptr;

signals:
    // A tool button: the editor settles the document, then SetTool(tool). The
    // eraser's mode and the selection's ellipse flag are set before this.
    void toolRequested(EditorTool tool);
    // "Apagar a cor selecionada", after toolRequested(TranspEraser): the
    // editor opens "Tolerância de Cor" (which gives the eraser its tolerance).
    void colourToleranceRequested();
    // "Estrever texto": settle as for a tool, show the text bar, text dialog.
    void textRequested();
    // "Selecionar a camada atual" (after the selection was made): show the
    // selection bar.
    void selectionBarRequested();
    // "Macros": "&Gravar" (recording window) / "&Executar" (execution window).
    void macroRecordRequested();
    void macroExecuteRequested();
    // The brushes took a new colour / shape (for the settings).
    void brushColourChanged(uint32_t colour);
    void brushShapeChanged(bool round);

private:
    QToolButton* AddToolButton(const char* name, const QString& hint, const QString& glyph);
    void ConnectTool(QToolButton* button, EditorTool tool);
    void PaintSwatch();

    CLayerArea& m_area;
    uint32_t m_colour = 0;
    bool m_round = true;
};
