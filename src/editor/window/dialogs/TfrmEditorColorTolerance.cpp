/*
 * Keeps the eraser brush's tolerance in step with a slider. The constructor loads the stored value
 * into the slider, each change of the slider goes through ApplyTolerance to the brush, and closing
 * the window stores the slider's value. The slider is the only place the window keeps the value,
 * so reading and setting the tolerance both go through it. The area is held by reference and must
 * outlive the window.
 */
#include "editor/window/dialogs/TfrmEditorColorTolerance.h"

#include "core/AppError.h"
#include "core/ConfigStore.h"
#include "core/Tags.h"
#include "editor/window/tools/EraserBrush.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("EDITOR");
const QString kKey = QStringLiteral("color_tolerance");

} // namespace

TfrmEditorColorTolerance::TfrmEditorColorTolerance(CLayerArea& area, QWidget* parent)
    : TfrmPrincipal(parent), m_area(area)
{
    setObjectName(QStringLiteral("frmEditorColorTolerance"));
    setWindowTitle(QStringLiteral("Tolerância de Cor"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    lbTolerancia = Named(new QLabel(QStringLiteral("Defina a tolerância para o pincel de exclusão:"), this),
                         "lbTolerancia");
    trkTolerancia = Named(new QSlider(Qt::Horizontal, this), "trkTolerancia");
    // The range is set before the stored value arrives, so that the slider clamps it: a stored 300
    // becomes 255 and -5 becomes 0.
    trkTolerancia->setRange(0, 255);
    btnFechar = Named(new QPushButton(QStringLiteral("&Fechar"), this), "btnFechar");
    layout->addWidget(lbTolerancia);
    layout->addWidget(trkTolerancia);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnFechar);
    layout->addLayout(buttons);

    connect(trkTolerancia, &QSlider::valueChanged, this, &TfrmEditorColorTolerance::ApplyTolerance);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);

    // A setting that is not a number starts at 0.
    const int stored = ReadString(kSection, kKey, QStringLiteral("0")).trimmed().toInt();
    trkTolerancia->setValue(stored);
    // The slider signals only a change. A stored 0 equals its starting value and sends nothing, so
    // the brush is set here explicitly.
    ApplyTolerance(trkTolerancia->value());
}

int TfrmEditorColorTolerance::Tolerance() const
{
    return trkTolerancia->value();
}

void TfrmEditorColorTolerance::SetTolerance(int tolerance)
{
    trkTolerancia->setValue(tolerance);
}

void TfrmEditorColorTolerance::ApplyTolerance(int tolerance)
{
    // Without an eraser brush the value stays in the slider alone.
    if (CTranspEraserBrush* eraser = EraserBrush(m_area))
        eraser->tolerance = tolerance;
}

bool TfrmEditorColorTolerance::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4) {
        emit toggleToolWindowsRequested();
        return true;
    }
    return false;
}

void TfrmEditorColorTolerance::closeEvent(QCloseEvent* event)
{
    try {
        WriteString(kSection, kKey, QString::number(Tolerance()));
    } catch (const AppError&) {
        // The tolerance still applies; only the next start will not know it.
    }
    TfrmPrincipal::closeEvent(event);
}
