#pragma once
// Base of the editor's floating tool windows: borderless, always on top, a
// 19 px caption strip (title to drag by, "-" to collapse, "x" to close) above
// the body. A close request only collapses or restores the window unless the
// owner set FreeOnClose first.
#include "core/TfrmPrincipal.h"

#include <functional>

class QLabel;

class TfrmToolMatriz : public TfrmPrincipal {
    Q_OBJECT
public:
    explicit TfrmToolMatriz(QWidget* parent = nullptr, int tag = 0);

    QLabel* pnCaption = nullptr;
    QLabel* Panel3 = nullptr; // "-"
    QLabel* Panel2 = nullptr; // "x"
    QWidget* pnBody = nullptr;
    bool FreeOnClose = false;
    // F4: hide or show all tool windows; installed by the editor.
    std::function<void()> onToggleToolWindows;

    void Panel3Click();
    int RememberedHeight() const { return m_rememberedHeight; }

protected:
    // The "x" of the strip; does nothing here.
    virtual void Panel2Click() {}
    bool FormKeyDown(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetHeight(int height);
    int m_rememberedHeight = 0;
    QPoint m_dragOffset;
};
