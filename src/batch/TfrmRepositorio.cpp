/*
 * Builds the basket window and keeps its list of paths. The top-level rows of lvFiles are the only
 * store: the text of column 0 is the path and also the key by which duplicates are found. Paths
 * enter through AddFiles, from a drop or from a caller; folders go on to ExpandFolder, and both
 * ways end in AddEntry. While the window is open the host's adjustments are hidden: FormShow
 * switches them off and closeEvent switches them on again.
 */
#include "batch/TfrmRepositorio.h"

#include "batch/BasketHost.h"
#include "batch/BatchTexts.h"
#include "batch/CLMacro.h"
#include "core/CLFileFind.h"
#include "core/Messages.h"
#include "core/Tags.h"
#include "core/TdtmPrincipal.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The extensions a folder's files are added by: a plain text test, as the
// file list does it.
bool QualifiesByExtension(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The extension keeps its dot and is searched for anywhere in the list, so "photo.TIF" gives
    // ".tif", which is found inside ".tiff". A name without a dot fails before the search.
    return dot >= 0 && QLatin1String(".jpg.jpeg.gif.bmp.png.wmf.ico.heic.heif.avif.webp.tiff").contains(name.mid(dot).toLower());
}

QToolButton* ToolButton(QWidget* parent, const char* name, int tag, const QString& glyph, const QString& hint)
{
    auto* button = Named(new QToolButton(parent), name, tag);
    button->setText(glyph);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setMinimumSize(28, 26);
    return button;
}

QStringList DroppedFiles(const QMimeData* data)
{
    QStringList files;
    // Links that are not local files, such as web addresses, are left out; a drop of nothing else
    // gives an empty list and adds no row.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

} // namespace

TfrmRepositorio::TfrmRepositorio(CLMacro& macro, BasketHost* host, QWidget* parent)
    : TfrmPrincipal(parent, 1700), m_macro(macro), m_host(host)
{
    setObjectName(QStringLiteral("frmRepositorio"));
    setWindowTitle(QStringLiteral("Seleção de imagens"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // The order matters: BuildMenu attaches the menu bar to the layout made by BuildControls, and
    // ConnectCommands needs the buttons and actions of both.
    BuildControls();
    BuildMenu();
    ConnectCommands();
    resize(520, 420);
}

void TfrmRepositorio::BuildMenu()
{
    MainMenu = Named(new QMenuBar(this), "MainMenu");
    QMenu* options = Named(MainMenu->addMenu(QStringLiteral("Opções")), "Opcoes1", 20);
    // Takes the member pointer by reference, so that one call both creates the action and fills
    // the field ConnectCommands uses later.
    auto action = [&](QAction*& member, const char* name, int tag, const QString& caption) {
        member = Named(options->addAction(caption), name, tag);
    };
    action(Rodarscript1, "Rodarscript1", 21, QStringLiteral("Rodar script"));
    action(Ajustese1, "Ajustese1", 22, QStringLiteral("Renomear arquivos"));
    options->addSeparator();
    action(Copiarparaapasta1, "Copiarparaapasta1", 23, QStringLiteral("Copiar para a pasta..."));
    options->addSeparator();
    action(Sair1, "Sair1", 24, QStringLiteral("Sair"));
    Rodarscript1->setCheckable(true);
    Ajustese1->setCheckable(true);
    // The cast holds only while BuildControls installs a QVBoxLayout as the window's layout.
    static_cast<QVBoxLayout*>(layout())->setMenuBar(MainMenu);
}

void TfrmRepositorio::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);

    auto* bar = new QHBoxLayout;
    btnRotateLeft = ToolButton(this, "btnRotateLeft", 2, QStringLiteral("⟲"), QStringLiteral("Girar para a esquerda"));
    btnRotateRight = ToolButton(this, "btnRotateRight", 3, QStringLiteral("⟳"), QStringLiteral("Girar para a direita"));
    btnExcluir = ToolButton(this, "btnExcluir", 4, QStringLiteral("✕"), QStringLiteral("Excluir selecionados"));
    btnSelectAll = ToolButton(this, "btnSelectAll", 5, QStringLiteral("☰"), QStringLiteral("Selecionar todos os arquivos"));
    SpeedButton2 = ToolButton(this, "SpeedButton2", 6, QStringLiteral("▲"), QStringLiteral("Mover arquivo selecionado para cima"));
    SpeedButton3 = ToolButton(this, "SpeedButton3", 7, QStringLiteral("▼"), QStringLiteral("Mover arquivo selecionado para baixo"));
    SpeedButton1 = ToolButton(this, "SpeedButton1", 8, QStringLiteral("✉"), QStringLiteral("Enviar por e-mail as imagens selecionadas"));
    btnOtimizar = Named(new QPushButton(QStringLiteral("Otimizar arquivos"), this), "btnOtimizar", 9);
    btnOtimizar->setToolTip(QStringLiteral("Diminui o espaço em disco ocupado pelos arquivos"));
    for (QWidget* w : {static_cast<QWidget*>(btnRotateLeft), static_cast<QWidget*>(btnRotateRight),
                       static_cast<QWidget*>(btnExcluir), static_cast<QWidget*>(btnSelectAll),
                       static_cast<QWidget*>(SpeedButton2), static_cast<QWidget*>(SpeedButton3),
                       static_cast<QWidget*>(SpeedButton1)})
        bar->addWidget(w);
    bar->addStretch(1);
    bar->addWidget(btnOtimizar);
    layout->addLayout(bar);

    // Placed by hand: the macro list follows the window's width.
    pnScript = Named(new QWidget(this), "pnScript");
    // The panel has no layout to give it a height, so it is fixed: 32 px hold the 26 px button
    // that resizeEvent puts at y = 3.
    pnScript->setFixedHeight(32);
    Label1 = Named(new QLabel(QStringLiteral("Scripts:"), pnScript), "Label1", 10);
    Label1->move(0, 8);
    cmbMacro = Named(new QComboBox(pnScript), "cmbMacro");
    // These entries last only until FormShow clears the list and fills it from m_macro.
    cmbMacro->addItems({QStringLiteral("macro 1"), QStringLiteral("macro 2")});
    btnMacroPlay = Named(new QPushButton(QStringLiteral("&Executar"), pnScript), "btnMacroPlay", 11);
    btnMacroPlay->setToolTip(QStringLiteral("Rodar ajuste pré-definido"));
    pnScript->hide();
    layout->addWidget(pnScript);

    pnRename = Named(new QWidget(this), "pnRename");
    auto* rename = new QGridLayout(pnRename);
    rename->setContentsMargins(0, 0, 0, 0);
    Label2 = Named(new QLabel(QStringLiteral("Renomear para o formato:"), pnRename), "Label2", 12);
    edtFormato = Named(new QLineEdit(pnRename), "edtFormato");
    btnRenomear = Named(new QPushButton(QStringLiteral("&Renomear"), pnRename), "btnRenomear", 13);
    Label3 = Named(new QLabel(QStringLiteral("Exemplo do resultado:"), pnRename), "Label3", 14);
    lbResult = Named(new QLabel(pnRename), "lbResult");
    QFont bold = lbResult->font();
    bold.setBold(true);
    lbResult->setFont(bold);
    lbResult->setStyleSheet(QStringLiteral("color: navy"));
    ComboBox1 = Named(new QComboBox(pnRename), "ComboBox1", 15);
    // Help text only: ConnectCommands ties no handler to a choice made here.
    ComboBox1->addItems({QStringLiteral("Ajuda para renomear os arquivos"),
                         QStringLiteral("%n será substituído por um número sequencial"),
                         QStringLiteral("%s será substituído pelo tamanho do arquivo em KB"),
                         QStringLiteral("%dd será substituído pelo dia da data em que o arquivo foi modificado"),
                         QStringLiteral("%mm será substituído pelo mês da data em que o arquivo foi modificado"),
                         QStringLiteral("%yyyy será substituído pelo ano da data em que o arquivo foi modificado")});
    ComboBox1->setCurrentIndex(0);
    rename->addWidget(Label2, 0, 0);
    rename->addWidget(edtFormato, 0, 1);
    rename->addWidget(btnRenomear, 0, 2);
    rename->addWidget(Label3, 1, 0);
    rename->addWidget(lbResult, 1, 1, 1, 2);
    rename->addWidget(ComboBox1, 2, 0, 1, 3);
    pnRename->hide();
    layout->addWidget(pnRename);

    lvFiles = Named(new QTreeWidget(this), "lvFiles");
    lvFiles->setColumnCount(1);
    lvFiles->setHeaderLabels({QStringLiteral("Arquivos")});
    lvFiles->setRootIsDecorated(false);
    lvFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows can't be dragged, so the order changes only through the move buttons.
    lvFiles->setDragDropMode(QAbstractItemView::DropOnly);
    lvFiles->viewport()->setAcceptDrops(true);
    // Drag and drop events reach the viewport, not the tree itself, so the filter has to sit
    // there.
    lvFiles->viewport()->installEventFilter(this);
    layout->addWidget(lvFiles, 1);

    auto* bottom = new QHBoxLayout;
    btnCancelar = Named(new QPushButton(QStringLiteral("&Fechar"), this), "btnCancelar", 16);
    bottom->addStretch(1);
    bottom->addWidget(btnCancelar);
    layout->addLayout(bottom);
}

void TfrmRepositorio::ConnectCommands()
{
    // The inner lambda drops the signal's checked flag, so handlers without parameters can be
    // passed as member pointers.
    auto click = [this](QAbstractButton* button, void (TfrmRepositorio::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    click(btnRotateLeft, &TfrmRepositorio::btnRotateLeftClick);
    click(btnRotateRight, &TfrmRepositorio::btnRotateRightClick);
    click(btnExcluir, &TfrmRepositorio::btnExcluirClick);
    click(btnSelectAll, &TfrmRepositorio::btnSelectAllClick);
    click(SpeedButton1, &TfrmRepositorio::SpeedButton1Click);
    click(SpeedButton2, &TfrmRepositorio::SpeedButton2Click);
    click(SpeedButton3, &TfrmRepositorio::SpeedButton3Click);
    click(btnOtimizar, &TfrmRepositorio::btnOtimizarClick);
    click(btnMacroPlay, &TfrmRepositorio::btnMacroPlayClick);
    click(btnRenomear, &TfrmRepositorio::btnRenomearClick);
    click(btnCancelar, &TfrmRepositorio::btnCancelarClick);
    connect(Rodarscript1, &QAction::triggered, this, [this] { Rodarscript1Click(); });
    connect(Ajustese1, &QAction::triggered, this, [this] { Ajustese1Click(); });
    connect(Copiarparaapasta1, &QAction::triggered, this, [this] { Copiarparaapasta1Click(); });
    connect(Sair1, &QAction::triggered, this, [this] { close(); });
    connect(edtFormato, &QLineEdit::textChanged, this, [this] { edtFormatoChange(); });
    connect(lvFiles, &QTreeWidget::itemClicked, this, [this] { lvFilesClick(); });
}

QStringList TfrmRepositorio::Files() const
{
    // The result is a copy, so a caller can loop over it while rows are removed or moved.
    QStringList files;
    for (int i = 0; i < lvFiles->topLevelItemCount(); ++i)
        files << lvFiles->topLevelItem(i)->text(0);
    return files;
}

bool TfrmRepositorio::ContainsFile(const QString& path) const
{
    // The comparison is exact and case-sensitive: "/a/X.jpg" and "/a/x.jpg" are two entries. It
    // scans the whole list for a new path, so adding 1,000 new files one by one takes about
    // 500,000 comparisons.
    for (int i = 0; i < lvFiles->topLevelItemCount(); ++i)
        if (lvFiles->topLevelItem(i)->text(0) == path)
            return true;
    return false;
}

void TfrmRepositorio::AddEntry(const QString& path)
{
    // No test for duplicates here; AddFiles and ExpandFolder call ContainsFile first.
    const QFileIconProvider icons;
    // Giving the tree as parent appends the row at the end and makes the tree its owner.
    auto* item = new QTreeWidgetItem(lvFiles, {path});
    item->setIcon(0, icons.icon(QFileInfo(path)));
}

void TfrmRepositorio::Clear()
{
    lvFiles->clear();
}

void TfrmRepositorio::ExpandFolder(const QString& folder)
{
    CLFileFind finder;
    finder.Find(folder);
    // The finder returns one string with the paths separated by CR LF. Skipping empty parts makes
    // an empty result add nothing and ignores a separator at the end.
    for (const QString& file : finder.FileList.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        if (QualifiesByExtension(file) && !ContainsFile(file))
            AddEntry(file);
}

void TfrmRepositorio::AddFiles(const QStringList& paths)
{
    try {
        for (const QString& path : paths) {
            try {
                // "/pics" and "/pics/" both reach ExpandFolder as "/pics/". A path that doesn't
                // exist is not a folder either, so it is added like a plain file. If a folder
                // fails halfway, the rows already added from it stay.
                if (QFileInfo(path).isDir())
                    ExpandFolder(path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'));
                else if (!ContainsFile(path))
                    AddEntry(path);
            } catch (...) {
                // A row that fails is skipped.
            }
        }
    } catch (const std::exception& e) {
        ShowError(QString::fromLocal8Bit(e.what()));
    }
}

int TfrmRepositorio::SelectedIndex() const
{
    // With several rows selected the topmost one counts; -1 means no selection.
    for (int i = 0; i < lvFiles->topLevelItemCount(); ++i)
        if (lvFiles->topLevelItem(i)->isSelected())
            return i;
    return -1;
}

void TfrmRepositorio::btnExcluirClick()
{
    // Deleting an item takes its row out of the tree. The loop runs over the list selectedItems
    // returned, which the deletions don't change. Files on disk are not touched.
    for (QTreeWidgetItem* item : lvFiles->selectedItems())
        delete item;
}

void TfrmRepositorio::btnSelectAllClick()
{
    // With the focus on the list, the Delete key works on the new selection at once, since
    // FormKeyDown asks for that focus.
    lvFiles->setFocus();
    lvFiles->selectAll();
}

void TfrmRepositorio::MoveEntry(int step)
{
    const int i = SelectedIndex();
    const int j = i + step;
    // The test of i is needed on its own: without a selection i is -1, and a step of 1 would give
    // the valid-looking j = 0. The first row moved up gives j = -1 and stays put.
    if (i < 0 || j < 0 || j >= lvFiles->topLevelItemCount())
        return;
    // The whole entry moves, so each path keeps its own icon.
    QTreeWidgetItem* item = lvFiles->takeTopLevelItem(i);
    // After the take the tree no longer owns the item, so it must be put back. j counts in the
    // shortened list: for rows A, B, C with i = 0 and j = 1, the take leaves B, C and the insert
    // gives B, A, C.
    lvFiles->insertTopLevelItem(j, item);
    // Leaves only the moved row selected, so that SelectedIndex finds it again and repeated clicks
    // keep moving the same file.
    lvFiles->clearSelection();
    lvFiles->setCurrentItem(item);
    item->setSelected(true);
    lvFiles->setFocus();
}

void TfrmRepositorio::FormShow()
{
    // Runs each step by itself: one that throws is dropped and the window still opens with the
    // others done.
    auto attempt = [](auto step) {
        try {
            step();
        } catch (...) {
        }
    };
    attempt([this] { lvFiles->setHeaderLabels({BatchText(208)}); });
    attempt([this] {
        // Filled anew at each show, so macros added meanwhile appear and the choice goes back to
        // the first one. Index -1 stands for an empty list.
        cmbMacro->clear();
        cmbMacro->addItems(m_macro.ListMacros().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
        cmbMacro->setCurrentIndex(cmbMacro->count() > 0 ? 0 : -1);
    });
    attempt([this] {
        if (m_host)
            m_host->SetAdjustmentsShown(false);
    });
    cmbMacro->setFocus();
    raise();
    if (TdtmPrincipal* dm = dtmPrincipal())
        dm->ShowUsageTip(2);
}

void TfrmRepositorio::closeEvent(QCloseEvent* event)
{
    // Undoes what FormShow did to the viewer. The menu's exit command comes through here as well,
    // since it calls close().
    if (m_host)
        m_host->SetAdjustmentsShown(true);
    TfrmPrincipal::closeEvent(event);
}

void TfrmRepositorio::resizeEvent(QResizeEvent* event)
{
    TfrmPrincipal::resizeEvent(event);
    // At 42 px unless the label's font needs more room.
    const int left = std::max(42, Label1->sizeHint().width() + 4);
    // 150 is the default left edge 42, the gap 6, the button 90 and the layout's side margins 12.
    // At a width of 520 the list gets 370 and the button ends at 42 + 370 + 6 + 90 = 508, the
    // panel's right edge. Below a width of 210 the list stays at 60.
    const int comboWidth = std::max(60, width() - 150);
    cmbMacro->setGeometry(left, 4, comboWidth, 24);
    btnMacroPlay->setGeometry(left + comboWidth + 6, 3, 90, 26);
}

bool TfrmRepositorio::FormKeyDown(QKeyEvent* event)
{
    // Limited to the list's focus so that Delete still edits text in the rename field.
    if (event->key() == Qt::Key_Delete && lvFiles->hasFocus()) {
        btnExcluirClick();
        event->accept();
        return true;
    }
    return TfrmPrincipal::FormKeyDown(event);
}

bool TfrmRepositorio::eventFilter(QObject* watched, QEvent* event)
{
    // lvFiles is null until BuildControls has made it, and must not be asked for its viewport
    // before that.
    if (lvFiles && watched == lvFiles->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // The enter and move events both derive from QDropEvent, so one cast serves both.
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->mimeData()->hasUrls()) {
                drag->acceptProposedAction();
                // Returning true keeps the event from the tree's own handler, which would judge
                // the data by its own item format and could refuse files from other programs.
                return true;
            }
            break;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            AddFiles(DroppedFiles(drop->mimeData()));
            drop->acceptProposedAction();
            return true;
        }
        default:
            break;
        }
    }
    return TfrmPrincipal::eventFilter(watched, event);
}
