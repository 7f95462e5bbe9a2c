/*
 * Shows the layer stack as a checkable list with an opacity slider, and turns clicks, keys and
 * slider moves into calls on the layer area. List rows match positions in m_area.layers, and Run
 * carries out a command, rebuilds the list from the area and then emits layersChanged. Opacity
 * changes bypass Run, since the rows don't show opacity. Two flags sort out the list's own
 * signals: m_rebuilding mutes itemChanged while rows are created, and m_checkToggled keeps a click
 * on a check box from also picking the layer.
 */
#include "editor/window/tools/TfrmToolLayers.h"

#include "core/CLLang.h"
#include "core/Help.h"
#include "core/Tags.h"
#include "editor/CLayerArea.h"
#include "platform/Dialogs.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString text6000(const char* number)
{
    return GetText(QStringLiteral("6000"), QLatin1String(number));
}

} // namespace

TfrmToolLayers::TfrmToolLayers(CLayerArea& area, QWidget* parent) : TfrmToolMatriz(parent), m_area(area)
{
    setObjectName(QStringLiteral("frmToolLayers"));
    setWindowTitle(QStringLiteral("Camadas"));
    pnCaption->setText(QStringLiteral("Camadas"));

    auto* layout = new QVBoxLayout(pnBody);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    auto* opacityRow = new QHBoxLayout;
    lbOpacidade = Named(new QLabel(QStringLiteral("Opacidade"), pnBody), "lbOpacidade");
    trkOpacidade = Named(new QSlider(Qt::Horizontal, pnBody), "trkOpacidade");
    trkOpacidade->setRange(0, 100);
    // Set before valueChanged is connected below, so building the window writes no opacity into
    // the layer.
    trkOpacidade->setValue(100);
    lbPorcentagem = Named(new QLabel(QStringLiteral("100%"), pnBody), "lbPorcentagem");
    // Reserves room for the longest text, so the slider keeps its length when the value drops to
    // two digits or one.
    lbPorcentagem->setMinimumWidth(lbPorcentagem->fontMetrics().horizontalAdvance(QStringLiteral("100%")));
    opacityRow->addWidget(lbOpacidade);
    opacityRow->addWidget(trkOpacidade, 1);
    opacityRow->addWidget(lbPorcentagem);
    layout->addLayout(opacityRow);

    lstCamadas = Named(new QListWidget(pnBody), "lstCamadas");
    layout->addWidget(lstCamadas, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(1);
    auto button = [&](const char* name, const QString& hint, QStyle::StandardPixmap icon) {
        auto* b = Named(new QToolButton(pnBody), name);
        b->setToolTip(hint);
        b->setIcon(style()->standardIcon(icon));
        b->setAutoRaise(true);
        buttons->addWidget(b);
        return b;
    };
    btnAdicionar = button("btnAdicionar", QStringLiteral("Adicionar nova camada"), QStyle::SP_FileIcon);
    btnExcluir = button("btnExcluir", QStringLiteral("Excluir camada selecionada"), QStyle::SP_TrashIcon);
    btnRenomear = button("btnRenomear", QStringLiteral("Renomear camada"), QStyle::SP_FileDialogDetailedView);
    btnDuplicar = button("btnDuplicar", QStringLiteral("Duplicar a camada selecionada"), QStyle::SP_FileDialogNewFolder);
    btnUnir = button("btnUnir", QStringLiteral("Unir a camada selecionada com a camada de baixo"),
                     QStyle::SP_ToolBarVerticalExtensionButton);
    btnDescer = button("btnDescer", QStringLiteral("Mover a camada para baixo"), QStyle::SP_ArrowDown);
    btnSubir = button("btnSubir", QStringLiteral("Mover a camada para cima"), QStyle::SP_ArrowUp);
    buttons->addStretch(1);
    btnAjuda = button("btnAjuda", QStringLiteral("Ajuda"), QStyle::SP_DialogHelpButton);
    // A tool button shows its text only when it has no icon, so the icon set by the lambda is
    // taken away again.
    btnAjuda->setIcon(QIcon());
    btnAjuda->setText(QStringLiteral("?"));
    layout->addLayout(buttons);

    connect(trkOpacidade, &QSlider::valueChanged, this, [this](int position) { SetOpacity(position); });
    connect(lstCamadas, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { ListItemChanged(item); });
    connect(lstCamadas, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // A click on the check box toggled the visibility and keeps the
        // current layer; any other click picks the layer.
        if (m_checkToggled) {
            // Used up by this click: itemChanged comes before itemClicked, so the flag set there
            // is still up here.
            m_checkToggled = false;
            return;
        }
        PickLayer(lstCamadas->row(item));
    });
    // Key events go to the list itself, not to its viewport, so the filter sits here.
    lstCamadas->installEventFilter(this);
    connect(btnAdicionar, &QToolButton::clicked, this, &TfrmToolLayers::AddLayer);
    connect(btnExcluir, &QToolButton::clicked, this, &TfrmToolLayers::DeleteLayer);
    connect(btnRenomear, &QToolButton::clicked, this, &TfrmToolLayers::RenameLayer);
    connect(btnDuplicar, &QToolButton::clicked, this, &TfrmToolLayers::DuplicateLayer);
    connect(btnUnir, &QToolButton::clicked, this, &TfrmToolLayers::MergeLayerDown);
    connect(btnDescer, &QToolButton::clicked, this, &TfrmToolLayers::MoveLayerDown);
    connect(btnSubir, &QToolButton::clicked, this, &TfrmToolLayers::MoveLayerUp);
    connect(btnAjuda, &QToolButton::clicked, this, [] { ShowHelpTopic(9); });
    resize(200, 260);
    RebuildList();
}

void TfrmToolLayers::RebuildList()
{
    // The items already belong to the list when their flags and check state are set, so each
    // setter emits itemChanged; without this flag a rebuild would look like the user toggling
    // boxes.
    m_rebuilding = true;
    lstCamadas->clear();
    for (const auto& layer : m_area.layers) {
        auto* item = new QListWidgetItem(layer->name, lstCamadas);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(layer->visible ? Qt::Checked : Qt::Unchecked);
    }
    lstCamadas->setCurrentRow(m_area.CurrentIndex());
    m_rebuilding = false;
    FollowCurrentLayer();
}

void TfrmToolLayers::FollowCurrentLayer()
{
    const double transparency = m_area.currentLayer ? m_area.currentLayer->transparency : 0;
    // A transparency of 0.25 gives 75. Rounding matters because a product just below a whole
    // number would otherwise be cut to the percent beneath it. Without a current layer the slider
    // shows 100.
    const int percent = static_cast<int>(std::nearbyint((1 - transparency) * 100));
    // Without the blocker, following a layer would call SetOpacity, which writes to the area and
    // emits layersChanged.
    const QSignalBlocker blocker(trkOpacidade);
    trkOpacidade->setValue(percent);
    // valueChanged is blocked, so the label is set by hand, from the slider's own value, which is
    // held within 0..100.
    ShowOpacityLabel(trkOpacidade->value());
}

void TfrmToolLayers::ShowOpacityLabel(int percent)
{
    lbPorcentagem->setText(QString::number(percent) + QStringLiteral("%"));
}

void TfrmToolLayers::SetOpacity(int percent)
{
    // 30 percent opacity becomes transparency 0.7. Dividing by 100.0 keeps the fraction that an
    // integer division would lose.
    m_area.SetLayerTransparency(true, 1 - percent / 100.0);
    ShowOpacityLabel(percent);
    emit layersChanged();
}

void TfrmToolLayers::PickLayer(int index)
{
    // The resize tool is left before the selection moves, while the old layer is still the current
    // one.
    Run([&] {
        if (m_area.tool == EditorTool::ResizeLayer)
            m_area.SetTool(EditorTool::MoveLayer);
        m_area.SelectLayer(index);
    });
}

// The area changes the visibility of its current layer, so the wanted layer is selected for a
// moment and the previous one is selected again afterwards. If the index is refused nothing
// changes, but Run still rebuilds the list, which puts the check box back to the layer's real
// state.
void TfrmToolLayers::SetLayerVisibility(int index, bool visible)
{
    Run([&] {
        CLayer* previous = m_area.currentLayer;
        if (!m_area.SelectLayer(index))
            return;
        m_area.SetLayerVisible(visible, true);
        m_area.SelectLayer(m_area.IndexOf(previous));
    });
}

void TfrmToolLayers::ListItemChanged(QListWidgetItem* item)
{
    if (m_rebuilding)
        return;
    m_checkToggled = true;
    // Row and state are taken now as plain values, because the item may be gone by the time the
    // queued call runs.
    const int row = lstCamadas->row(item);
    const bool visible = item->checkState() == Qt::Checked;
    // Later: the list is rebuilt then, and the item must outlive the click
    // signals that follow this one.
    QMetaObject::invokeMethod(
        this,
        [this, row, visible] {
            // Also cleared here for toggles that no click follows, such as the space key;
            // otherwise the next plain click would be swallowed.
            m_checkToggled = false;
            SetLayerVisibility(row, visible);
        },
        Qt::QueuedConnection);
}

void TfrmToolLayers::AddLayer()
{
    const std::optional<QString> name =
        platform::dialogs().inputBox(this, text6000("2901"), text6000("2902"), m_area.DefaultLayerName());
    // Without a name the command ends before Run, so there is neither a rebuild nor a signal.
    if (!name)
        return;
    Run([&] {
        m_area.AddEmptyLayer(*name);
        m_area.SelectLayer(0);
    });
}

void TfrmToolLayers::DeleteLayer()
{
    // The last layer is kept: with a single layer left the command returns without a rebuild or a
    // signal.
    if (m_area.layers.size() <= 1)
        return;
    Run([&] { m_area.DeleteCurrentLayer(); });
}

void TfrmToolLayers::RenameLayer()
{
    if (!m_area.currentLayer)
        return;
    const std::optional<QString> name =
        platform::dialogs().inputBox(this, text6000("2903"), text6000("2904"), m_area.currentLayer->name);
    // The current layer is looked up again instead of being held in a pointer, since it can change
    // while the input box is open.
    if (!name || !m_area.currentLayer)
        return;
    Run([&] {
        m_area.currentLayer->name = *name;
        // The name is written straight into the layer, so the modified mark has to be set by hand.
        m_area.modified = true;
    });
}

void TfrmToolLayers::DuplicateLayer()
{
    Run([&] {
        m_area.SetTool(EditorTool::MoveLayer);
        m_area.DuplicateCurrentLayer();
        m_area.SelectLayer(0);
    });
}

void TfrmToolLayers::MergeLayerDown()
{
    Run([&] { m_area.MergeDown(); });
}

// The rebuild takes its selected row from CurrentIndex(), so the highlight follows the current
// layer to its new place.
void TfrmToolLayers::MoveLayerDown()
{
    Run([&] { m_area.MoveLayerDown(); });
}

void TfrmToolLayers::MoveLayerUp()
{
    Run([&] { m_area.MoveLayerUp(); });
}

// The list is rebuilt before the signal, so receivers find it matching the stack. A return inside
// a command leaves only the lambda; the rebuild and the signal still follow.
template <class Command>
void TfrmToolLayers::Run(Command command)
{
    command();
    RebuildList();
    emit layersChanged();
}

// Moving through the list with the keys picks the layer too.
bool TfrmToolLayers::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstCamadas && event->type() == QEvent::KeyRelease) {
        // The list moves its row on the key press, so at the release the new row is already
        // current. Row -1 means no row, and an unchanged row is skipped so that other keys don't
        // run a command.
        const int row = lstCamadas->currentRow();
        if (row >= 0 && row != m_area.CurrentIndex())
            PickLayer(row);
    }
    return TfrmToolMatriz::eventFilter(watched, event);
}

void TfrmToolLayers::changeEvent(QEvent* event)
{
    // This event comes both when the window gains and when it loses activation; only the gain
    // rebuilds the list.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        RebuildList();
    TfrmToolMatriz::changeEvent(event);
}
