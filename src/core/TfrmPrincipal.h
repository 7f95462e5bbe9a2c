#pragma once
// The base of every program window: translates itself from the language file
// on its first show, keeps its position, size and state per user between runs
// (unless switched off), sees key presses before its controls do (FormKeyDown),
// and can run modally with a result.
#include <QWidget>

enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

class TfrmPrincipal : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPrincipal(QWidget* parent = nullptr, int tag = 0);
    ~TfrmPrincipal() override;

    // Shows the window modally and returns the modal result it closed with.
    int ShowModal();
    // Sets the result and closes the window.
    void SetModalResult(int result);
    int GetModalResult() const { return m_modalResult; }

    // The placement keeper: on by default; off for windows that place themselves.
    void SetPlacementEnabled(bool enabled) { m_placementEnabled = enabled; }
    bool Translated() const { return m_translated; }

protected:
    // Key presses of the window and of every control in it, before the control
    // sees them; set event->accept() and return true to consume.
    virtual bool FormKeyDown(QKeyEvent* event);
    // Called on each show after the first-show translation.
    virtual void FormShow() {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString PlacementKey() const;
    void SavePlacement();

    bool m_translated = false;
    bool m_placementEnabled = true;
    bool m_placementRestored = false;
    int m_modalResult = mrNone;
    // The key press previewed last (compared by address and key only).
    const QEvent* m_previewedKey = nullptr;
    int m_previewedKeyCode = 0;
    class QEventLoop* m_modalLoop = nullptr;
};
