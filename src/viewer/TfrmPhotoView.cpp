/*
 * Puts together the viewer's main window: menus and top bar above, a splitter with the folder tree
 * and preview on the left and the image tabs on the right, and a status bar below. The constructor
 * calls one builder for each part, in an order where each finds the parents it needs, and connects
 * the commands after the widgets exist. Widgets are given object names through Named, and Action
 * looks up menu actions by such a name. The destructor takes back the links that objects outliving
 * the window hold to it.
 */
#include "viewer/TfrmPhotoView.h"

#include "core/CLLang.h"
#include "core/ConfigStore.h"
#include "core/ImageControl.h"
#include "core/Tags.h"
#include "core/TfrmSplash.h"
#include "imaging/CLNegImage.h"
#include "imaging/PictureReadAhead.h"
#include "imaging/TImageFunctions.h"
#include "viewer/FileListWidget.h"
#include "viewer/FolderTreeModel.h"
#include "viewer/PanelGlyphs.h"
#include "viewer/ReducedDecode.h"
#include "viewer/ScannerAcquisition.h"
#include "thumbnails/ThumbnailGrid.h"
#include "viewer/ViewerThumbnailHost.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

const QString TfrmPhotoView::kMyPhotosStart = QStringLiteral("/\\mp start");
const QString TfrmPhotoView::kMyPhotosOk = QStringLiteral("/\\mp ok");

namespace {

// The icon comes from the parent's current style. Passing SP_CustomBase gives a button without an
// icon, and an empty hint leaves the tooltip unset.
QToolButton* barButton(QWidget* parent, const char* name, const QString& caption, QStyle::StandardPixmap icon,
                       const QString& hint = QString())
{
    auto* button = Named(new QToolButton(parent), name);
    button->setText(caption);
    if (icon != QStyle::SP_CustomBase)
        button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

// Callers fetch the layout back with static_cast<QHBoxLayout*>, so the layout made here has to
// stay a QHBoxLayout.
QWidget* barPanel(QWidget* parent, const char* name, int height)
{
    auto* panel = Named(new QWidget(parent), name);
    panel->setFixedHeight(height);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(2);
    return panel;
}

} // namespace

// The second argument is the file to open at the start. value(1) gives an empty string when there
// is none, so a start without arguments needs no check here.
TfrmPhotoView::TfrmPhotoView(TfrmSplash* splash, const QStringList& args, QWidget* parent)
    : TfrmPrincipal(parent, 100), m_splash(splash), m_startFile(args.value(1).trimmed()),
      m_fullPicture(std::make_unique<PictureReadAhead>(false)), m_neighbour(std::make_unique<NeighbourPreview>())
{
    setObjectName(QStringLiteral("frmPhotoView"));
    setWindowTitle(QStringLiteral("Pictrova"));
    // The window maximizes itself at its first activation.
    SetPlacementEnabled(false);
    setAcceptDrops(true);
    // Until the first activation maximizes it: a size that fits the screen.
    QSize size(1100, 740);
    // The margin leaves room for the window frame. With 1366 x 728 available, the limit is 1346 x
    // 688 and the window becomes 1100 x 688. Without a primary screen the plain 1100 x 740 is
    // kept.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(20, 40));
    resize(size);

    // Icons of the file list by extension (index 1..6), from the system's
    // theme; where it has none for a type, the window's own drawing.
    QFileIconProvider icons;
    // An empty icon fills position 0, so that the list index equals the type number: "a.jpg" is 1,
    // "a.gif" is 3 and "a.ico" is 6. The order of the samples is therefore part of the numbering,
    // and FileTypeGlyph is called with the same numbers.
    m_extensionIcons << QIcon();
    int index = 1;
    for (const char* sample : {"a.jpg", "a.bmp", "a.gif", "a.wmf", "a.png", "a.ico"}) {
        QIcon icon = icons.icon(QFileInfo(QString::fromLatin1(sample)));
        // An icon object can be non-null and still offer no picture, so its sizes are tested too.
        if (icon.isNull() || icon.availableSizes().isEmpty())
            icon = FileTypeGlyph(index);
        m_extensionIcons << icon;
        ++index;
    }

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Creates MainMenu, which the next line hands to the layout; as the layout's menu bar it sits
    // above the rows added below.
    BuildMenus();
    root->setMenuBar(MainMenu);
    BuildTopBar();
    root->addWidget(pnTop);

    // Must exist before BuildLeftPane and pgcImage, which both take it as their parent.
    splNavigate = Named(new QSplitter(Qt::Horizontal, this), "splNavigate");
    splNavigate->setHandleWidth(9);
    splNavigate->setChildrenCollapsible(false);
    root->addWidget(splNavigate, 1);
    BuildLeftPane();
    splNavigate->addWidget(pnLeft);

    pgcImage = Named(new QTabWidget(splNavigate), "pgcImage");
    splNavigate->addWidget(pgcImage);
    // Index 0 is the left pane and index 1 the tabs. When the window is resized the left pane
    // keeps its width and the tabs take the difference.
    splNavigate->setStretchFactor(0, 0);
    splNavigate->setStretchFactor(1, 1);
    BuildFilesPage();
    BuildImagePage();

    m_scanner = std::make_unique<ScannerAcquisition>();
    // The callback captures this window, so it may be called only while the window exists.
    m_scanner->showScannedFile = [this](const QString& file) { ShowScannedFile(file); };
    BuildStatusBar();
    root->addWidget(stbPrincipal);
    BuildPopups();
    // Comes after the builders, so that the widgets and actions to be connected have been made.
    ConnectCommands();

    // On creation: the default pointer, and the column captions of the list.
    LoadDefaultPointer();
    // Four captions for the four columns set in BuildFilesPage, which has to run first because it
    // creates gridFiles.
    gridFiles->setHeaderLabels({GetText(QStringLiteral("6000"), QStringLiteral("153"), QStringLiteral("Nome")),
                                GetText(QStringLiteral("6000"), QStringLiteral("154"), QStringLiteral("Tamanho")),
                                GetText(QStringLiteral("6000"), QStringLiteral("155"), QStringLiteral("Tipo")),
                                GetText(QStringLiteral("6000"), QStringLiteral("156"), QStringLiteral("Modificado"))});
    // Set once both panes are in the splitter, as the sizes are matched to its widgets by
    // position.
    splNavigate->setSizes({NavigateSize, 840});
    // Set as the last step, when widgets, connections and sizes are in place.
    m_built = true;
}

// Qt would drop the event filter by itself, but only in the QObject base destructor. Until then an
// event could still reach the filter while this class's members are being destroyed, so it is
// removed first.
TfrmPhotoView::~TfrmPhotoView()
{
    qApp->removeEventFilter(this);
    // The hooks live outside this window. Replacing them with an empty set keeps a later save from
    // calling into a destroyed viewer.
    TImageFunctions::Hooks() = ImageSaveHooks{};
    // The link is cut only if it points to this window; one that points to another viewer is left
    // alone.
    if (CLNegImage* neg = NegImage(); neg && neg->Viewer() == this)
        neg->SetViewer(nullptr);
}

void TfrmPhotoView::BuildTopBar()
{
    pnTop = barPanel(this, "pnTop", 30);
    auto* layout = static_cast<QHBoxLayout*>(pnTop->layout());
    btnAbrir = barButton(pnTop, "btnAbrir", QStringLiteral("Abrir"), QStyle::SP_DialogOpenButton);
    btnEscanear = barButton(pnTop, "btnEscanear", QStringLiteral("&Escanear"), QStyle::SP_DriveCDIcon);
    btnAbrirEditor = barButton(pnTop, "btnAbrirEditor", QStringLiteral("&Abrir o Editor"), QStyle::SP_FileDialogDetailedView);
    btnCesta = barButton(pnTop, "btnCesta", QStringLiteral("Cesta de imagens"), QStyle::SP_DirIcon);
    btnSlide = barButton(pnTop, "btnSlide", QStringLiteral("Slide"), QStyle::SP_MediaPlay);
    btnFechar = barButton(pnTop, "btnFechar", QStringLiteral("&Fechar"), QStyle::SP_DialogCloseButton);
    // btnFechar is left out of the loop because the stretch has to come before it: that pushes it
    // to the right end of the bar.
    for (QToolButton* b : {btnAbrir, btnEscanear, btnAbrirEditor, btnCesta, btnSlide})
        layout->addWidget(b);
    layout->addStretch(1);
    layout->addWidget(btnFechar);
}

void TfrmPhotoView::BuildLeftPane()
{
    pnLeft = Named(new QWidget(splNavigate), "pnLeft");
    auto* leftLayout = new QVBoxLayout(pnLeft);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    pgcPrincipal = Named(new QTabWidget(pnLeft), "pgcPrincipal");
    leftLayout->addWidget(pgcPrincipal);

    tbsPastas = Named(new QWidget(pgcPrincipal), "tbsPastas");
    tbsHistorico = Named(new QWidget(pgcPrincipal), "tbsHistorico");
    tbsMinhasFotos = Named(new QWidget(pgcPrincipal), "tbsMinhasFotos");
    pgcPrincipal->addTab(tbsPastas, QStringLiteral("&Pastas de Arquivos"));
    pgcPrincipal->addTab(tbsHistorico, QStringLiteral("Histórico"));
    pgcPrincipal->addTab(tbsMinhasFotos, QStringLiteral("Minhas Fotos"));
    // A layout made with a widget as parent installs itself there and is owned by it, so no
    // pointer is kept and layout() finds it again below.
    new QVBoxLayout(tbsHistorico);
    new QVBoxLayout(tbsMinhasFotos);
    tbsHistorico->layout()->setContentsMargins(0, 0, 0, 0);
    tbsMinhasFotos->layout()->setContentsMargins(0, 0, 0, 0);
    BuildHistoryPage();

    auto* pageLayout = new QVBoxLayout(tbsPastas);
    pageLayout->setContentsMargins(2, 2, 2, 2);
    pageLayout->setSpacing(2);

    // The folder tree: the file system's folders from the root down.
    m_folderModel = new FolderTreeModel(this);
    // The Files flag is left out, so the model holds folders alone. The combo's completer uses
    // this same model and thus suggests only folders.
    m_folderModel->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_folderModel->setRootPath(QStringLiteral("/"));
    ShellCombo = Named(new QComboBox(tbsPastas), "ShellCombo");
    ShellCombo->setEditable(true);
    // Text typed and confirmed in the combo is not added to its list.
    ShellCombo->setInsertPolicy(QComboBox::NoInsert);
    // The width follows the minimum of eight characters and not the longest entry, so a deep path
    // cannot force the left pane wider.
    ShellCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ShellCombo->setMinimumContentsLength(8);
    // QCompleter knows file system models and completes a typed path level by level, so no path
    // handling of its own is needed.
    auto* completer = new QCompleter(m_folderModel, ShellCombo);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    ShellCombo->setCompleter(completer);
    pageLayout->addWidget(ShellCombo);

    splPreview = Named(new QSplitter(Qt::Vertical, tbsPastas), "splPreview");
    splPreview->setChildrenCollapsible(false);
    pageLayout->addWidget(splPreview, 1);

    shelltreeview1 = Named(new QTreeView(splPreview), "shelltreeview1");
    shelltreeview1->setModel(m_folderModel);
    // Column 0 is the name; the model's other columns are hidden to leave a plain tree.
    for (int c = 1; c < m_folderModel->columnCount(); ++c)
        shelltreeview1->hideColumn(c);
    shelltreeview1->setHeaderHidden(true);
    // A slow second click on the selected node edits its label; F2 stays the
    // window's save key. The edit is renamed after the editor has closed.
    shelltreeview1->setEditTriggers(QAbstractItemView::SelectedClicked);
    connect(m_folderModel, &FolderTreeModel::renameRequested, this,
            [this](const QString& folder, const QString& name) { RenameTreeFolder(folder, name); }, Qt::QueuedConnection);
    // Nodes are dragged out as folders; drops are handled by the window.
    shelltreeview1->setDragEnabled(true);
    shelltreeview1->setAcceptDrops(true);
    shelltreeview1->viewport()->setAcceptDrops(true);
    shelltreeview1->setDropIndicatorShown(true);
    shelltreeview1->setContextMenuPolicy(Qt::CustomContextMenu);
    splPreview->addWidget(shelltreeview1);
    // Folders are read in the background, and the rows read above the node
    // the window points at push it down: it is brought back into view until
    // the user scrolls or clicks in the tree.
    connect(m_folderModel, &QFileSystemModel::directoryLoaded, this, &TfrmPhotoView::KeepTreeNodeInView);
    connect(m_folderModel, &QAbstractItemModel::rowsInserted, this, &TfrmPhotoView::KeepTreeNodeInView);
    connect(m_folderModel, &QAbstractItemModel::layoutChanged, this, &TfrmPhotoView::KeepTreeNodeInView);
    // Two signals are needed for a removal: before it the rows can still be examined, after it
    // their indexes are no longer valid.
    connect(m_folderModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, &TfrmPhotoView::TreeRowsAboutToGo);
    connect(m_folderModel, &QAbstractItemModel::rowsRemoved, this, &TfrmPhotoView::TreeRowsGone);
    // actionTriggered comes from the user's use of the scroll bar and not from setValue. Scrolling
    // done by the program to show the node therefore does not switch the following off.
    connect(shelltreeview1->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { m_treeFollowsNode = false; });

    pnPreview = Named(new QWidget(splPreview), "pnPreview");
    auto* previewLayout = new QVBoxLayout(pnPreview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->setSpacing(2);
    imgPreview = Named(new ImageControl(pnPreview), "imgPreview");
    // Fitted to the pane both ways (a small picture is enlarged too), smoothly.
    imgPreview->SetAutoSize(false);
    imgPreview->SetStretchSmall(true);
    imgPreview->setAutoFillBackground(true);
    imgPreview->setBackgroundRole(QPalette::Dark);
    imgPreview->setMinimumHeight(60);
    imgPreview->setCursor(Qt::PointingHandCursor);
    previewLayout->addWidget(imgPreview, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    btnPreviewPrior = barButton(pnPreview, "btnPreviewPrior", QString(), QStyle::SP_ArrowLeft, QStringLiteral("Imagem anterior"));
    btnPreviewNext = barButton(pnPreview, "btnPreviewNext", QString(), QStyle::SP_ArrowRight, QStringLiteral("Próxima imagem"));
    btnPreviewFullScreen = barButton(pnPreview, "btnPreviewFullScreen", QString(), QStyle::SP_TitleBarMaxButton,
                                     QStringLiteral("Tela cheia (F5)"));
    btnEfeitos = barButton(pnPreview, "btnEfeitos", QStringLiteral("Efeitos e ajustes"), QStyle::SP_FileDialogContentsView);
    // These three have an empty caption, so the tooltip is their only text. btnEfeitos is left out
    // and keeps its caption beside the icon.
    for (QToolButton* b : {btnPreviewPrior, btnPreviewNext, btnPreviewFullScreen})
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    buttons->addWidget(btnPreviewPrior);
    buttons->addWidget(btnPreviewNext);
    buttons->addWidget(btnPreviewFullScreen);
    buttons->addStretch(1);
    buttons->addWidget(btnEfeitos);
    previewLayout->addLayout(buttons);
    splPreview->addWidget(pnPreview);
    // Extra height goes to the tree, while the preview keeps the height the user gave it.
    splPreview->setStretchFactor(0, 1);
    splPreview->setStretchFactor(1, 0);
}

void TfrmPhotoView::BuildFilesPage()
{
    tbsArquivos = Named(new QWidget(pgcImage), "tbsArquivos");
    pgcImage->addTab(tbsArquivos, QStringLiteral("Arquivos"));
    auto* layout = new QVBoxLayout(tbsArquivos);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnFiles = Named(new QWidget(tbsArquivos), "pnFiles");
    // Has to run before the view-mode bar is filled, since that part takes its first widget from
    // "scroll".
    BuildThumbnailGrid();

    // The view-mode bar: the grid's button and label, then the rotation of
    // the current tile's file.
    pnViewMode = barPanel(tbsArquivos, "pnViewModeBar", 30);
    auto* modeLayout = static_cast<QHBoxLayout*>(pnViewMode->layout());
    btnTileRotateLeft = barButton(pnViewMode, "btnTileRotateLeft", QStringLiteral("Girar para a esquerda"), QStyle::SP_BrowserReload);
    btnTileRotateRight = barButton(pnViewMode, "btnTileRotateRight", QStringLiteral("Girar para a direita"), QStyle::SP_BrowserReload);
    // Adding the grid's bar to this layout makes it a child of pnViewMode. It therefore stays
    // visible while the grid is hidden, and the user can switch to the grid from the list.
    modeLayout->addWidget(scroll->ViewModeBar());
    scroll->ViewModeBar()->show();
    modeLayout->addStretch(1);
    modeLayout->addWidget(btnTileRotateLeft);
    modeLayout->addWidget(btnTileRotateRight);
    // The order of the addWidget calls on "layout" gives the page from top to bottom: view-mode
    // bar, folder bar, then the files, which alone have a stretch and take the remaining height.
    layout->addWidget(pnViewMode);

    pnFolderBar = barPanel(tbsArquivos, "pnFolderBar", 28);
    auto* barLayout = static_cast<QHBoxLayout*>(pnFolderBar->layout());
    btnPastaAnterior = barButton(pnFolderBar, "btnPastaAnterior", QString(), QStyle::SP_ArrowBack,
                                 QStringLiteral("Volta para a última pasta acessada"));
    btnPastaAnterior->setToolButtonStyle(Qt::ToolButtonIconOnly);
    btnAcima = barButton(pnFolderBar, "btnAcima", QStringLiteral("Acima"), QStyle::SP_FileDialogToParent,
                         QStringLiteral("Vai para a pasta um nível acima"));
    lbMiniaturas = Named(new QLabel(m_listHeading, pnFolderBar), "lbMiniaturas");
    QFont bold = lbMiniaturas->font();
    bold.setBold(true);
    lbMiniaturas->setFont(bold);
    lbPasta = Named(new QLabel(pnFolderBar), "lbPasta");
    lbPasta->setCursor(Qt::PointingHandCursor);
    // The path only looks like a link: it cannot be selected with the mouse or followed by the
    // label itself.
    lbPasta->setTextInteractionFlags(Qt::NoTextInteraction);
    lbPasta->setStyleSheet(QStringLiteral("color: #1f4e8c; text-decoration: underline;"));
    // A long path must not widen the window: the label is cut instead.
    lbPasta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    barLayout->addWidget(btnPastaAnterior);
    barLayout->addWidget(btnAcima);
    barLayout->addSpacing(8);
    barLayout->addWidget(lbMiniaturas);
    barLayout->addWidget(lbPasta, 1);
    layout->addWidget(pnFolderBar);

    auto* filesLayout = new QVBoxLayout(pnFiles);
    filesLayout->setContentsMargins(0, 0, 0, 0);
    gridFiles = Named(new FileListWidget(pnFiles), "gridFiles");
    gridFiles->setColumnCount(4);
    gridFiles->header()->setSectionsClickable(true);
    gridFiles->header()->setSortIndicatorShown(false);
    gridFiles->setColumnWidth(0, 280);
    gridFiles->setColumnWidth(1, 90);
    gridFiles->setColumnWidth(2, 70);
    gridFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    // The selection is read when the function is called, not when it is set here, so a drag
    // carries what is selected at that time.
    gridFiles->draggedPaths = [this] { return SelectedPaths(); };
    filesLayout->addWidget(gridFiles);
    // List and grid share one panel. With the grid hidden the layout gives the list the whole
    // area, so the window starts in list view.
    filesLayout->addWidget(scroll);
    scroll->hide();
    layout->addWidget(pnFiles, 1);
}

void TfrmPhotoView::BuildStatusBar()
{
    stbPrincipal = Named(new QStatusBar(this), "stbPrincipal");
    stbPrincipal->setSizeGripEnabled(false);
    stbPanel0 = Named(new QLabel(stbPrincipal), "stbPanel0");
    stbPanel0->setFixedWidth(100);
    stbPanel1 = Named(new QLabel(stbPrincipal), "stbPanel1");
    // The label's own width is ignored, so a long text is cut and does not set a minimum width for
    // the window.
    stbPanel1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    stbPrincipal->addWidget(stbPanel0);
    stbPrincipal->addWidget(stbPanel1, 1);
}

void TfrmPhotoView::LoadDefaultPointer()
{
    // "Cursor1.cur" beside the program (any picture format Qt reads); a
    // missing file leaves the system pointer.
    const QPixmap pointer(AppFolder() + QStringLiteral("Cursor1.cur"));
    // The hot spot 0, 0 puts the point of the click at the picture's top left corner. Without
    // these two arguments Qt would take the centre.
    if (!pointer.isNull())
        setCursor(QCursor(pointer, 0, 0));
}

// Searches the children at all depths for an exact, case-sensitive object name and returns null
// when there is none. An action is found only if this window is among its ancestors, so renaming
// or reparenting one breaks its lookups without a compile error.
QAction* TfrmPhotoView::Action(const QString& name) const
{
    return findChild<QAction*>(name);
}
