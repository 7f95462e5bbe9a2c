#include "core/TfrmPrincipal.h"

#include "core/Tags.h"
#include "core/TranslateForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QSettings>

TfrmPrincipal::TfrmPrincipal(QWidget* parent, int tag) : QWidget(parent, Qt::Window)
{
    SetTag(this, tag);
    qApp->installEventFilter(this);
}

TfrmPrincipal::~TfrmPrincipal()
{
    if (m_modalLoop)
        m_modalLoop->exit();
}

QString TfrmPrincipal::PlacementKey() const
{
    return QStringLiteral("placement/") + (objectName().isEmpty() ? QString::fromLatin1(metaObject()->className()) : objectName());
}

void TfrmPrincipal::SavePlacement()
{
    if (!m_placementEnabled)
        return;
    QSettings settings;
    settings.setValue(PlacementKey(), saveGeometry());
}

void TfrmPrincipal::showEvent(QShowEvent* event)
{
    if (m_placementEnabled && !m_placementRestored) {
        m_placementRestored = true;
        const QByteArray geometry = QSettings().value(PlacementKey()).toByteArray();
        if (!geometry.isEmpty())
            restoreGeometry(geometry);
    }
    if (!m_translated) {
        // A failure leaves the rest untranslated; the next show tries again.
        try {
            TranslateForm(this);
            m_translated = true;
        } catch (...) {
        }
    }
    QWidget::showEvent(event);
    FormShow();
}

void TfrmPrincipal::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_modalLoop)
        m_modalLoop->exit();
}

void TfrmPrincipal::closeEvent(QCloseEvent* event)
{
    SavePlacement();
    QWidget::closeEvent(event);
}

bool TfrmPrincipal::FormKeyDown(QKeyEvent*)
{
    return false;
}

bool TfrmPrincipal::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        // A key goes first to the focused control (or to the window when
        // nothing in it has the focus); a key the control leaves unused then
        // passes to its parents up to the window. Only that first delivery
        // is previewed, so each key reaches FormKeyDown once.
        const QWidget* focus = QApplication::focusWidget();
        const bool passedUp = focus && focus != this && focus->window() == this && key == m_previewedKey
                              && key->key() == m_previewedKeyCode;
        if (widget->window() == this && (widget == focus || (widget == this && !passedUp))) {
            m_previewedKey = key;
            m_previewedKeyCode = key->key();
            return FormKeyDown(key);
        }
    }
    return QWidget::eventFilter(watched, event);
}

int TfrmPrincipal::ShowModal()
{
    m_modalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    m_modalLoop = &loop;
    QPointer<TfrmPrincipal> self(this);
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (!self)
        return mrCancel;
    m_modalLoop = nullptr;
    setWindowModality(Qt::NonModal);
    if (m_modalResult == mrNone)
        m_modalResult = mrCancel;
    return m_modalResult;
}

void TfrmPrincipal::SetModalResult(int result)
{
    m_modalResult = result;
    close();
}
