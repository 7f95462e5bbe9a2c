// The viewer window's life: first show and start-up settings, activation,
// closing, the keyboard, mouse events of the list, tree and preview, and
// files dropped from other programs.
#include "core/CLFacade.h"
#include "core/ConfigStore.h"
#include "core/Conversions.h"
#include "core/ImageControl.h"
#include "core/FileHelpers.h"
#include "core/Messages.h"
#include "core/TdtmPrincipal.h"
#include "core/TfrmSplash.h"
#include "viewer/FileListWidget.h"
#include "viewer/FolderMove.h"
#include "viewer/FolderTreeModel.h"
#include "viewer/ImageDisplay.h"
#include "thumbnails/ThumbnailGrid.h"
#include "viewer/TfrmPhotoView.h"
#include "platform/TerminationSignal.h"
#include "viewer/ViewerTexts.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QMimeData>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <utility>

namespace {

bool boolSetting(const char* key)
{
    return StrToBoolText(ReadSysConfig(QLatin1String(key)));
}

int intSetting(const char* key)
{
    return TolerantInt(ReadSysConfig(QLatin1String(key)));
}

// Controls that move with the arrow keys themselves: text boxes (the
// address box among them), lists and trees, sliders and spin boxes.
bool usesArrowKeys(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget)
           || qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QAbstractSlider*>(widget)
           || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTextEdit*>(widget)
           || qobject_cast<const QPlainTextEdit*>(widget);
}

// The local files a drag carries (rows of the list and tiles carry theirs as
// file addresses).
QStringList draggedFiles(const QMimeData* data)
{
    QStringList files;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}

// The first local file of a drop from another program.
QString firstDroppedFile(const QMimeData* data)
{
    return draggedFiles(data).value(0);
}

// The folder dragged from our own tree (empty for any other drag).
QString treeDragFolder(const QMimeData* data)
{
    if (!data || !data->hasFormat(QLatin1String(kTreeDragFormat)))
        return QString();
    return QString::fromUtf8(data->data(QLatin1String(kTreeDragFormat))).section(QLatin1Char('\n'), 0, 0);
}

} // namespace

void TfrmPhotoView::FormShow()
{
    try {
        ForceFolders(AppFolder() + QStringLiteral("temp/"));
        ForceFolders(AppFolder() + QStringLiteral("cache/"));
        InstallIdleHandler();
        if (!SettingsRead) {
            SettingsRead = true;
            RunStartupOnce();
        }
    } catch (...) {
        // A missing or invalid layout setting stops the start-up here.
    }
    QApplication::processEvents();
    // The start-up picture goes at the end of the first show; the window
    // stays for "Sobre o Lumebra".
    if (m_splash && !m_firstShowDone)
        m_splash->hide();
    m_firstShowDone = true;
    if (!m_startupMessage.isEmpty())
        QTimer::singleShot(0, this, [this] { ShowError(std::exchange(m_startupMessage, QString())); });
}

void TfrmPhotoView::ReadCachedSettings()
{
    TdtmPrincipal* dm = dtmPrincipal();
    if (!dm)
        return;
    SettingsCacheData& cache = dm->SettingsCache;
    cache.miniatures_columns = ReadSysConfig(QStringLiteral("miniatures_columns"));
    cache.SHOW_TIPS = ReadSysConfig(QStringLiteral("SHOW_TIPS"));
    cache.check_updates = ReadSysConfig(QStringLiteral("check_updates"));
    cache.generate_miniatures = ReadSysConfig(QStringLiteral("generate_miniatures"));
    cache.history_qtd = StrToIntText(ReadSysConfig(QStringLiteral("history_qtd")));
    cache.history_max = StrToIntText(ReadSysConfig(QStringLiteral("history_max")));
    cache.show_full_screen = ReadSysConfig(QStringLiteral("show_full_screen"));
    ConfigureHistory();
}

void TfrmPhotoView::ApplyLayoutSettings()
{
    SetShowEffects(boolSetting("show_effects"));
    SetShowNavigation(boolSetting("show_navigation"));
    SetShowPreview(boolSetting("show_preview"));
    // Only checked here: the double-click rules read the cached copy.
    boolSetting("show_full_screen");
    SetEffectsSize(intSetting("spl_effets_size"));
    SetNavigateSize(intSetting("spl_navigate_size"));
    SetMacroSize(intSetting("spl_macro_size"));
    SetFileSize(intSetting("spl_file_size"));
    SetPreviewSize(intSetting("spl_preview_size"));
    SetAutoZoom(boolSetting("auto_zoom"));
}

void TfrmPhotoView::OpenStartFolder()
{
    if (!m_startFile.isEmpty()) {
        GoToFolder(ParentFolder(QFileInfo(m_startFile).absoluteFilePath()));
        OpenImageFile(QFileInfo(m_startFile).absoluteFilePath(), true);
        QApplication::processEvents();
        ShowImagePage();
        return;
    }
    try {
        GoToFolder(ReadSysConfig(QStringLiteral("LAST_FOLDER")));
    } catch (...) {
    }
}

void TfrmPhotoView::RunStartupOnce()
{
    // a. Cached copies and the history; a failure skips the rest of this block.
    try {
        ReadCachedSettings();
    } catch (...) {
    }
    // b. Layout; a missing or invalid value ends the start-up (thrown on).
    ApplyLayoutSettings();
    // c. The file of the command line, or the last folder.
    OpenStartFolder();
    // d. The adjustments panel's macro list and initial state.
    if (Hooks.fillMacroList)
        Hooks.fillMacroList();
    InitAdjustmentsPanel();
    // e. The list's comparison is the data module's CompareFileItems (FileListItem).
    // f. Tips.
    const TdtmPrincipal* dm = dtmPrincipal();
    bool showTips = false;
    try {
        showTips = dm && StrToBoolText(dm->SettingsCache.SHOW_TIPS);
    } catch (...) {
    }
    if (showTips && Hooks.showTips)
        Hooks.showTips();
    if (Hooks.createUsageTipWindow)
        Hooks.createUsageTipWindow();
}

void TfrmPhotoView::changeEvent(QEvent* event)
{
    TfrmPrincipal::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    if (!Activated) {
        Activated = true;
        showMaximized();
    }
    EveryActivation();
}

void TfrmPhotoView::EveryActivation()
{
    SetNavigateSize(pnLeft->width());
    BindImageToAdjustments();
    KeepImageInPanel();
    if (pgcImage->currentWidget() == tbsArquivos)
        gridFiles->setFocus();
    if (Hooks.hideEditorToolWindows)
        Hooks.hideEditorToolWindows();
}

void TfrmPhotoView::resizeEvent(QResizeEvent* event)
{
    TfrmPrincipal::resizeEvent(event);
    if (Closing)
        return;
    KeepImageInPanel();
    StartViewModeTimer();
}

void TfrmPhotoView::CloseCommand()
{
    if (AskYesNo(ViewerText(109)))
        close();
}

void TfrmPhotoView::closeEvent(QCloseEvent* event)
{
    // Unsaved adjustments are not lost by closing either (a termination
    // signal closes without prompts).
    if (!Closing && ImageChanged && !platform::TerminationRequested() && !AskToLeaveChangedImage()) {
        event->ignore();
        return;
    }
    FormClose();
    TfrmPrincipal::closeEvent(event);
}

void TfrmPhotoView::FormClose()
{
    if (Closing)
        return;
    Closing = true;
    if (TdtmPrincipal* dm = dtmPrincipal())
        dm->FileListClosing = true;
    try {
        GoToFolder(CurrentFolder);
        FreeCropSelector();
        SaveHistory();
        if (Hooks.saveMyPhotos)
            Hooks.saveMyPhotos();
    } catch (...) {
    }
    try {
        if (Hooks.createSurveyWindow)
            Hooks.createSurveyWindow();
        SaveAndTrimCache();
    } catch (...) {
    }
}

bool TfrmPhotoView::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Control)
        SetMultiSelect(true);
    if (ImagePageKey(event))
        return true;
    ArrowKey(event);
    return false;
}

bool TfrmPhotoView::ImagePageKey(QKeyEvent* event)
{
    // On the image page, unless a control that uses these keys has the focus:
    // Home and End show the first and last picture of the folder; the arrows
    // step to the previous and next picture while the whole picture is in
    // view, and scroll the picture when it is larger than the view.
    if (pgcImage->currentWidget() != tbsImagem || usesArrowKeys(QApplication::focusWidget()) || BasketVisible()
        || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)))
        return false;
    constexpr int kScrollStep = 40;
    const bool fits = imageDisplay->PictureFits();
    switch (event->key()) {
    case Qt::Key_Home: ShowEndImage(false); break;
    case Qt::Key_End: ShowEndImage(true); break;
    case Qt::Key_Left:
        if (fits)
            StepToRow(-1);
        else
            imageDisplay->ScrollBy(QPoint(-kScrollStep, 0));
        break;
    case Qt::Key_Right:
        if (fits)
            StepToRow(1);
        else
            imageDisplay->ScrollBy(QPoint(kScrollStep, 0));
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (fits)
            return false;
        imageDisplay->ScrollBy(QPoint(0, event->key() == Qt::Key_Up ? -kScrollStep : kScrollStep));
        break;
    default: return false;
    }
    event->accept();
    return true;
}

void TfrmPhotoView::SetMultiSelect(bool on)
{
    MultiSelect = on;
    scroll->MultiSelect = on;
}

void TfrmPhotoView::ArrowKey(QKeyEvent* event)
{
    // Only the separate arrow block (not the keypad) and only the first press;
    // a control that moves with the arrows itself keeps them.
    if (event->isAutoRepeat() || (event->modifiers() & Qt::KeypadModifier) || BasketVisible()
        || usesArrowKeys(QApplication::focusWidget()))
        return;
    switch (event->key()) {
    case Qt::Key_Left: MoveSelection(QStringLiteral("left")); break;
    case Qt::Key_Up: MoveSelection(QStringLiteral("up")); break;
    case Qt::Key_Right: MoveSelection(QStringLiteral("right")); break;
    case Qt::Key_Down: MoveSelection(QStringLiteral("down")); break;
    default: break;
    }
}

bool TfrmPhotoView::TreeKeyEvent(QKeyEvent* event)
{
    m_treeFollowsNode = false;
    if (event->type() == QEvent::KeyPress && event->key() == Qt::Key_Delete) {
        DeleteFolderTree();
        return true;
    }
    if (event->type() == QEvent::KeyRelease && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        const QString folder = TreeFolder();
        if (!folder.isEmpty() && !DropInProgress) {
            FillFileList(folder);
            CurrentFolder = folder;
        }
    }
    return false;
}

namespace {

// Keys a selected tile takes as the list's row does (F2 stays the window's
// save key everywhere).
bool tileKey(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
        return false;
    return event->key() == Qt::Key_Delete || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

bool TfrmPhotoView::TileKeyEvent(QKeyEvent* event)
{
    if (!tileKey(event))
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    if (event->key() == Qt::Key_Delete)
        DeleteSelectedTiles();
    else
        OpenSelectedTile();
    return true;
}

bool TfrmPhotoView::ListKeyEvent(QKeyEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        if (event->key() == Qt::Key_Delete) {
            DeleteFiles();
            return true;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            OpenListEntry();
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease && !event->isAutoRepeat()
               && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        ShowListFile();
    }
    return false;
}

bool TfrmPhotoView::ListMouseEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        ListDragging = static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QTreeWidgetItem* row = gridFiles->itemAt(mouse->position().toPoint());
        if (row && !RowIsFolder(row) && !ListDragging)
            ShowListFile();
        ListDragging = false;
    }
    return false;
}

bool TfrmPhotoView::TreeDropEvent(QEvent* event)
{
    auto* drop = static_cast<QDropEvent*>(event);
    const QMimeData* data = drop->mimeData();
    const QModelIndex index = shelltreeview1->indexAt(drop->position().toPoint());
    const QString target = index.isValid() ? m_folderModel->filePath(index) : QString();

    // A folder of the tree dragged onto another folder is moved there.
    const QString folder = treeDragFolder(data);
    if (!folder.isEmpty()) {
        if (event->type() == QEvent::DragEnter) {
            // Accepted whatever is under the pointer, so the moves follow.
            drop->setDropAction(Qt::MoveAction);
            drop->accept();
        } else if (event->type() == QEvent::DragMove) {
            drop->setDropAction(Qt::MoveAction);
            drop->setAccepted(!target.isEmpty() && CheckFolderMove(folder, target) != FolderMoveCheck::Refused);
        } else {
            drop->setDropAction(Qt::MoveAction);
            drop->accept();
            if (!target.isEmpty())
                MoveTreeFolder(folder, target);
        }
        return true;
    }

    // Rows of the file list and tiles of the grid are copied into the folder;
    // files from other programs are shown.
    const auto* source = qobject_cast<const QWidget*>(drop->source());
    const bool ours = data->hasFormat(QLatin1String(kViewerDragFormat)) || (source && source->window() == this);
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        if (ours || data->hasUrls()) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    if (ours) {
        // What was dragged, which need not be the selection: a tile can be
        // dragged without being clicked first.
        if (!target.isEmpty())
            ShellTreeView1DragDrop(target, draggedFiles(data));
    } else {
        const QString file = firstDroppedFile(data);
        if (!file.isEmpty())
            OpenImageFile(file, false);
    }
    drop->acceptProposedAction();
    return true;
}

bool TfrmPhotoView::PreviewMouseEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        ShowImagePage();
    else if (event->type() == QEvent::MouseButtonDblClick && Hooks.slideShow)
        Hooks.slideShow(TreeFolder(), CurrentImage);
    return false;
}

bool TfrmPhotoView::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_built)
        return false;
    const QEvent::Type type = event->type();
    // Key presses reach FormKeyDown first (the window previews keys).
    if (type == QEvent::KeyPress && TfrmPrincipal::eventFilter(watched, event))
        return true;
    if (type == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this)
        SetMultiSelect(false);
    if (watched == pgcImage && type == QEvent::Resize && !Closing && !scroll->isHidden())
        scroll->LayoutThumbnails();

    if (watched == gridFiles && (type == QEvent::KeyPress || type == QEvent::KeyRelease))
        return ListKeyEvent(static_cast<QKeyEvent*>(event));
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && watched->isWidgetType()
        && scroll->isAncestorOf(static_cast<QWidget*>(watched)))
        return TileKeyEvent(static_cast<QKeyEvent*>(event));
    if (watched == gridFiles->viewport() && (type == QEvent::MouseMove || type == QEvent::MouseButtonRelease))
        return ListMouseEvent(event);
    if (watched == shelltreeview1 && (type == QEvent::KeyPress || type == QEvent::KeyRelease))
        return TreeKeyEvent(static_cast<QKeyEvent*>(event));
    if (watched == shelltreeview1->viewport() && (type == QEvent::MouseButtonPress || type == QEvent::Wheel))
        m_treeFollowsNode = false;
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        if (watched == shelltreeview1->viewport())
            return TreeDropEvent(event);
        // A folder of the tree lands only on the tree (elsewhere in this
        // window its file URL would be taken for a picture to show).
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this
            && !treeDragFolder(static_cast<QDropEvent*>(event)->mimeData()).isEmpty()) {
            event->ignore();
            return true;
        }
    }
    if (watched == imgPreview && (type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick))
        return PreviewMouseEvent(event);
    if (watched == sbxEfeitos->horizontalScrollBar() && (type == QEvent::Show || type == QEvent::Hide))
        FitEffectsHeight();
    if (watched == lbPasta && type == QEvent::MouseButtonRelease) {
        AskAndGoToFolder();
        return true;
    }
    // Long hints in the status bar once an image has been opened.
    if (m_hintHandler && type == QEvent::Enter && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() == this && !widget->toolTip().isEmpty())
            stbPanel1->setText(widget->toolTip());
    }
    return false;
}

void TfrmPhotoView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfrmPhotoView::dropEvent(QDropEvent* event)
{
    const QString file = firstDroppedFile(event->mimeData());
    if (file.isEmpty())
        return;
    event->acceptProposedAction();
    OpenImageFile(file, false);
}
