#pragma once
// The editor's layers window ("Camadas"): the current layer's opacity, the
// list of layers (index 0 at the top; the check box is the visibility) and
// the buttons that add, delete, rename, duplicate, merge and reorder layers.
// Every command works on the layer area directly and rebuilds the list; the
// list is also rebuilt whenever the window is activated.
#include "core/TfrmToolMatriz.h"

class CLayerArea;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QSlider;
class QToolButton;

class TfrmToolLayers : public TfrmToolMatriz {
    Q_OBJECT
public:
    explicit TfrmToolLayers(CLayerArea& area, QWidget* parent = nullptr);

    // The list from the layer stack, the current layer's row selected and the
    // track bar following it.
    void RebuildList();
    // The track bar and its label show the current layer's opacity.
    void FollowCurrentLayer();

    // The commands (what the buttons, the list and the track bar do).
    void SetOpacity(int percent);   // 0..100: SetLayerTransparency(1 - percent/100)
    void PickLayer(int index);      // selects the layer; the resize tool gives way to the move tool
    void SetLayerVisibility(int index, bool visible); // current layer kept
    void AddLayer();                // input box 6000/2901, 6000/2902
    void DeleteLayer();             // only when more than one layer exists
    void RenameLayer();             // input box 6000/2903, 6000/2904
    void DuplicateLayer();
    void MergeLayerDown();
    void MoveLayerDown();
    void MoveLayerUp();

    // Controls (objectName = member name).
    QLabel* lbOpacidade = nullptr;       // "Opacidade"
    QSlider* trkOpacidade = nullptr;     // 0..100
    QLabel* lbPorcentagem = nullptr;     // position + "%"
    QListWidget* lstCamadas = nullptr;   // checked = visible
    QToolButton* btnAdicionar = nullptr;
    QToolButton* btnExcluir = nullptr;
    QToolButton* btnRenomear = nullptr;
    QToolButton* btnDuplicar = nullptr;
    QToolButton* btnUnir = nullptr;
    QToolButton* btnDescer = nullptr;
    QToolButton* btnSubir = nullptr;
    QToolButton* btnAjuda = nullptr;     // help topic 9

signals:
    // A command changed the layer stack or a layer (the editor refreshes its
    // modified mark).
    void layersChanged();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ListItemChanged(QListWidgetItem* item);
    void ShowOpacityLabel(int percent);
    // Runs a command, then rebuilds the list and reports the change.
    template <class Command>
    void Run(Command command);

    CLayerArea& m_area;
    bool m_rebuilding = false;
    bool m_checkToggled = false; // the click that ends now toggled a check box
};
