// The editor window's creation, its picture view, its life (show, keys,
// minimising, closing) and the viewer's entry points.
#include "editor/window/TfrmFormPrinc.h"

#include "core/CLLang.h"
#include "core/ConfigStore.h"
#include "core/FileHelpers.h"
#include "core/TdtmPrincipal.h"
#include "core/TfrmToolMatriz.h"
#include "editor/EditorProject.h"
#include "editor/LayerAreaView.h"
#include "editor/clLmbFile.h"
#include "editor/window/tools/TfrmToolEfeitos.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

TfrmFormPrinc::TfrmFormPrinc(QWidget* parent) : TfrmPrincipal(parent, 2900)
{
    setObjectName(QStringLiteral("frmFormPrinc"));
    setWindowTitle(QStringLiteral("Lumebra Editor"));
    setAcceptDrops(true);
    resize(900, 660);

    // 1. The working folder of the project files.
    ForceFolders(ProjectWorkFolder());
    // 3. The document; new layers are named in the program's language.
    area = std::make_unique<CLayerArea>();
    // Set before the first layer is added below, since layers take their names in this language.
    // Without a data module or a language code the area keeps its own default.
    if (TdtmPrincipal* dm = dtmPrincipal(); dm && !dm->LanguageCode.isEmpty())
        area->language = dm->LanguageCode;
    // The layout needs the area, because the picture view is built on a reference to it. The bars
    // are connected only once their controls exist.
    BuildLayout();
    CreateToolWindows();
    ConnectBars();

    // 2. The pointer beside the program, where the drawn cursor has no shape.
    const QPixmap pointer(AppFolder() + QStringLiteral("Cursor1.cur"));
    if (!pointer.isNull())
        view->setCursor(QCursor(pointer, 0, 0));

    // 4. and 5.
    const QSize canvas = ReadCanvasSize();
    area->SetCanvasSize(canvas.width(), canvas.height());
    ConnectArea();
    area->AddEmptyLayer(QStringLiteral("background"));
    area->SelectLayer(0);
    area->SetTool(EditorTool::MoveLayer);
    area->Redraw();
    // A fresh document has nothing to save.
    area->modified = false;
    RebuildLayerList();
    ShowBarsForTool(area->tool);
    cbFonte->setCurrentFont(QFont(QStringLiteral("Arial")));

    // The window's state is polled twice a second, and FollowMinimised acts on the changes it
    // finds. The timer is a child of this window and ends with it.
    m_minimisedTimer = new QTimer(this);
    m_minimisedTimer->setInterval(500);
    connect(m_minimisedTimer, &QTimer::timeout, this, &TfrmFormPrinc::FollowMinimised);
    m_minimisedTimer->start();
}

// Takes things down in the order of their dependence: tool windows, tolerance window, remaining
// child widgets, then the callbacks. Left to Qt, the children would go in the base destructor,
// after the area member had been destroyed. The guarded pointers are null for windows already
// freed, and deleting null does nothing.
TfrmFormPrinc::~TfrmFormPrinc()
{
    // The tool windows live with this window.
    for (QPointer<TfrmToolMatriz>& window : m_toolWindows)
        delete window.data();
    delete m_toleranceWindow.data();
    // The view and the macro windows use the area: they go before it does.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    // The callbacks capture this window, and the area outlives the destructor's body, so it must
    // not be able to call back into a half-destroyed window.
    area->onLayerPicked = nullptr;
    area->onCursorInfo = nullptr;
    area->onToolMouseDown = nullptr;
}

void TfrmFormPrinc::BuildLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildMenus();
    layout->setMenuBar(mnuPrincipal);

    auto* bars = new QWidget(this);
    bars->setObjectName(QStringLiteral("pnBarras"));
    auto* barsLayout = new QVBoxLayout(bars);
    barsLayout->setContentsMargins(4, 2, 4, 2);
    barsLayout->setSpacing(2);
    // The Build calls create the three panels, so they come before the panels are placed in the
    // layout.
    BuildPaintingBar();
    BuildSelectionBar();
    BuildTextBar();
    barsLayout->addWidget(pnPintar);
    barsLayout->addWidget(pnSelecionar);
    barsLayout->addWidget(pnEscrever);
    layout->addWidget(bars);

    sbxPicture = new QScrollArea(this);
    sbxPicture->setObjectName(QStringLiteral("sbxPicture"));
    sbxPicture->setBackgroundRole(QPalette::Dark);
    sbxPicture->setAlignment(Qt::AlignCenter);
    view = new LayerAreaView(*area, sbxPicture);
    view->setObjectName(QStringLiteral("imgPicture"));
    view->setAcceptDrops(false); // drops go to the window
    sbxPicture->setWidget(view);
    // The view keeps its own size instead of being stretched: a picture larger than the area gets
    // scroll bars, a smaller one is centred.
    sbxPicture->setWidgetResizable(false);
    // The stretch factor of 1 gives the spare height to the picture; the bars and the status line
    // keep theirs.
    layout->addWidget(sbxPicture, 1);

    stStatus = new QLabel(this);
    stStatus->setObjectName(QStringLiteral("stStatus"));
    stStatus->setFrameShape(QFrame::StyledPanel);
    stStatus->setContentsMargins(6, 2, 6, 2);
    stStatus->setMinimumHeight(22);
    layout->addWidget(stStatus);
    BuildPopup();
}

void TfrmFormPrinc::ConnectArea()
{
    area->onLayerPicked = [this] { RebuildLayerList(); };
    // The right button opens the picture's popup menu where the click was.
    area->onToolMouseDown = [this](QPoint, MouseButton button, int) {
        // The menu opens from the event loop, after the mouse handling that called this has
        // returned. The pointer's position is captured now, because it may have moved by then.
        if (button == MouseButton::Right)
            QTimer::singleShot(0, this, [this, at = QCursor::pos()] { popPicture->popup(at); });
    };
    area->onCursorInfo = [this](QPoint centre, uint32_t colour, const Bitmap24& picture) {
        FeedCursorInfo(centre, colour, picture);
    };
}

void TfrmFormPrinc::SetViewerReceiver(std::function<void(const QString&)> receiver)
{
    m_viewerReceiver = std::move(receiver);
    // An empty receiver disables the item again, and so does editor mode even when a receiver is
    // set.
    if (QAction* item = Action(QStringLiteral("mnuExportarVisualizador")))
        item->setEnabled(m_viewerReceiver && !(dtmPrincipal() && dtmPrincipal()->EditorMode));
}

bool TfrmFormPrinc::InsertImageFile(const QString& path)
{
    auto layer = std::make_unique<CLayer>();
    // A picture that cannot be read leaves the empty layer.
    const bool read = layer->LoadPictureFile(path);
    // The area takes ownership here and the local pointer is empty afterwards, which is why the
    // reading is done, and its result kept, before this step.
    area->AddLayer(std::move(layer));
    area->Redraw();
    area->SelectLayer(0);
    RebuildLayerList();
    UpdateModifiedMark();
    return read;
}

void TfrmFormPrinc::SetCanvasSize(int width, int height)
{
    area->SetCanvasSize(width, height);
    ShowBarsForTool(area->tool);
}

void TfrmFormPrinc::RebuildLayerList()
{
    emit layerListChanged();
}

void TfrmFormPrinc::TakeOverModified()
{
    documentModified = area->modified;
    UpdateModifiedMark();
}

// The mark is only ever set here, not cleared: with documentModified true and the area unmodified
// it stays true.
void TfrmFormPrinc::UpdateModifiedMark()
{
    documentModified = documentModified || area->modified;
    stStatus->setText(documentModified ? GetText(QStringLiteral("6000"), QStringLiteral("2907")) : QString());
}

void TfrmFormPrinc::FormShow()
{
    // The settings are read on the first show only; a later show keeps the places, bars and check
    // marks as the user left them.
    if (!m_settingsRead) {
        m_settingsRead = true;
        m_caption = windowTitle();
        RefreshCaption();
        // Passing the window flags along keeps them floating windows; setParent with the parent
        // alone would embed them in this one. Reparenting also hides a widget, so it comes before
        // ApplySettings, which shows the checked ones.
        for (QPointer<TfrmToolMatriz>& window : m_toolWindows)
            if (window)
                window->setParent(this, window->windowFlags());
        // Without any screen the settings are read for an assumed 1024 x 768.
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        ApplySettings(ReadEditorSettings(screen ? screen->size() : QSize(1024, 768)));
        if (m_splash)
            m_splash->hide();
        m_splash = nullptr;
    }
    // On every show the keyboard goes to the picture, where FormKeyDown acts on Escape.
    view->setFocus();
}

bool TfrmFormPrinc::FormKeyDown(QKeyEvent* event)
{
    // Keys typed into the bars' fields stay there.
    QWidget* focus = QApplication::focusWidget();
    // Only no focus, the picture, its scroll area or the window itself let the key through. Escape
    // in the brush size field, for example, leaves the selection and the tool alone.
    if (focus && focus != view && focus != this && focus != sbxPicture)
        return false;
    // Escape also reaches the layer area, as every key does.
    if (event->key() == Qt::Key_Escape) {
        area->Deselect();
        ChooseTool(EditorTool::MoveLayer);
        area->Redraw();
    }
    return false;
}

bool TfrmFormPrinc::SettleModifiedDocument(bool withCancel)
{
    // Either flag is enough to ask, since the window can still hold a change the area no longer
    // reports.
    if (!area->modified && !documentModified)
        return true;
    const QString caption = withCancel ? GetText(QStringLiteral("6000"), QStringLiteral("2909")) : windowTitle();
    const QString text = GetText(QStringLiteral("6000"), withCancel ? QStringLiteral("2908") : QStringLiteral("2905"));
    const platform::Answer answer = platform::dialogs().messageBox(
        this, caption, text, platform::BoxIcon::Question,
        withCancel ? platform::BoxButtons::YesNoCancel : platform::BoxButtons::YesNo);
    // The answer Yes counts only if the save succeeds; a save that fails or is abandoned returns
    // false and stops the caller.
    if (answer == platform::Answer::Yes)
        return SaveCommand();
    // With a Cancel button only No goes on without saving. Without one, any answer other than Yes
    // goes on.
    return answer == platform::Answer::No || !withCancel;
}

void TfrmFormPrinc::closeEvent(QCloseEvent* event)
{
    // Once a close has been accepted, a further close event goes straight to the base class, with
    // no second question and no second writing of the settings.
    if (m_closing) {
        TfrmPrincipal::closeEvent(event);
        return;
    }
    TakeOverModified();
    // A save asked for that did not happen keeps the window (and the changes).
    if (!SettleModifiedDocument(false)) {
        event->ignore();
        return;
    }
    // Set before the tool windows are closed: that can activate this window again, and changeEvent
    // would otherwise show them once more.
    m_closing = true;
    if (m_effectsWindow)
        m_effectsWindow->LeaveEditorMode();
    // Written while the tool windows still exist, because their positions are read from them.
    try {
        WriteAllSettings();
    } catch (...) {
        // A settings file that cannot be written does not keep the window open.
    }
    for (QPointer<TfrmToolMatriz>& window : m_toolWindows)
        if (window) {
            window->FreeOnClose = true;
            window->close();
        }
    // The working files go only after the question is settled; a refused close returns earlier and
    // keeps them.
    clLmbFile::DeleteFolderFiles(ProjectWorkFolder());
    TfrmPrincipal::closeEvent(event);
}

void TfrmFormPrinc::changeEvent(QEvent* event)
{
    TfrmPrincipal::changeEvent(event);
    // The counterpart of HideToolWindows: windows hidden by minimising or by the viewer come back
    // when this window is activated, as far as the check marks and F4 allow.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_closing)
        ShowToolWindowsBySettings();
}

// Acts only on the change into the minimised or hidden state: ticks reading no, yes, yes, yes hide
// the windows once. Restoring shows nothing here; the activation in changeEvent does that.
void TfrmFormPrinc::FollowMinimised()
{
    const bool minimised = isMinimized() || !isVisible();
    if (minimised && !m_wasMinimised)
        HideToolWindows();
    m_wasMinimised = minimised;
}
