/*
 * Rotates the current layer by an angle typed in a modal dialog, with a frame as preview while the
 * value changes. AngleChanged only shows the frame, and the layer itself is rotated in Apply.
 * Apply and Cancel both end by choosing the move tool and setting the modal result, and m_finished
 * lets only the first of them take effect.
 */
#include "editor/window/dialogs/TfrmEditorRotacionar.h"

#include "core/Tags.h"
#include "editor/CLayerArea.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmEditorRotacionar::TfrmEditorRotacionar(CLayerArea& area, QWidget* parent) : TfrmPrincipal(parent), m_area(area)
{
    setObjectName(QStringLiteral("frmEditorRotacionar"));
    setWindowTitle(QStringLiteral("Rotação"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    SetPlacementEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* row = new QHBoxLayout;
    lbRotacionar = Named(new QLabel(QStringLiteral("Rotacionar"), this), "lbRotacionar");
    seRotacionar = Named(new QSpinBox(this), "seRotacionar");
    seRotacionar->setRange(-360, 360);
    lbGraus = Named(new QLabel(QStringLiteral("grau(s)"), this), "lbGraus");
    row->addWidget(lbRotacionar);
    row->addWidget(seRotacionar);
    row->addWidget(lbGraus);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    btnAplicar = Named(new QPushButton(QStringLiteral("&Aplicar"), this), "btnAplicar");
    btnAplicar->setDefault(true);
    btnCancelar = Named(new QPushButton(QStringLiteral("&Cancelar"), this), "btnCancelar");
    buttons->addStretch(1);
    buttons->addWidget(btnAplicar);
    buttons->addWidget(btnCancelar);
    layout->addLayout(buttons);

    // Connected after the range is set, so AngleChanged starts with the first change made in the
    // finished dialog.
    connect(seRotacionar, &QSpinBox::valueChanged, this, &TfrmEditorRotacionar::AngleChanged);
    connect(btnAplicar, &QPushButton::clicked, this, &TfrmEditorRotacionar::Apply);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmEditorRotacionar::Cancel);
}

bool TfrmEditorRotacionar::Execute(CLayerArea& area, QWidget* parent)
{
    TfrmEditorRotacionar dialog(area, parent);
    return dialog.ShowModal() == mrOk;
}

// The first change chooses the rotation tool (the layer is prepared and its
// box kept); every change, the first included, shows the frame at the angle.
void TfrmEditorRotacionar::AngleChanged(int angle)
{
    if (!m_toolChosen) {
        m_toolChosen = true;
        m_area.SetTool(EditorTool::RotateLayer);
    }
    // The angle is the full value of the field, not the step since the last change: going from 10
    // to 15 shows the frame at 15.
    m_area.ShowRotationFrame(CLayer::kNoResizeRect, true, angle);
}

void TfrmEditorRotacionar::Apply()
{
    if (m_finished)
        return;
    // Set before any other work, so that a close event arriving after this finds the dialog
    // finished and Cancel cannot replace mrOk.
    m_finished = true;
    // Rotating needs the layer prepared by the rotation tool, even when the
    // value was never changed.
    if (!m_toolChosen)
        m_area.SetTool(EditorTool::RotateLayer);
    // The order matters: the rotation runs while the rotation tool is still chosen, and the move
    // tool comes back only afterwards.
    m_area.RotateCurrentLayer(true, seRotacionar->value());
    m_area.SetTool(EditorTool::MoveLayer);
    SetModalResult(mrOk);
}

void TfrmEditorRotacionar::Cancel()
{
    if (m_finished)
        return;
    m_finished = true;
    m_area.SetTool(EditorTool::MoveLayer);
    m_area.Redraw();
    SetModalResult(mrCancel);
}

bool TfrmEditorRotacionar::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape takes the same way out as the button, so the tool is put back here too.
        Cancel();
        return true;
    }
    return false;
}

void TfrmEditorRotacionar::closeEvent(QCloseEvent* event)
{
    // Closing by the title bar counts as cancelling; after Apply or an earlier Cancel this call
    // returns at once.
    Cancel();
    TfrmPrincipal::closeEvent(event);
}
