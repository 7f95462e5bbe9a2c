#pragma once
// "Slide Show": the viewer's current image large, in a window or on the whole
// screen, stepping through the viewer's current folder by hand or on a timer.
// Every step asks the viewer to move (SlideShowHost) and then shows the
// viewer's rendered picture, adjustments included. The viewer's main window is
// hidden while the slide show is open; the window frees itself when closed.
//
// The picture the next step will show is decoded ahead on a worker thread
// while the current one is on screen (PictureReadAhead), in the direction of
// the last step.
//
// Its size, background colour, screen state, zoom mode and interval live in
// the settings "slide_last_..." of section "SYS CONFIG"; every setter stores
// its value at once.
//
// The window is split over two files: TfrmSlideShow.cpp (construction,
// settings, keys, closing) and SlideShowCommands.cpp (steps, timer, screen
// state, zoom, colour).
#include "core/TfrmPrincipal.h"
#include "imaging/Bitmap24.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>

class PictureReadAhead;
class QAction;
class QCheckBox;
class QMenu;
class QStatusBar;
class QTimer;
class QToolButton;
class SlideShowHost;
class TfrSlideShow;

class TfrmSlideShow : public TfrmPrincipal {
    Q_OBJECT
public:
    explicit TfrmSlideShow(SlideShowHost& host, QWidget* parent = nullptr);
    ~TfrmSlideShow() override;

    // The viewer's command: a new slide show (which shows itself), the viewer
    // hidden, StartFolder from `folder` (a file counts as its folder) and the
    // current image shown.
    static TfrmSlideShow* Open(SlideShowHost& host, const QString& folder);

    // ---- Controls (objectName = the member's name) ----
    QWidget* pnBotoes = nullptr;
    QToolButton* btnPrior = nullptr;
    QToolButton* btnNext = nullptr;
    QToolButton* btnSlide = nullptr;
    QToolButton* btnStop = nullptr;
    QToolButton* btnFullScreen = nullptr;
    QToolButton* btnColor = nullptr;
    QCheckBox* ckbAutoZoom = nullptr;
    QToolButton* btnClarivo = nullptr;
    QToolButton* btnHelp = nullptr;
    QToolButton* btnFechar = nullptr;
    TfrSlideShow* frSlideShow = nullptr;
    QStatusBar* status = nullptr;
    QMenu* popSlideShow = nullptr;
    QAction* mnuAnterior = nullptr;
    QAction* mnuProxima = nullptr;
    QAction* mnuSlides = nullptr;      // tick item
    QAction* mnuTelaCheia = nullptr;   // tick item
    QAction* mnuCorFundo = nullptr;
    QAction* mnuZoomAutomatico = nullptr; // tick item
    QAction* mnuFechar = nullptr;
    QAction* mnuAjuda = nullptr;
    QTimer* tmSlide = nullptr;

    // ---- State ----
    QString StartFolder;             // without a trailing "/"
    int SlideSeconds = 5;
    QString ScreenState = QStringLiteral("normal"); // "full" or "normal"
    QString ZoomMode = QStringLiteral("normal");    // "auto" or "normal"
    QString PlayMode = QStringLiteral("normal");    // "slide" or "normal"
    uint32_t BackColor = 0;          // 0x00BBGGRR
    int SavedWidth = 600;
    int SavedHeight = 445;

    // Setters: apply and store in the settings at once.
    void SetSlideSeconds(int seconds);
    void SetScreenState(const QString& state);
    void SetZoomMode(const QString& mode);
    void SetPlayMode(const QString& mode);
    void SetBackColor(uint32_t colour);
    void SetWindowWidth(int width);
    void SetWindowHeight(int height);

    // ---- Commands ----
    void btnNextClick();
    void btnPriorClick();
    void StartTimedShow();
    void StopTimedShow();
    void TimerTick();
    void GoFullScreen();
    void GoNormalScreen();
    void ChooseBackColor();
    void ShowCurrentImage();
    void CentreImage();
    void OpenClarivo();

    // The decoder working ahead (tests and benchmarks look at it).
    PictureReadAhead& ReadAhead() { return *m_readAhead; }

protected:
    bool FormKeyDown(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildButtons();
    void BuildPopup();
    void Connect();
    void RestoreSettings();
    // One step through the viewer; `step` is +1 (next) or -1 (previous).
    void Step(int step);
    // The folder the viewer is on after a step, as StartFolder holds it.
    QString FolderAfterStep(int step) const;
    void SetEdgeButtons(bool priorEnabled, bool nextEnabled);
    // The colour on screen, without storing it.
    void ApplyBackColor(uint32_t colour);
    // The image control's picture for the zoom mode and the area's size.
    void LayOutImage();
    void ReadNextAhead();

    SlideShowHost& m_host;
    std::unique_ptr<PictureReadAhead> m_readAhead;
    int m_lastStep = 1;
    // What the image control shows: the picture at its own size or scaled to
    // the area, made from the viewer's buffer at m_shownBuffer.
    Bitmap24 m_shown;
    const uint8_t* m_shownBuffer = nullptr;
    QSize m_shownSize;
    bool m_imageShown = false; // ShowCurrentImage ran
    bool m_closed = false;
};
