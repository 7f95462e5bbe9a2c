// The slide show's commands: stepping through the viewer's folder, the timed
// show, full screen and back, zoom mode and background colour.
#include "core/AppError.h"
#include "core/ConfigStore.h"
#include "core/Conversions.h"
#include "core/ImageControl.h"
#include "core/Messages.h"
#include "imaging/ColourValue.h"
#include "imaging/PictureReadAhead.h"
#include "platform/Dialogs.h"
#include "viewer/DisplayScaling.h"
#include "viewer/SlideShowHost.h"
#include "viewer/TfrSlideShow.h"
#include "viewer/TfrmSlideShow.h"
#include "viewer/ViewerTexts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QPixmap>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <climits>

namespace {

// A folder as StartFolder holds it: no trailing "/" (the root stays "/").
QString WithoutTrailingSlash(QString folder)
{
    // The size test keeps the root: "/a/b//" becomes "/a/b", while "/" stays.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

const QString kFull = QStringLiteral("full");
const QString kAuto = QStringLiteral("auto");

} // namespace

// ---- Stepping ------------------------------------------------------------------

void TfrmSlideShow::btnNextClick()
{
    Step(1);
}

void TfrmSlideShow::btnPriorClick()
{
    Step(-1);
}

void TfrmSlideShow::Step(int step)
{
    // Moves the host's selection, shows the result, then works out whether the step ran past the
    // folder's pictures. The guard object below restores the cursor on every way out, including
    // the early returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct RestoreCursor {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restoreCursor;

    // Set before ShowCurrentImage, which reads ahead in this direction.
    m_lastStep = step;
    const int before = m_host.SelectedIndex();
    if (step > 0)
        m_host.ShowNext();
    else
        m_host.ShowPrior();
    // Pending events run here and may close the window, so m_closed is checked before anything
    // else is touched.
    QApplication::processEvents();
    if (m_closed)
        return;
    ShowCurrentImage();
    // "previous" that found no picture before the selected one has reached
    // the start of the folder's files as surely as one that left them.
    const bool leftFiles = FolderAfterStep(step) != StartFolder || (step < 0 && m_host.SelectedIndex() == before);
    if (!leftFiles) {
        SetEdgeButtons(true, true);
        return;
    }
    // Full screen hides the button panel; returning to the normal window makes the buttons visible
    // again at the edge of the folder.
    if (ScreenState == kFull)
        GoNormalScreen();
    // Only the way back stays open: after a step forward "previous" is enabled and "next" is not,
    // and the reverse after a step back.
    SetEdgeButtons(step > 0, step < 0);
}

QString TfrmSlideShow::FolderAfterStep(int step) const
{
    // Going back, the tree's folder itself tells where the step ended. Going forward, the selected
    // entry does: in "/p/", the file "a.jpg" gives "/p", but the folder "sub" gives "/p/sub",
    // which differs from the start folder.
    if (step < 0)
        return WithoutTrailingSlash(m_host.TreeFolder());
    const QString entry = m_host.TreeFolder() + m_host.SelectedEntry();
    const QFileInfo info(entry);
    return WithoutTrailingSlash(info.isFile() ? info.absolutePath() : entry);
}

void TfrmSlideShow::SetEdgeButtons(bool priorEnabled, bool nextEnabled)
{
    // The buttons and their menu items change together, so neither offers a step the other
    // refuses.
    btnPrior->setEnabled(priorEnabled);
    mnuAnterior->setEnabled(priorEnabled);
    btnNext->setEnabled(nextEnabled);
    mnuProxima->setEnabled(nextEnabled);
}

// ---- Showing -------------------------------------------------------------------

void TfrmSlideShow::ShowCurrentImage()
{
    frSlideShow->imgPreview->move(0, 0);
    m_imageShown = true;
    // Forces LayOutImage to rebuild: the new picture may lie at the same address with the same
    // size as the last one, and would pass for unchanged.
    m_shownBuffer = nullptr;
    // Comes before CentreImage, which uses the size the control gets here.
    LayOutImage();
    status->showMessage(m_host.CurrentImage());
    CentreImage();
    // The next picture decodes while this one is looked at.
    m_readAhead->Start(m_host.NeighbourPicture(m_lastStep));
}

void TfrmSlideShow::LayOutImage()
{
    if (!m_imageShown)
        return;
    const Bitmap24& buffer = m_host.RenderedPicture();
    ImageControl* image = frSlideShow->imgPreview;
    const QSize area = frSlideShow->pnImage->size();
    // Auto zoom: the picture proportionally fills the area, scaled once here
    // (smoothly) rather than at every paint. Normal: the picture's own size.
    const QSize shown = ZoomMode == kAuto ? QSize(buffer.width(), buffer.height()).scaled(area, Qt::KeepAspectRatio)
                                          : QSize(buffer.width(), buffer.height());
    // Rebuilt when the buffer's address or the shown size changes, so laying out again at the same
    // size costs no scaling. In auto zoom, a 4000 × 3000 picture in a 1000 × 600 area is shown at
    // 800 × 600.
    if (m_shownBuffer != buffer.bits() || m_shownSize != shown) {
        m_shown = ZoomMode == kAuto ? ScaleForDisplay(buffer, shown.width(), shown.height()) : buffer;
        m_shownBuffer = buffer.bits();
        m_shownSize = shown;
        image->SetStretchSmall(false);
        image->SetPicture(m_shown.isNull() ? QImage() : m_shown.view());
    }
    if (ZoomMode == kAuto) {
        image->SetAutoSize(false);
        image->setGeometry(QRect(QPoint(0, 0), area));
    } else {
        image->SetAutoSize(true);
    }
}

void TfrmSlideShow::CentreImage()
{
    // In auto zoom LayOutImage has already made the control cover the whole area.
    if (ZoomMode == kAuto)
        return;
    ImageControl* image = frSlideShow->imgPreview;
    const QSize area = frSlideShow->pnImage->size();
    // The offset turns negative for a picture larger than the area: 1200 wide in 800 gives 400 -
    // 600 = -200, cutting both sides equally.
    image->move(area.width() / 2 - image->width() / 2, area.height() / 2 - image->height() / 2);
}

void TfrmSlideShow::SetZoomMode(const QString& mode)
{
    // Any text other than "auto", such as an unknown stored value, counts as normal.
    ZoomMode = mode.trimmed() == kAuto ? kAuto : QStringLiteral("normal");
    const bool on = ZoomMode == kAuto;
    ckbAutoZoom->setChecked(on);
    mnuZoomAutomatico->setChecked(on);
    LayOutImage();
    CentreImage();
    WriteSysConfig(QStringLiteral("slide_last_zoom"), ZoomMode);
}

// Changes the colour on screen without storing it; SetBackColor does both.
void TfrmSlideShow::ApplyBackColor(uint32_t colour)
{
    BackColor = colour;
    const QColor shown(ColourRed(colour), ColourGreen(colour), ColourBlue(colour));
    // The panel and the scroll area's viewport are coloured alike, so no other colour shows beside
    // the picture. Without autoFillBackground Qt may not paint the palette's colour in a child
    // widget.
    for (QWidget* area : {frSlideShow->pnImage, frSlideShow->scrollBox->viewport()}) {
        QPalette palette = area->palette();
        palette.setColor(QPalette::Window, shown);
        area->setPalette(palette);
        area->setAutoFillBackground(true);
    }
    QPixmap swatch(20, 20);
    swatch.fill(shown);
    btnColor->setIcon(QIcon(swatch));
}

void TfrmSlideShow::SetBackColor(uint32_t colour)
{
    ApplyBackColor(colour);
    WriteSysConfig(QStringLiteral("slide_last_color"), QString::number(colour));
}

void TfrmSlideShow::ChooseBackColor()
{
    const QColor current(ColourRed(BackColor), ColourGreen(BackColor), ColourBlue(BackColor));
    // A cancelled dialog gives no value, and the colour and its stored setting stay as they were.
    if (const std::optional<QColor> chosen = platform::dialogs().colour(this, current))
        SetBackColor(MakeColour(chosen->red(), chosen->green(), chosen->blue()));
}

// ---- Timed show ----------------------------------------------------------------

void TfrmSlideShow::StartTimedShow()
{
    // Its destructor sets the buttons and the menu item on every return, from whether the timer
    // really runs. Cancelling the question during a running show therefore leaves it marked as
    // running.
    struct ShowTimerState {
        TfrmSlideShow& w;
        ~ShowTimerState()
        {
            const bool running = w.tmSlide->isActive();
            (running ? w.btnSlide : w.btnStop)->setChecked(true);
            w.mnuSlides->setChecked(running);
        }
    } showState{*this};

    if (m_host.ImageCarriesAdjustments()) {
        ShowError(ViewerText(201, QStringLiteral("Não é possível exibir slides com temporizador enquanto a imagem atual "
                                                 "tiver ajustes. Abra outra imagem e tente novamente.")));
        return;
    }
    SetPlayMode(QStringLiteral("slide"));
    const std::optional<QString> answer = platform::dialogs().inputBox(
        this, ViewerText(1127, QStringLiteral("Slides com temporizador")),
        ViewerText(1125, QStringLiteral("Intervalo entre as imagens (em segundos):")),
        ReadSysConfig(QStringLiteral("slide_last_time_slide")));
    if (!answer)
        return;
    int seconds = 0;
    try {
        // Text that is not an integer raises AppError, which is answered with its own message,
        // apart from the one for zero or negative numbers.
        seconds = StrToIntText(answer->trimmed());
    } catch (const AppError&) {
        ShowError(ViewerText(1129, QStringLiteral("O intervalo deve ser um número inteiro de segundos.")));
        return;
    }
    if (seconds <= 0) {
        ShowError(ViewerText(1128, QStringLiteral("O intervalo deve ser maior que zero.")));
        return;
    }
    // QTimer counts in int milliseconds: longer intervals wait the longest it can.
    tmSlide->start(static_cast<int>(std::min<qint64>(qint64(seconds) * 1000, INT_MAX)));
    // Gets the seconds as typed, not the shortened wait: 3000000 seconds would be 3000000000 ms,
    // so the timer waits 2147483647 ms, while 3000000 is passed on here.
    SetSlideSeconds(seconds);
}

void TfrmSlideShow::StopTimedShow()
{
    SetPlayMode(QStringLiteral("normal"));
    // Stopped before the controls are set, so that they agree with the timer.
    tmSlide->stop();
    btnStop->setChecked(true);
    mnuSlides->setChecked(false);
}

void TfrmSlideShow::TimerTick()
{
    // Step handles events and may close the window, hence the check that follows. The end of the
    // folder is tested right after the last picture appears, so no further tick steps out of the
    // folder.
    Step(1);
    if (m_closed)
        return;
    // The folder's last file: the last entry, or one followed only by
    // folders (the list may sort them after the files).
    if (m_host.SelectedIndex() + 1 == m_host.EntryCount() || m_host.NeighbourPicture(1).isEmpty())
        StopTimedShow();
}

// ---- Screen state --------------------------------------------------------------

void TfrmSlideShow::SetScreenState(const QString& state)
{
    // Any value other than "full" leads to the normal window.
    if (state.trimmed() == kFull)
        GoFullScreen();
    else
        GoNormalScreen();
}

void TfrmSlideShow::GoFullScreen()
{
    try {
        // The picture frame stays hidden while the panel, window state and status bar change, and
        // is shown again once they are done.
        frSlideShow->hide();
        mnuTelaCheia->setChecked(true);
        pnBotoes->hide();
        QApplication::processEvents();
        // When the window is already full screen its size is the screen's, and saving it would
        // lose the size to return to.
        if (!isFullScreen()) {
            SavedWidth = width();
            SavedHeight = height();
        }
        setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowFullScreen);
        status->hide();
        frSlideShow->show();
        ScreenState = kFull;
        WriteSysConfig(QStringLiteral("slide_last_screen_state"), ScreenState);
    } catch (const AppError& e) {
        platform::showPlainMessage(QStringLiteral(" Erro: ") + e.text());
    } catch (const std::exception& e) {
        platform::showPlainMessage(QStringLiteral(" Erro: ") + QString::fromLocal8Bit(e.what()));
    }
}

void TfrmSlideShow::GoNormalScreen()
{
    mnuTelaCheia->setChecked(false);
    pnBotoes->show();
    // The full-screen and maximized states are cleared before the resize, so the saved size
    // applies to a normal window. GoFullScreen records that size; a call without it uses whatever
    // SavedWidth and SavedHeight already hold.
    setWindowState(windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
    resize(SavedWidth, SavedHeight);
    status->show();
    ScreenState = QStringLiteral("normal");
    WriteSysConfig(QStringLiteral("slide_last_screen_state"), ScreenState);
}

void TfrmSlideShow::OpenClarivo()
{
    // Called before close(), while this window is still open.
    m_host.OpenClarivo();
    close();
}
