/*
 * Keeps a width and a height field in step. SetSize fills both fields and stores their values as
 * the reference ratio; eventFilter notes which field the user is working in; FieldEdited then
 * computes the other side from that ratio. The ratio always comes from the stored pair, never from
 * the last result, so rounding errors do not add up over several edits.
 */
#include "editor/window/dialogs/TfrmEditorSizeDialog.h"

#include "core/Tags.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>

TfrmEditorSizeDialog::TfrmEditorSizeDialog(QWidget* parent, int maximum) : TfrmMatrizDialog(parent)
{
    SetPlacementEnabled(false);
    btnSalvar->setText(QStringLiteral("OK"));
    btnHelp->hide();

    auto* grid = new QGridLayout(Body());
    grid->setContentsMargins(12, 12, 12, 6);
    lbLargura = Named(new QLabel(QStringLiteral("Largura"), Body()), "lbLargura");
    edtLargura = Named(new QSpinBox(Body()), "edtLargura");
    lbAltura = Named(new QLabel(QStringLiteral("Altura"), Body()), "lbAltura");
    edtAltura = Named(new QSpinBox(Body()), "edtAltura");
    ckbProporcao = Named(new QCheckBox(QStringLiteral("manter proporção"), Body()), "ckbProporcao");
    ckbProporcao->setChecked(true);
    for (QSpinBox* field : {edtLargura, edtAltura}) {
        field->setRange(1, maximum);
        field->setSuffix(QString());
        field->installEventFilter(this);
        // The lambda passes the field along because valueChanged tells only the new number, not
        // which of the two sent it.
        connect(field, &QSpinBox::valueChanged, this, [this, field] { FieldEdited(field); });
    }
    grid->addWidget(lbLargura, 0, 0);
    grid->addWidget(edtLargura, 0, 1);
    grid->addWidget(lbAltura, 1, 0);
    grid->addWidget(edtAltura, 1, 1);
    grid->addWidget(ckbProporcao, 2, 0, 1, 2);
}

void TfrmEditorSizeDialog::SetSize(int width, int height)
{
    // Both signals are blocked so that filling one field does not recompute the other from an old
    // ratio.
    const QSignalBlocker blockWidth(edtLargura);
    const QSignalBlocker blockHeight(edtAltura);
    edtLargura->setValue(width);
    edtAltura->setValue(height);
    // Read back rather than taken from the arguments, since the fields clamp to their range: with
    // a maximum of 3000, a width of 4000 is stored as 3000.
    m_widthAtOpen = edtLargura->value();
    m_heightAtOpen = edtAltura->value();
}

int TfrmEditorSizeDialog::EnteredWidth() const
{
    return edtLargura->value();
}

int TfrmEditorSizeDialog::EnteredHeight() const
{
    return edtAltura->value();
}

int TfrmEditorSizeDialog::ProportionalSide(int driving, int drivingAtOpen, int otherAtOpen)
{
    if (drivingAtOpen <= 0)
        return 0;
    // With 800 x 600 at opening, a width of 400 gives 400 * 600 / 800 = 300. The double keeps the
    // fraction for the rounding: 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<int>(std::nearbyint(static_cast<double>(driving) * otherAtOpen / drivingAtOpen));
}

bool TfrmEditorSizeDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed and still goes on to the base class, so the field handles its
    // keys as usual.
    if ((watched == edtLargura || watched == edtAltura)
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::KeyPress))
        m_driver = static_cast<QSpinBox*>(watched);
    return TfrmMatrizDialog::eventFilter(watched, event);
}

void TfrmEditorSizeDialog::FieldEdited(QSpinBox* field)
{
    if (!ckbProporcao->isChecked() || field != m_driver)
        return;
    const bool widthDrives = field == edtLargura;
    QSpinBox* other = widthDrives ? edtAltura : edtLargura;
    const int side = widthDrives ? ProportionalSide(field->value(), m_widthAtOpen, m_heightAtOpen)
                                 : ProportionalSide(field->value(), m_heightAtOpen, m_widthAtOpen);
    // A very uneven ratio can round to 0, as 1 * 1 / 1000 does; the other field then keeps its
    // value.
    if (side <= 0)
        return;
    const QSignalBlocker blocker(other);
    // The field clamps the result to its range, so at the maximum the ratio is no longer exact.
    other->setValue(side);
}
