#pragma once
// The "Histórico" page of the viewer's left pane: the history list as large
// icons (newest first), the tool buttons "Excluir selecionados" and "Abrir a
// pasta", and a status line with the selected folder's path. The list and
// its file belong to CLHistorico; this page only shows and edits them.
#include "core/Frame.h"

#include <QList>
#include <QPixmap>
#include <functional>

class CLHistorico;
class QLabel;
class QListWidget;
class QToolButton;

class TfrHistorico : public Frame {
    Q_OBJECT
public:
    explicit TfrHistorico(CLHistorico& history, QWidget* parent = nullptr);

    QToolButton* btnExcluirSelecionados = nullptr;
    QToolButton* btnAbrirPasta = nullptr;
    QListWidget* lstHistorico = nullptr;
    QLabel* stbHistorico = nullptr;
    QList<QPixmap> Images; // the icons, 112 x 112
    // Captions of the item fields (texts 6000 / 150, 151, 152), shown in each
    // item's tip.
    QStringList ColumnCaptions;

    // Opens a folder in the viewer (GoToFolder, then the folder page).
    std::function<void(const QString& folder)> OpenFolder;

    // At the viewer's first show: the settings, then the list without icons.
    void Configure(int maxEntries, int threshold);
    // The page was chosen: after a change the list is saved, reloaded and its
    // icons rebuilt; usage tip 4; the next double click needs a click first.
    void PageChosen();
    // Deletes the selected items (the file follows at the next save).
    void DeleteSelected();
    // Opens the current item's folder.
    void OpenSelected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateTips();

    CLHistorico& m_history;
    bool m_doubleClickArmed = false;
};
