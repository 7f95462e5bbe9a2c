/*
 * Fills a page with the folder history, drawn as icons, and lets the user delete entries or open a
 * folder. The list widget is the working copy: Configure loads it, DeleteSelected changes only the
 * widget, and PageChosen hands it to SaveHistory before reloading. An event filter turns the
 * Delete key into a deletion and arms the double click, which PageChosen disarms.
 */
#include "thumbnails/TfrHistorico.h"

#include "core/CLLang.h"
#include "core/Tags.h"
#include "core/TdtmPrincipal.h"
#include "thumbnails/CLHistorico.h"
#include "thumbnails/HistoryItems.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

TfrHistorico::TfrHistorico(CLHistorico& history, QWidget* parent) : Frame(parent), m_history(history)
{
    setObjectName(QStringLiteral("frHistorico"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* bar = new QHBoxLayout;
    btnExcluirSelecionados = Named(new QToolButton(this), "btnExcluirSelecionados");
    btnExcluirSelecionados->setText(QStringLiteral("Excluir selecionados"));
    btnAbrirPasta = Named(new QToolButton(this), "btnAbrirPasta");
    btnAbrirPasta->setText(QStringLiteral("Abrir a pasta"));
    for (QToolButton* button : {btnExcluirSelecionados, btnAbrirPasta}) {
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(button);
    }
    bar->addStretch(1);
    layout->addLayout(bar);

    lstHistorico = Named(new QListWidget(this), "lstHistorico");
    lstHistorico->setViewMode(QListView::IconMode);
    lstHistorico->setIconSize(QSize(112, 112));
    lstHistorico->setResizeMode(QListView::Adjust);
    lstHistorico->setMovement(QListView::Static);
    lstHistorico->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstHistorico->setWordWrap(true);
    // Two filters are needed because key presses reach the list itself, while mouse releases reach
    // its viewport.
    lstHistorico->installEventFilter(this);
    lstHistorico->viewport()->installEventFilter(this);
    layout->addWidget(lstHistorico, 1);

    stbHistorico = Named(new QLabel(this), "stbHistorico");
    // The captions go with texts 150 to 152 in this order, and UpdateTips relies on the same
    // order.
    const char* const captions[] = {"Pasta", "Último acesso", "Local"};
    for (int i = 0; i < 3; ++i)
        ColumnCaptions << GetText(QStringLiteral("6000"), QString::number(150 + i), QString::fromUtf8(captions[i]));
    layout->addWidget(stbHistorico);

    connect(btnExcluirSelecionados, &QToolButton::clicked, this, &TfrHistorico::DeleteSelected);
    connect(btnAbrirPasta, &QToolButton::clicked, this, &TfrHistorico::OpenSelected);
    connect(lstHistorico, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_doubleClickArmed)
            OpenSelected();
    });
    // The current item can be unselected, as after a Ctrl+click that deselects it; the status line
    // is then emptied.
    connect(lstHistorico, &QListWidget::itemSelectionChanged, this, [this] {
        const QListWidgetItem* item = lstHistorico->currentItem();
        stbHistorico->setText(item && item->isSelected() ? HistoryItems::SubItem(item, 1) : QString());
    });
}

void TfrHistorico::Configure(int maxEntries, int threshold)
{
    // Both limits are set before LoadHistory so that they are in place when the list is filled.
    m_history.SetMaxEntries(maxEntries);
    m_history.SetThreshold(threshold);
    m_history.LoadHistory(*lstHistorico);
    UpdateTips();
}

void TfrHistorico::UpdateTips()
{
    // Each tip has three lines: the item's text, then its fields 0 and 1, each after its caption.
    // Reloading makes new items, so this runs again after each load.
    for (int i = 0; i < lstHistorico->count(); ++i) {
        QListWidgetItem* item = lstHistorico->item(i);
        item->setToolTip(ColumnCaptions.value(0) + QStringLiteral(": ") + item->text() + QLatin1Char('\n') + ColumnCaptions.value(1) +
                         QStringLiteral(": ") + HistoryItems::SubItem(item, 0) + QLatin1Char('\n') + ColumnCaptions.value(2) +
                         QStringLiteral(": ") + HistoryItems::SubItem(item, 1));
    }
}

void TfrHistorico::PageChosen()
{
    // Saving must come before clear(), since the widget alone holds the user's deletions.
    if (!m_history.IconsCurrent) {
        m_history.SaveHistory(*lstHistorico);
        lstHistorico->clear();
        m_history.LoadHistory(*lstHistorico);
        m_history.BuildIcons(*lstHistorico, Images);
        m_history.IconsCurrent = true;
        UpdateTips();
    }
    if (TdtmPrincipal* dm = dtmPrincipal())
        dm->ShowUsageTip(4);
    m_doubleClickArmed = false;
}

void TfrHistorico::DeleteSelected()
{
    // Deleting an item also takes it out of the widget; selectedItems() returned a separate list,
    // so the loop is not disturbed.
    qDeleteAll(lstHistorico->selectedItems());
}

void TfrHistorico::OpenSelected()
{
    const QListWidgetItem* item = lstHistorico->currentItem();
    if (!item || !OpenFolder)
        return;
    OpenFolder(HistoryItems::SubItem(item, 1));
}

bool TfrHistorico::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the key from the list's own handling.
    if (watched == lstHistorico && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        DeleteSelected();
        return true;
    }
    // The release of the first click arms the double click that follows. The event still goes on
    // to the list, which needs it for the selection.
    if (watched == lstHistorico->viewport() && event->type() == QEvent::MouseButtonRelease)
        m_doubleClickArmed = true;
    return Frame::eventFilter(watched, event);
}
