/*
 * Builds and wires the slide show window, restores its stored settings and puts the viewer back
 * when it closes. The toolbar, the popup menu, the keys and the timer lead to a common set of
 * commands, so a step or a switch of screen state runs the same code whichever way it was asked
 * for. Construction order matters: the picture area comes first, then the buttons, the menu and
 * the timer, then the connections, and the stored settings last, because their setters act on the
 * finished window. Opening shows this window and hides the viewer; closing stops the timer, stores
 * the size and shows the viewer again.
 */
#include "viewer/TfrmSlideShow.h"

#include "core/AppError.h"
#include "core/ConfigStore.h"
#include "core/Conversions.h"
#include "core/HandleAppException.h"
#include "core/Help.h"
#include "core/ImageControl.h"
#include "core/Tags.h"
#include "core/TdtmPrincipal.h"
#include "imaging/PictureReadAhead.h"
#include "viewer/PanelGlyphs.h"
#include "viewer/SlideShowHost.h"
#include "viewer/TfrSlideShow.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The section of the window's texts.
constexpr int kSlideShowTag = 200;

// A number setting; a missing or malformed one throws AppError.
int ReadNumberSetting(const char* key)
{
    // Blanks around the stored text are cut off before the conversion, so they do not count as
    // malformed.
    return StrToIntText(ReadSysConfig(QLatin1String(key)).trimmed());
}

} // namespace

TfrmSlideShow::TfrmSlideShow(SlideShowHost& host, QWidget* parent)
    : TfrmPrincipal(parent, kSlideShowTag), m_host(host), m_readAhead(std::make_unique<PictureReadAhead>())
{
    setObjectName(QStringLiteral("frmSlideShow"));
    setWindowTitle(QStringLiteral("Slide Show"));
    // Qt frees the window after it closes, so it has to be created with new, and the pointer Open
    // returns must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    SetPlacementEnabled(false);
    // The design size, 600 x 445, stays in force when RestoreSettings stops before it reaches the
    // stored width and height.
    resize(SavedWidth, SavedHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window may be narrower than its button bar (the design width is).
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    frSlideShow = Named(new TfrSlideShow(this), "frSlideShow");
    frSlideShow->scrollBox->setFrameShape(QFrame::NoFrame);
    frSlideShow->scrollBox->setAlignment(Qt::AlignCenter);
    // The cast is unchecked: pnImage has to be a real QFrame, or this call is undefined behaviour.
    static_cast<QFrame*>(frSlideShow->pnImage)->setFrameShape(QFrame::NoFrame);
    frSlideShow->pnImage->setAutoFillBackground(true);
    layout->addWidget(frSlideShow, 1);
    BuildButtons();
    layout->addWidget(pnBotoes);
    status = Named(new QStatusBar(this), "status");
    layout->addWidget(status);
    BuildPopup();

    tmSlide = Named(new QTimer(this), "tmSlide");
    Connect();
    // Puts the design colour on screen without storing it, so it remains if RestoreSettings fails
    // before reaching the stored colour.
    ApplyBackColor(BackColor);
    // The picture follows the area's size.
    frSlideShow->pnImage->installEventFilter(this);
    // Runs last because the setters resize the window and change its state, which needs the
    // layout, controls and timer made above.
    RestoreSettings();
}

// Defined here, where PictureReadAhead is a complete type; the header only forward-declares it,
// and unique_ptr could not delete it there.
TfrmSlideShow::~TfrmSlideShow() = default;

// The constructor has already restored the screen state, so centring is skipped for a full-screen
// or maximized window. The host is kept by reference and must outlive the window, which calls it
// again on closing.
TfrmSlideShow* TfrmSlideShow::Open(SlideShowHost& host, const QString& folder)
{
    auto* window = new TfrmSlideShow(host);
    // Centred on the desktop.
    if (const QScreen* screen = window->screen(); screen && window->ScreenState != QLatin1String("full")
                                                  && !window->isMaximized())
        window->move(screen->availableGeometry().center() - window->rect().center());
    window->show();
    // The viewer is hidden after the slide show is shown, so the user is not left without a window
    // in between.
    host.SetViewerVisible(false);
    QString start = folder;
    // A file is cut to its folder: "/fotos/a.jpg" gives "/fotos". A path that is not an existing
    // file is kept as it came.
    if (QFileInfo(start).isFile())
        start = QFileInfo(start).absolutePath();
    // "/fotos//" becomes "/fotos", while the size test keeps the root "/" from becoming empty.
    while (start.size() > 1 && start.endsWith(QLatin1Char('/')))
        start.chop(1);
    window->StartFolder = start;
    window->ShowCurrentImage();
    return window;
}

void TfrmSlideShow::BuildButtons()
{
    pnBotoes = Named(new QWidget(this), "pnBotoes");
    auto* bar = new QHBoxLayout(pnBotoes);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(2);
    // Buttons take their place on the bar in the order of these calls, not by tag; btnHelp (11)
    // therefore stands before btnFechar (10).
    auto tool = [&](const char* name, int tag, const QIcon& icon, const char* hint) {
        auto* b = Named(new QToolButton(pnBotoes), name, tag);
        b->setIcon(icon);
        b->setIconSize(QSize(20, 20));
        b->setAutoRaise(true);
        b->setToolTip(QString::fromUtf8(hint));
        bar->addWidget(b);
        return b;
    };
    QStyle* s = style();
    btnPrior = tool("btnPrior", 2, Glyph(GlyphKind::Prior), "Imagem anterior");
    btnNext = tool("btnNext", 3, Glyph(GlyphKind::Next), "Próxima imagem");
    btnSlide = tool("btnSlide", 4, s->standardIcon(QStyle::SP_MediaPlay), "Exibir slides com temporizador");
    btnStop = tool("btnStop", 5, s->standardIcon(QStyle::SP_MediaStop), "Parar de exibir imagens com o temporizador");
    // A button group is exclusive by default, so checking one of the two releases the other.
    // btnStop starts checked because the timer is not running yet.
    auto* group = new QButtonGroup(pnBotoes);
    for (QToolButton* b : {btnSlide, btnStop}) {
        b->setCheckable(true);
        group->addButton(b);
    }
    btnStop->setChecked(true);
    btnFullScreen = tool("btnFullScreen", 6, Glyph(GlyphKind::FullScreen), "Exibir em tela cheia");
    btnColor = tool("btnColor", 7, QIcon(), "Alterar a cor de fundo");
    ckbAutoZoom = Named(new QCheckBox(QStringLiteral("Auto Zoom"), pnBotoes), "ckbAutoZoom", 8);
    ckbAutoZoom->setToolTip(QStringLiteral("Zoom automático"));
    bar->addWidget(ckbAutoZoom);
    bar->addStretch(1);
    btnClarivo = tool("btnClarivo", 9, Glyph(GlyphKind::Clarivo), "Abre um assistente para ajustar a foto atual");
    btnClarivo->setText(QStringLiteral("Ajustar com o Clarivo"));
    btnClarivo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnHelp = tool("btnHelp", 11, s->standardIcon(QStyle::SP_DialogHelpButton), "Ajuda desta janela");
    btnFechar = tool("btnFechar", 10, s->standardIcon(QStyle::SP_DialogCloseButton),
                     "Fechar a janela de exibição de slides (F5)");
    btnFechar->setText(QStringLiteral("&Fechar"));
    btnFechar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void TfrmSlideShow::BuildPopup()
{
    popSlideShow = Named(new QMenu(this), "popSlideShow");
    auto item = [&](const char* name, int tag, const char* caption, bool tick) {
        QAction* a = Named(popSlideShow->addAction(QString::fromUtf8(caption)), name, tag);
        a->setCheckable(tick);
        return a;
    };
    mnuAnterior = item("mnuAnterior", 12, "Imagem anterior", false);
    mnuProxima = item("mnuProxima", 13, "Próxima imagem", false);
    popSlideShow->addSeparator();
    mnuSlides = item("mnuSlides", 14, "Exibir slides com temporizador", true);
    mnuTelaCheia = item("mnuTelaCheia", 15, "Exibir em tela cheia", true);
    mnuCorFundo = item("mnuCorFundo", 16, "Alterar cor de fundo", false);
    mnuZoomAutomatico = item("mnuZoomAutomatico", 17, "Zoom automático", true);
    popSlideShow->addSeparator();
    mnuFechar = item("mnuFechar", 18, "Fechar", false);
    mnuAjuda = item("mnuAjuda", 19, "Ajuda", false);
    QWidget* area = frSlideShow->pnImage;
    // Qt then emits a signal with the position in the area's own coordinates, hence the mapping to
    // the screen before the menu opens.
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(area, &QWidget::customContextMenuRequested, this,
            [this, area](const QPoint& pos) { popSlideShow->popup(area->mapToGlobal(pos)); });
    // On the picture the right button opens the menu at the press (see
    // eventFilter) instead of starting a pan the menu would never end.
    frSlideShow->imgPreview->setContextMenuPolicy(Qt::PreventContextMenu);
}

// Needs every button, menu item and the timer to exist already, since it connects them through
// their member pointers.
void TfrmSlideShow::Connect()
{
    connect(btnPrior, &QToolButton::clicked, this, &TfrmSlideShow::btnPriorClick);
    connect(btnNext, &QToolButton::clicked, this, &TfrmSlideShow::btnNextClick);
    connect(btnSlide, &QToolButton::clicked, this, &TfrmSlideShow::StartTimedShow);
    // Qt emits released before clicked, so on a mouse click the zoom mode below is applied before
    // StopTimedShow runs.
    connect(btnStop, &QToolButton::clicked, this, &TfrmSlideShow::StopTimedShow);
    // Releasing the mouse on "stop" also re-applies the zoom mode of the box.
    connect(btnStop, &QToolButton::released, this,
            [this] { SetZoomMode(ckbAutoZoom->isChecked() ? QStringLiteral("auto") : QStringLiteral("normal")); });
    connect(btnFullScreen, &QToolButton::clicked, this, [this] {
        GoFullScreen();
        // The usage tip belongs to the button alone; the menu item below goes to full screen
        // without it. Without a data module the tip is skipped.
        if (TdtmPrincipal* dm = dtmPrincipal())
            dm->ShowUsageTip(1);
        activateWindow();
        // Moves the keyboard focus from the clicked button to the window itself.
        setFocus();
    });
    connect(btnColor, &QToolButton::clicked, this, &TfrmSlideShow::ChooseBackColor);
    // Uses clicked rather than toggled, so ticking the box from code does not come back here and
    // set the mode again.
    connect(ckbAutoZoom, &QCheckBox::clicked, this,
            [this](bool on) { SetZoomMode(on ? QStringLiteral("auto") : QStringLiteral("normal")); });
    connect(btnClarivo, &QToolButton::clicked, this, &TfrmSlideShow::OpenClarivo);
    connect(btnFechar, &QToolButton::clicked, this, &QWidget::close);
    connect(btnHelp, &QToolButton::clicked, this, [] { ShowHelpTopic(1); });

    connect(mnuAnterior, &QAction::triggered, this, &TfrmSlideShow::btnPriorClick);
    connect(mnuProxima, &QAction::triggered, this, &TfrmSlideShow::btnNextClick);
    // A tick item switches to the opposite of the state it shows.
    connect(mnuSlides, &QAction::triggered, this, [this] {
        if (tmSlide->isActive())
            StopTimedShow();
        else
            StartTimedShow();
    });
    // Qt has already flipped the tick when triggered arrives, so these handlers decide by the
    // timer, ScreenState or ZoomMode and not by the item's tick.
    connect(mnuTelaCheia, &QAction::triggered, this, [this] {
        if (ScreenState == QLatin1String("full"))
            GoNormalScreen();
        else
            GoFullScreen();
    });
    connect(mnuCorFundo, &QAction::triggered, this, &TfrmSlideShow::ChooseBackColor);
    connect(mnuZoomAutomatico, &QAction::triggered, this, [this] {
        SetZoomMode(ZoomMode == QLatin1String("auto") ? QStringLiteral("normal") : QStringLiteral("auto"));
    });
    connect(mnuFechar, &QAction::triggered, this, &QWidget::close);
    connect(mnuAjuda, &QAction::triggered, this, [] { ShowHelpTopic(1); });
    connect(tmSlide, &QTimer::timeout, this, &TfrmSlideShow::TimerTick);
}

void TfrmSlideShow::RestoreSettings()
{
    // In this order, each through its setter; a missing or malformed number
    // stops here (reported like any escaped error) and the rest keep the
    // window's design values.
    try {
        // Each value is read before its setter runs, so a failing read leaves that setting
        // untouched. If the width is missing, the interval, screen state, zoom and colour are
        // already applied, but neither size is.
        SetSlideSeconds(ReadNumberSetting("slide_last_time_slide"));
        // Must come before the width and height: their setters skip the resize when the state is
        // "full".
        SetScreenState(ReadSysConfig(QStringLiteral("slide_last_screen_state")));
        SetZoomMode(ReadSysConfig(QStringLiteral("slide_last_zoom")));
        SetBackColor(static_cast<uint32_t>(ReadNumberSetting("slide_last_color")));
        SetWindowWidth(ReadNumberSetting("slide_last_width"));
        SetWindowHeight(ReadNumberSetting("slide_last_height"));
    } catch (const AppError& e) {
        HandleAppException(this, e.text());
        return;
    }
    // A window as wide as the screen or wider reopens maximized: on a screen 1920 wide, a stored
    // 1920 maximizes and 1919 does not. After a failed read this step is not reached.
    const QScreen* screen = this->screen();
    if (screen && ScreenState != QLatin1String("full") && width() >= screen->geometry().width())
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmSlideShow::SetSlideSeconds(int seconds)
{
    SlideSeconds = seconds;
    WriteSysConfig(QStringLiteral("slide_last_time_slide"), QString::number(seconds));
}

// Records the mode only; it neither starts nor stops the timer. RestoreSettings does not read this
// setting back, so a new window begins with "normal".
void TfrmSlideShow::SetPlayMode(const QString& mode)
{
    PlayMode = mode;
    WriteSysConfig(QStringLiteral("slide_last_view_mode"), mode);
}

// The requested width is stored, not the one applied: with a minimum of 300, asking for 200 gives
// a window of 300 and a setting of 200. In full screen it is stored without any resize.
void TfrmSlideShow::SetWindowWidth(int width)
{
    // In full screen the window keeps the screen's size.
    if (ScreenState != QLatin1String("full"))
        resize(std::max(width, minimumWidth()), height());
    WriteSysConfig(QStringLiteral("slide_last_width"), QString::number(width));
}

void TfrmSlideShow::SetWindowHeight(int height)
{
    if (ScreenState != QLatin1String("full"))
        resize(width(), std::max(height, minimumHeight()));
    WriteSysConfig(QStringLiteral("slide_last_height"), QString::number(height));
}

// Returns true for a key it has used up and false to leave it to the caller. Escape is used up
// even outside full screen, where it does nothing.
bool TfrmSlideShow::FormKeyDown(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        if (ScreenState == QLatin1String("full"))
            GoNormalScreen();
        break;
    case Qt::Key_F5:
        // Deletion on close is deferred to the event loop, so the code after the switch still runs
        // on a live window.
        close();
        break;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        btnPriorClick();
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        btnNextClick();
        break;
    default:
        return false;
    }
    event->accept();
    return true;
}

bool TfrmSlideShow::eventFilter(QObject* watched, QEvent* event)
{
    if (frSlideShow && watched == frSlideShow->pnImage && event->type() == QEvent::Resize) {
        // The picture is laid out before it is centred, since centring depends on its new size.
        // The event is not consumed and goes on to the base class.
        LayOutImage();
        CentreImage();
    }
    if (frSlideShow && watched == frSlideShow->imgPreview && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            popSlideShow->popup(press->globalPosition().toPoint());
            return true;
        }
    }
    return TfrmPrincipal::eventFilter(watched, event);
}

void TfrmSlideShow::closeEvent(QCloseEvent* event)
{
    // Guards against a repeated close event, which would otherwise store the size and show the
    // viewer a second time; the base class still receives each one.
    if (!m_closed) {
        m_closed = true;
        // Stopped first, so that no further tick moves the viewer while the window is closing.
        tmSlide->stop();
        // In full screen these are the screen's.
        try {
            // A failed write is swallowed here, so that closing goes on and the viewer still comes
            // back.
            WriteSysConfig(QStringLiteral("slide_last_width"), QString::number(width()));
            WriteSysConfig(QStringLiteral("slide_last_height"), QString::number(height()));
        } catch (const AppError&) {
        }
        m_readAhead->Start(QString());
        m_host.SetViewerVisible(true);
    }
    TfrmPrincipal::closeEvent(event);
}
