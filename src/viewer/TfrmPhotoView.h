#pragma once
// The main window of the viewer mode: folder tree, address box and preview on
// the left; the "Arquivos" page (file list or thumbnail tiles) and the image
// page on the right; menus, top bar and status bar. Every image the viewer
// shows passes through OpenImageFile; other windows reach the folder and the
// selection through GoToFolder and SelectedFiles.
//
// The window is split over several files by concern: TfrmPhotoView.cpp
// (construction), ViewerMenus.cpp, ViewerStartup.cpp (show, activation,
// closing, keys, drops), ViewerFolders.cpp, ViewerFileList.cpp,
// ViewerImagePage.cpp, ViewerRepairs.cpp.
#include "core/TfrmPrincipal.h"
#include "imaging/AdjustableImage.h"
#include "imaging/CLImageConfig.h"
#include "imaging/NegImageHosts.h"
#include "viewer/ViewerHooks.h"

#include <QPointer>
#include <QStringList>
#include <memory>

class FileListWidget;
class TfrHistorico;
class ThumbnailGrid;
class ViewerThumbnailHost;
class ImageDisplay;
class TfrEfeitos;
class ImageControl;
class QAction;
class QComboBox;
class FolderTreeModel;
class QLabel;
class QMenu;
class QMenuBar;
class QModelIndex;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QStatusBar;
class QTabWidget;
class QToolButton;
class QTreeView;
class QTreeWidgetItem;
class TfrmSplash;
class ScannerAcquisition;
class PictureReadAhead;
class NeighbourPreview;

class TfrmPhotoView : public TfrmPrincipal, public NegImageViewer {
    Q_OBJECT
public:
    // args: the program's command line (args[1], trimmed, is a file to open).
    explicit TfrmPhotoView(TfrmSplash* splash, const QStringList& args, QWidget* parent = nullptr);
    ~TfrmPhotoView() override;

    // Windows of other parts connect here.
    ViewerHooks Hooks;

    // ---- Controls (objectName = the member's name) ----
    QMenuBar* MainMenu = nullptr;
    QWidget* pnTop = nullptr;
    QToolButton* btnAbrir = nullptr;
    QToolButton* btnEscanear = nullptr;
    QToolButton* btnAbrirEditor = nullptr;
    QToolButton* btnCesta = nullptr;
    QToolButton* btnSlide = nullptr;
    QToolButton* btnFechar = nullptr;

    QSplitter* splNavigate = nullptr;
    QWidget* pnLeft = nullptr;
    QTabWidget* pgcPrincipal = nullptr;
    QWidget* tbsPastas = nullptr;
    QWidget* tbsHistorico = nullptr;
    QWidget* tbsMinhasFotos = nullptr;
    QComboBox* ShellCombo = nullptr;
    QTreeView* shelltreeview1 = nullptr;
    QSplitter* splPreview = nullptr;
    QWidget* pnPreview = nullptr;
    ImageControl* imgPreview = nullptr;
    QToolButton* btnPreviewPrior = nullptr;
    QToolButton* btnPreviewNext = nullptr;
    QToolButton* btnPreviewFullScreen = nullptr;
    QToolButton* btnEfeitos = nullptr;

    QTabWidget* pgcImage = nullptr;
    QWidget* tbsArquivos = nullptr;
    QWidget* tbsImagem = nullptr;
    QWidget* pnViewMode = nullptr;
    QToolButton* btnViewMode = nullptr;
    QLabel* lbViewMode = nullptr;
    QToolButton* btnTileRotateLeft = nullptr;
    QToolButton* btnTileRotateRight = nullptr;
    QWidget* pnFolderBar = nullptr;
    QToolButton* btnPastaAnterior = nullptr;
    QToolButton* btnAcima = nullptr;
    QLabel* lbMiniaturas = nullptr;
    QLabel* lbPasta = nullptr;
    QWidget* pnFiles = nullptr;
    FileListWidget* gridFiles = nullptr;
    ThumbnailGrid* scroll = nullptr;      // the tile area
    TfrHistorico* frHistorico = nullptr;  // the "Histórico" page (when the history service exists)

    QStatusBar* stbPrincipal = nullptr;
    QLabel* stbPanel0 = nullptr; // the image-changed mark, 100 px
    QLabel* stbPanel1 = nullptr; // background work, long hints, paths

    QMenu* popPastas = nullptr;
    QMenu* popArquivos = nullptr;
    QMenu* popImagem = nullptr;
    QMenu* popViewMode = nullptr;

    // ---- Window state ----
    QString CurrentFolder;  // always ends with "/" (empty once forgotten)
    QString PreviousFolder; // a folder or one of the My Photos markers
    bool DropInProgress = false;
    bool Closing = false;
    bool SettingsRead = false;
    bool Activated = false;
    bool ListDragging = false;
    bool MultiSelect = false;
    bool ShowEffects = true;
    bool ShowNavigation = true;
    bool ShowPreview = true;
    int EffectsSize = 79;
    int FileSize = 200;
    int MacroSize = 120;
    int NavigateSize = 260;
    int PreviewSize = 200;

    // The markers of PreviousFolder around the My Photos page.
    static const QString kMyPhotosStart; // "/\mp start"
    static const QString kMyPhotosOk;    // "/\mp ok"

    // ---- Folders and file list ----
    void GoToFolder(QString path);
    void FolderChanged();
    void AutoThumbnails();
    void FillFileList(QString folder);
    QString SelectedFiles() const;
    void ShowListFile();
    void OpenListEntry();
    void SortByColumn(int index);
    // The folder selected in the tree, with a trailing "/"; empty without one.
    QString TreeFolder() const;
    // Points the tree at a folder and makes its node visible.
    void PointTreeAt(QString path);
    void GoUp();
    void GoToPreviousFolder();
    void AskAndGoToFolder();

    void DeleteFolderTree();
    void RenameFolder();
    void CreateFolder();
    void DuplicateFolder();
    void DeleteFiles();
    void RenameFile();
    // Delete and Enter on the selected tile, as on the list's row; renaming
    // the selected tile's file.
    void DeleteSelectedTiles() { DeleteFiles(); }
    void OpenSelectedTile();
    int FirstSelectedTile() const; // -1 when none
    void RenameSelectedTile();
    // Full paths of the selected rows (list) or tiles (thumbnails).
    QStringList SelectedPaths() const;
    // Rows of the list or tiles dropped on a tree folder: after a question,
    // the dragged files (full paths) are copied there without overwriting;
    // folders among them are left alone. Success is reported only when every
    // file was copied.
    void ShellTreeView1DragDrop(const QString& targetFolder, const QStringList& dragged);
    // Renames a folder within its parent (the pop-up command and the tree's
    // in-place editor): a name that would leave the folder, an existing entry
    // or a failed rename shows an error and renames nothing. The tree and,
    // when it was inside the folder, the current folder follow. False when
    // nothing was renamed.
    bool RenameTreeFolder(const QString& folder, const QString& name);
    // A tree folder dropped on another tree folder: after a question, moves
    // it there (renamed on the same file system, else copied and only then
    // removed). Refused without a question onto itself, its parent or a
    // sub-folder; an entry of the same name in the target shows an error.
    void MoveTreeFolder(const QString& source, const QString& targetFolder);

    // ---- Layout ----
    void SetShowEffects(bool show);
    void SetShowNavigation(bool show);
    void SetShowPreview(bool show);
    void SetEffectsSize(int size);
    void SetFileSize(int size);
    void SetMacroSize(int size);
    void SetNavigateSize(int size);
    void SetPreviewSize(int size);
    // The left pane's width (the splitter's first part).
    void SetLeftPaneWidth(int width);

    // ---- Image page ----
    QString CurrentImage;
    bool ImageChanged = false;
    bool AdjustLayout = false;
    bool SkipTileDblClick = false;
    bool RedEyeMode = false;
    bool SpotMode = false;

    void OpenImageFile(QString path, bool locate);
    // The save-as dialog for the shown image; true when a file was written.
    bool SaveAs();
    void ShowNext();
    // The first (or last) picture of the folder, as the list or tiles order it.
    void ShowEndImage(bool last);
    void ShowPrior();
    // True when at least one picture was handed to the editor.
    bool SendToEditor();
    void AdjustLayoutOn();
    void StandardLayout();
    void SetRedEyeMode(bool on);
    void SetSpotMode(bool on);
    void PasteFromClipboard();
    // Rotates the file of the current tile (angle 90 = left, 270 = right).
    void RotateTileFile(int angle);
    // Scanner: choose a device, scan, show "scan_image.bmp".
    void AcquireFromScanner();

    // The image page: the adjustments panel above the image display.
    TfrEfeitos* frameEfeitos = nullptr;
    QScrollArea* sbxEfeitos = nullptr; // holds frameEfeitos
    QSplitter* splEfeitos = nullptr;
    ImageDisplay* imageDisplay = nullptr;

    // Zoom and crop of the shown image (the display keeps the state).
    bool AutoZoom() const;
    bool CropMode() const;
    int ZoomPercent() const;
    void SetAutoZoom(bool on);
    void ZoomFit();
    void ZoomActual();
    void ZoomIn();
    void ZoomOut();
    void KeepImageInPanel();
    void SetCropMode(bool on);

    // Thumbnails (ViewerThumbnails.cpp): view mode 0 list, 1 tiles, 2 focal tiles.
    void SetViewMode(int mode);
    void RebuildThumbnails();
    void MoveSelection(const QString& direction);
    // Ctrl held: a click adds a tile to the selection.
    void SetMultiSelect(bool on);
    int ViewMode() const;
    // The file list is shown on the "Arquivos" page (else the tiles are).
    bool FileListShown() const;
    void ShowFileList(bool visible);
    // Shows the image page or the "Arquivos" page.
    void ShowImagePage();
    void ShowFilesPage();

    // NegImageViewer
    AdjustableImage& ViewerImage() override { return m_image; }
    // The shown file; after a paste (no file) the name the adjustment state holds.
    QString ImageFileName() const override;
    void SetImageChanged(bool changed) override;
    CLImageConfig& ImageConfig() override;
    void SetZoomPercent(int percent) override;
    void SetCaption(const QString& caption) override;
    QSize DisplaySize() const override;
    void ImageResized() override;

    // The actions of the menus, by objectName (nullptr when unknown).
    QAction* Action(const QString& name) const;

protected:
    bool FormKeyDown(QKeyEvent* event) override;
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Construction (TfrmPhotoView.cpp, ViewerMenus.cpp, ViewerImagePage.cpp).
    void BuildTopBar();
    void BuildLeftPane();
    void BuildFilesPage();
    void BuildImagePage();
    void BuildStatusBar();
    void BuildMenus();
    void BuildPopups();
    void LoadDefaultPointer();
    QAction* AddAction(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {});
    void ConnectCommands();

    // Start-up and closing (ViewerStartup.cpp).
    void RunStartupOnce();
    void ReadCachedSettings();
    void ApplyLayoutSettings();
    void OpenStartFolder();
    void FirstActivation();
    void EveryActivation();
    void FormClose();
    void CloseCommand();
    void ShowAboutWindow();
    bool TreeKeyEvent(QKeyEvent* event);
    bool ListKeyEvent(QKeyEvent* event);
    bool TileKeyEvent(QKeyEvent* event);
    bool ImagePageKey(QKeyEvent* event);
    // The question before unsaved adjustments are left (6000/104): Yes saves,
    // No drops them; true when the image may be left.
    bool AskToLeaveChangedImage();
    // Asks for a new name of the file at path and renames it inside its
    // folder; the new path, or nothing when cancelled or refused (with a message).
    std::optional<QString> AskAndRenameFile(const QString& path);
    bool ListMouseEvent(QEvent* event);
    bool TreeDropEvent(QEvent* event);
    bool PreviewMouseEvent(QEvent* event);
    void ArrowKey(QKeyEvent* event);

    // File list (ViewerFileList.cpp).
    QTreeWidgetItem* CurrentRow() const;
    QString RowPath(const QTreeWidgetItem* row) const;
    bool RowIsFolder(const QTreeWidgetItem* row) const;
    // The row of a full path (-1 when the list does not hold it).
    int ListRowOf(const QString& path) const;
    void SortList();
    void SelectRowByName(const QString& name);
    void ScrollRowTo(QTreeWidgetItem* row);

    // Folders (ViewerFolders.cpp).
    void TreeSelectionChanged();
    // The folder model drops rows: when the tree's node is among them it is
    // pointed at again once they are gone.
    void TreeRowsAboutToGo(const QModelIndex& parent, int first, int last);
    void TreeRowsGone();
    void ShellComboGo();
    bool BasketVisible() const;
    void RefreshTreeNode(const QString& folder);
    // Brings the tree's current node back into view after rows were read.
    void KeepTreeNodeInView();
    // After a folder was renamed or moved from `from` to `to`: the tree, the
    // current and the previous folder follow when they were inside it.
    void FollowMovedFolder(const QString& from, const QString& to);

    // Image page (ViewerImagePage.cpp).
    void LoadOtherPicture(const QString& path);
    void ShowUnreadablePage();
    void ShowPictureInPreview();
    void ShowLoadingCover(bool on);
    void RefreshImage();
    void InitAdjustmentsPanel();
    void BindImageToAdjustments();
    void FreeCropSelector();
    void StepToRow(int step);
    // The list row of the shown image (else the current row, else 0), and the
    // first image row a step (1 or -1) from row from; -1 at the ends.
    int ShownListRow() const;
    int ListImageRowAfter(int from, int step) const;
    // Selects row alone (leaving's selection cleared) and opens its picture.
    void OpenPictureRow(QTreeWidgetItem* leaving, QTreeWidgetItem* row);
    // Turns the picture of an image file on disk a quarter (90 left, 270
    // right), writing it back at quality 100; false (with the save's message
    // when the write failed) when it was not turned.
    bool RotateFile(const QString& path, int angle);
    void SetImageToolsVisible(bool visible);
    void ShowAdjustmentsPage(int index);
    void ConnectImagePage();
    void FitEffectsHeight();
    void ShowScannedFile(const QString& file);
    void RepairPress(QPoint pos, Qt::MouseButton button);
    void RepairMove(QPoint pos, Qt::MouseButtons buttons);
    void ApplyRepairPointer();
    class CLNegImage* NegImage() const;

    // Photos shown fitted from a reduced copy first (ViewerFittedOpen.cpp).
    // Opens path that way when it is a JPEG worth it and the view is fitted;
    // false when the caller must load the picture itself.
    bool OpenFittedFirst(const QString& path);
    // The pending picture's pixels: from the decode on the worker (waited
    // for), else decoded here.
    Picture TakeFullPicture(const QString& path);
    // The worker's decode of path ended: the picture is taken while it is
    // still the one shown.
    void FullPictureDecoded(const QString& path);
    // Once the user has looked at the photo for kLookMs: its full picture
    // decodes on a worker and the next photo's copy is prepared.
    void StartPictureWork();
    static constexpr int kLookMs = 120;
    // Prepares the copy of the photo the next step in the walking direction
    // opens, for the panel's size.
    void PrepareNeighbour();
    // The image file a step (1 next, -1 previous) from the shown one would
    // open; empty at the ends.
    QString NeighbourImage(int step) const;

    // Thumbnails, history and cache (ViewerThumbnails.cpp).
    void InstallIdleHandler();
    void ConfigureHistory();
    void SaveHistory();
    void SaveAndTrimCache();
    void StartViewModeTimer();
    bool TileSelectionAvailable() const;
    void ReloadCurrentTile();
    void ScrollToCurrentTile();
    void ImageViewed(const QString& folder);
    void BuildThumbnailGrid();
    void BuildHistoryPage();
    QStringList SelectedTilePaths() const;

    QPointer<TfrmSplash> m_splash; // the start-up picture, shown again as the About box
    bool m_firstShowDone = false; // the window's first show has finished (the splash is gone)
    QString m_startupMessage;     // an error met during the first show, shown after it
    QString m_startFile;   // args[1] trimmed
    FolderTreeModel* m_folderModel = nullptr;
    QList<QIcon> m_extensionIcons;
    AdjustableImage m_image;
    std::unique_ptr<PictureReadAhead> m_fullPicture; // the shown photo's full decode
    std::unique_ptr<NeighbourPreview> m_neighbour;   // the next photo's reduced copy
    int m_walkStep = 1; // the direction the user steps through the folder
    class QTimer* m_pictureWork = nullptr; // StartPictureWork after an open
    std::unique_ptr<CLImageConfig> m_config;
    bool m_hintHandler = false;
    int m_fileListFills = 0;  // FillFileList calls so far
    QString m_listedFolder;   // the folder the file list was last filled from
    bool m_treeFollowsNode = false;   // the tree keeps its current node in view
    bool m_treeScrollPending = false;
    QString m_treeNodeLost; // the tree's folder while the model drops its node
    bool m_built = false; // every control exists (events before that are ignored)
    int m_rememberedLeftWidth = -1;
    std::unique_ptr<ScannerAcquisition> m_scanner;
    int m_effectsHeight = 79; // the adjustments panel's height for its tab
    const QString m_listHeading = QStringLiteral("Pasta atual:"); // lbMiniaturas above the file list
    std::unique_ptr<ViewerThumbnailHost> m_thumbnailHost;
    int m_startViewMode = -1;  // the stored view mode, re-applied once the window has its size
    class QTimer* tmViewMode = nullptr;
    friend class ViewerThumbnailHost;

public:
    // The scanner access (tests choose the device through it).
    ScannerAcquisition& Scanner() { return *m_scanner; }
    // The photo prepared ahead and the full decodes (tests).
    const NeighbourPreview& PreparedNeighbour() const { return *m_neighbour; }
    PictureReadAhead& FullPictureDecodes() { return *m_fullPicture; }
    bool PictureWorkWaiting() const;

};
