// The viewer's menus, pop-up menus and the wiring of every command.
#include "core/Help.h"
#include "core/Messages.h"
#include "core/CLLang.h"
#include "core/TdtmPrincipal.h"
#include "core/TfrmSplash.h"
#include "platform/Dialogs.h"
#include "viewer/FileListWidget.h"
#include "viewer/TfrmPhotoView.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

// Builds the viewer's menu bar and its three pop-up menus, then joins their actions, the buttons
// and the other widgets to the viewer's methods. An action is known by the object name AddAction
// gives it, and Action() is asked for that same name later, so the name is the only tie between a
// menu entry and its handler. BuildMenus has to run first, BuildPopups next because it reuses some
// of those actions, and ConnectCommands last. Basket, e-mail, slide show, editor and settings are
// reached through the functions in Hooks, which are tested when a command runs, so an unset one is
// skipped.
QAction* TfrmPhotoView::AddAction(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut)
{
    auto* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// Meant to run once per window: a second run would add a second bar whose actions carry the same
// names and shortcuts. Qt's parent links own everything made here, from the window down to the
// actions, so nothing is deleted by hand.
void TfrmPhotoView::BuildMenus()
{
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));

    QMenu* file = MainMenu->addMenu(QStringLiteral("&Arquivo"));
    file->setObjectName(QStringLiteral("mnuArquivo"));
    AddAction(file, "mnuAbrirImagem", QStringLiteral("&Abrir imagem / foto"), QKeySequence::Open);
    // Starts disabled, and a disabled action ignores its shortcut too, so F2 does nothing until
    // the entry is enabled.
    AddAction(file, "mnuSalvar", QStringLiteral("Salvar (F2)"), Qt::Key_F2)->setEnabled(false);
    AddAction(file, "mnuScanner", QStringLiteral("Capturar do Scanner..."));
    file->addSeparator();
    AddAction(file, "mnuAdicionarSelecao", QStringLiteral("Adicionar arquivos selecionados à lista de seleção"));
    AddAction(file, "mnuExibirSelecao", QStringLiteral("Exibir lista de arquivos selecionados"));
    AddAction(file, "mnuDuplicarPasta", QStringLiteral("Duplicar a pasta selecionada"));
    AddAction(file, "mnuEnviarEmail", QStringLiteral("&Enviar esta imagem por e-mail"));
    file->addSeparator();
    AddAction(file, "mnuFechar", QStringLiteral("Fechar"), QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* edit = MainMenu->addMenu(QStringLiteral("&Editar"));
    edit->setObjectName(QStringLiteral("mnuEditar"));
    AddAction(edit, "mnuColar", QStringLiteral("Colar da área de transferência"), QKeySequence::Paste);
    AddAction(edit, "mnuCorte", QStringLiteral("Ferramenta de corte"), QKeySequence(Qt::CTRL | Qt::Key_K));
    edit->addSeparator();
    AddAction(edit, "mnuGirarDireita", QStringLiteral("Girar para a direita"), QKeySequence(Qt::CTRL | Qt::Key_R));
    AddAction(edit, "mnuGirarEsquerda", QStringLiteral("Girar para a esquerda"), QKeySequence(Qt::CTRL | Qt::Key_L));
    edit->addSeparator();
    AddAction(edit, "mnuAbrirNoEditor", QStringLiteral("Abrir no Editor"), QKeySequence(Qt::CTRL | Qt::Key_E));

    // The & marks the Alt letter. It sits on the x because "&Editar" already takes E; "A&juda"
    // uses j for the same reason, as "&Arquivo" takes A.
    QMenu* view = MainMenu->addMenu(QStringLiteral("E&xibir"));
    view->setObjectName(QStringLiteral("mnuExibir"));
    AddAction(view, "mnuProxima", QStringLiteral("Próxima imagem"), Qt::Key_PageDown);
    AddAction(view, "mnuAnterior", QStringLiteral("Imagem anterior"), Qt::Key_PageUp);
    view->addSeparator();
    AddAction(view, "mnuAjustarTela", QStringLiteral("Ajustar imagem à tela"), QKeySequence(Qt::CTRL | Qt::Key_0));
    AddAction(view, "mnuMaisZoom", QStringLiteral("Mais zoom"), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    AddAction(view, "mnuMenosZoom", QStringLiteral("Menos zoom"), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    AddAction(view, "mnuTamanhoOriginal", QStringLiteral("Exibir no tamanho original"), QKeySequence(Qt::CTRL | Qt::Key_1));
    view->addSeparator();
    AddAction(view, "mnuTelaCheia", QStringLiteral("Exibir em tela cheia"), Qt::Key_F5);
    AddAction(view, "mnuSlideShow", QStringLiteral("Slide Show"));
    view->addSeparator();
    AddAction(view, "mnuExibicaoPadrao", QStringLiteral("Exibição padrão"));
    AddAction(view, "mnuExibicaoAjustes", QStringLiteral("Exibição para ajustes"));
    view->addSeparator();
    AddAction(view, "mnuExibirNomes", QStringLiteral("Exibir nomes dos arquivos"));
    // Layout switches kept in the menu but not shown.
    for (auto [name, caption] : {std::pair{"mnuAjustes", "Ajustes"}, std::pair{"mnuNavegacao", "Navegação"},
                                 std::pair{"mnuPreVisualizacao", "Pré-visualização"}}) {
        // The captions are plain char strings with accented letters, so they are decoded as UTF-8;
        // Latin-1, which is enough for the names, would garble them. The check marks follow the
        // layout values: SetShowEffects, SetShowNavigation and SetShowPreview look these actions
        // up by name and set them.
        QAction* action = AddAction(view, name, QString::fromUtf8(caption));
        action->setCheckable(true);
        action->setChecked(true);
        action->setVisible(false);
    }

    QMenu* tools = MainMenu->addMenu(QStringLiteral("&Ferramentas"));
    tools->setObjectName(QStringLiteral("mnuFerramentas"));
    AddAction(tools, "mnuExibirMiniaturas", QStringLiteral("Exibir miniaturas"));
    AddAction(tools, "mnuCestaImagens", QStringLiteral("Cesta de imagens"));
    tools->addSeparator();
    AddAction(tools, "mnuConfiguracoes", QStringLiteral("Configurações..."));

    QMenu* help = MainMenu->addMenu(QStringLiteral("A&juda"));
    help->setObjectName(QStringLiteral("mnuAjudaMenu"));
    AddAction(help, "mnuAjuda", QStringLiteral("Ajuda do Lumebra"), QKeySequence::HelpContents);
    help->addSeparator();
    AddAction(help, "mnuSobre", QStringLiteral("Sobre o Lumebra"));
}

// Commands that also stand in the menu bar come in two forms here. Some get an action of their
// own, with "Pop" added to the name so that a lookup by name stays unambiguous, and without a
// shortcut, since Qt fires neither of two active actions that share one key. Others are the menu
// bar's own action added again.
void TfrmPhotoView::BuildPopups()
{
    popPastas = new QMenu(this);
    popPastas->setObjectName(QStringLiteral("popPastas"));
    AddAction(popPastas, "mnuRenomearPasta", QStringLiteral("Renomear a pasta"));
    AddAction(popPastas, "mnuCriarPasta", QStringLiteral("Criar pasta"));
    AddAction(popPastas, "mnuDuplicarPastaPop", QStringLiteral("Duplicar a pasta selecionada"));
    AddAction(popPastas, "mnuExcluirPasta", QStringLiteral("Excluir a pasta selecionada"));
    popPastas->addSeparator();
    AddAction(popPastas, "mnuAdicionarPasta", QStringLiteral("Adicionar arquivos desta pasta à lista de arquivos selecionados"));

    popArquivos = new QMenu(this);
    popArquivos->setObjectName(QStringLiteral("popArquivos"));
    AddAction(popArquivos, "mnuClarivo", QStringLiteral("Ajustar com o Clarivo"));
    AddAction(popArquivos, "mnuRenomearArquivo", QStringLiteral("&Renomear arquivo"));
    AddAction(popArquivos, "mnuEnviarEditor", QStringLiteral("Enviar para o Editor de imagens"));
    popArquivos->addSeparator();
    AddAction(popArquivos, "mnuExibirSelecaoPop", QStringLiteral("Exibir lista de seleção de arquivos"));
    AddAction(popArquivos, "mnuAdicionarSelecaoPop", QStringLiteral("Adicionar arquivos selecionados à lista de seleção"));
    AddAction(popArquivos, "mnuEnviarSelecionadas", QStringLiteral("Enviar imagens selecionadas por e-mail"));

    popImagem = new QMenu(this);
    popImagem->setObjectName(QStringLiteral("popImagem"));
    AddAction(popImagem, "mnuVisualizarProxima", QStringLiteral("Visualizar a próxima"));
    AddAction(popImagem, "mnuVisualizarAnterior", QStringLiteral("Visualizar a anterior"));
    popImagem->addSeparator();
    AddAction(popImagem, "mnuZoomAutomatico", QStringLiteral("Zoom automático"));
    AddAction(popImagem, "mnuMaisZoomPop", QStringLiteral("Mais Zoom"));
    AddAction(popImagem, "mnuMenosZoomPop", QStringLiteral("Menos Zoom"));
    // The same action object as in the menu bar, so its enabled state, shortcut and handler are
    // shared and it needs no connection of its own. This lookup is why BuildMenus must have run
    // before.
    popImagem->addAction(Action(QStringLiteral("mnuTamanhoOriginal")));
    popImagem->addSeparator();
    AddAction(popImagem, "mnuGirarDireitaPop", QStringLiteral("Girar para direita"));
    AddAction(popImagem, "mnuGirarEsquerdaPop", QStringLiteral("Girar para esquerda"));
    popImagem->addAction(Action(QStringLiteral("mnuColar")));
    popImagem->addAction(Action(QStringLiteral("mnuCorte")));
    popImagem->addSeparator();
    popImagem->addAction(Action(QStringLiteral("mnuAbrirNoEditor")));
    popImagem->addAction(Action(QStringLiteral("mnuEnviarEmail")));
    popImagem->addAction(Action(QStringLiteral("mnuTelaCheia")));
}

// Call once, after the menus, buttons, tree, list and splitters exist; a second call would connect
// the handlers again and run each command twice. The tree must already have its model, because the
// selection model is fetched here and a later setModel() would replace it, leaving the connection
// on the old one.
void TfrmPhotoView::ConnectCommands()
{
    auto on = [this](const char* name, auto slot) {
        // A name without an action is passed over silently, so after renaming an entry its name
        // must be changed here as well. The slot may be a method or a lambda; one without a
        // parameter simply drops the checked flag that triggered carries.
        if (QAction* action = Action(QLatin1String(name)))
            connect(action, &QAction::triggered, this, slot);
    };
    auto showBasket = [this] { if (Hooks.showBasket) Hooks.showBasket(); };
    auto addSelection = [this] {
        if (Hooks.showBasket)
            Hooks.showBasket();
        if (Hooks.addToBasket)
            Hooks.addToBasket(SelectedPaths());
    };
    auto sendSelection = [this] { if (Hooks.sendEmail) Hooks.sendEmail(SelectedPaths()); };
    // With no image shown the hook is still called, with an empty list rather than a list holding
    // one empty path.
    auto sendShown = [this] { if (Hooks.sendEmail) Hooks.sendEmail(CurrentImage.isEmpty() ? QStringList() : QStringList{CurrentImage}); };
    // Full screen and slide show are one command: both menu entries and two buttons start it with
    // the tree's folder and the shown image.
    auto fullScreen = [this] { if (Hooks.slideShow) Hooks.slideShow(TreeFolder(), CurrentImage); };

    // Top bar.
    connect(btnAbrir, &QToolButton::clicked, this, [this] { Action(QStringLiteral("mnuAbrirImagem"))->trigger(); });
    connect(btnEscanear, &QToolButton::clicked, this, &TfrmPhotoView::AcquireFromScanner);
    connect(btnAbrirEditor, &QToolButton::clicked, this, [this] {
        // Without a shown image, or when nothing could be handed over, the
        // editor is just shown.
        bool handed = false;
        if (!CurrentImage.isEmpty()) {
            // A throw leaves handed false, so it ends in the same fallback as a false result, and
            // it does not travel on through Qt's signal call.
            try {
                handed = SendToEditor();
            } catch (...) {
            }
        }
        if (!handed && Hooks.showEditor)
            Hooks.showEditor();
    });
    connect(btnCesta, &QToolButton::clicked, this, showBasket);
    connect(btnSlide, &QToolButton::clicked, this, fullScreen);
    connect(btnFechar, &QToolButton::clicked, this, &TfrmPhotoView::CloseCommand);

    // Menu "Arquivo".
    on("mnuAbrirImagem", [this] {
        const QString file = platform::dialogs().openFileName(
            this, QString(), CurrentFolder,
            QStringLiteral("Imagens (*.jpg *.jpeg *.jpe *.bmp *.gif *.png *.ico *.wmf *.heic *.heif *.avif *.webp *.tif *.tiff);;Todos os arquivos (*)"));
        // An empty name means that no file was chosen; the shown image and page then stay as they
        // are.
        if (file.isEmpty())
            return;
        OpenImageFile(file, true);
        ShowImagePage();
    });
    on("mnuSalvar", &TfrmPhotoView::SaveAs);
    on("mnuScanner", &TfrmPhotoView::AcquireFromScanner);
    on("mnuAdicionarSelecao", addSelection);
    on("mnuExibirSelecao", showBasket);
    on("mnuDuplicarPasta", &TfrmPhotoView::DuplicateFolder);
    on("mnuEnviarEmail", sendShown);
    on("mnuFechar", &TfrmPhotoView::CloseCommand);

    // Menu "Editar" and the image pop-up.
    on("mnuColar", &TfrmPhotoView::PasteFromClipboard);
    // The hand-over, then the shown picture's size as the editor's canvas.
    auto sendToEditor = [this] {
        SendToEditor();
        if (Hooks.editorCanvasSize)
            Hooks.editorCanvasSize(m_image.picture().width(), m_image.picture().height());
    };
    on("mnuAbrirNoEditor", sendToEditor);
    on("mnuEnviarEditor", sendToEditor);
    on("mnuVisualizarProxima", &TfrmPhotoView::ShowNext);
    on("mnuVisualizarAnterior", &TfrmPhotoView::ShowPrior);

    // Menu "Exibir".
    on("mnuProxima", &TfrmPhotoView::ShowNext);
    on("mnuAnterior", &TfrmPhotoView::ShowPrior);
    on("mnuTelaCheia", fullScreen);
    on("mnuSlideShow", fullScreen);
    on("mnuExibicaoPadrao", &TfrmPhotoView::StandardLayout);
    on("mnuExibicaoAjustes", &TfrmPhotoView::AdjustLayoutOn);
    // By the time triggered arrives the check mark has already flipped, so checked is the new
    // state and can be passed on as it is. The setter's own setChecked() then changes nothing.
    on("mnuAjustes", [this](bool checked) { SetShowEffects(checked); });
    on("mnuNavegacao", [this](bool checked) { SetShowNavigation(checked); });
    on("mnuPreVisualizacao", [this](bool checked) {
        // The pane is shown or hidden and the new state stored first; the picture for it comes
        // after.
        SetShowPreview(checked);
        ShowPictureInPreview();
    });

    // Menus "Ferramentas" and "Ajuda".
    on("mnuCestaImagens", showBasket);
    on("mnuConfiguracoes", [this] { if (Hooks.openSettings) Hooks.openSettings(); });
    on("mnuAjuda", [] { ShowHelp(); });
    on("mnuSobre", &TfrmPhotoView::ShowAboutWindow);

    // Tree pop-up.
    on("mnuRenomearPasta", &TfrmPhotoView::RenameFolder);
    on("mnuCriarPasta", &TfrmPhotoView::CreateFolder);
    on("mnuDuplicarPastaPop", &TfrmPhotoView::DuplicateFolder);
    on("mnuExcluirPasta", &TfrmPhotoView::DeleteFolderTree);
    on("mnuAdicionarPasta", [this] {
        if (Hooks.showBasket)
            Hooks.showBasket();
        // The basket and the file list are brought up even when no folder is current; only the
        // adding below is skipped then.
        ShowFileList(true);
        SetViewMode(0);
        // The folder itself: the basket adds every image file below it.
        if (Hooks.addToBasket && !CurrentFolder.isEmpty())
            Hooks.addToBasket({CurrentFolder});
    });

    // List pop-up.
    on("mnuClarivo", [this] { if (Hooks.openClarivo) Hooks.openClarivo(); });
    on("mnuRenomearArquivo", &TfrmPhotoView::RenameFile);
    on("mnuExibirSelecaoPop", showBasket);
    on("mnuAdicionarSelecaoPop", addSelection);
    on("mnuEnviarSelecionadas", sendSelection);


    // Folder bar and preview pane.
    connect(btnAcima, &QToolButton::clicked, this, &TfrmPhotoView::GoUp);
    connect(btnPastaAnterior, &QToolButton::clicked, this, &TfrmPhotoView::GoToPreviousFolder);
    connect(btnPreviewNext, &QToolButton::clicked, this, &TfrmPhotoView::ShowNext);
    connect(btnPreviewPrior, &QToolButton::clicked, this, &TfrmPhotoView::ShowPrior);
    connect(btnPreviewFullScreen, &QToolButton::clicked, this, fullScreen);
    connect(btnEfeitos, &QToolButton::clicked, this, [this] {
        AdjustLayoutOn();
        // The tip is an extra: without the main data module the layout still changes and no tip is
        // shown.
        if (dtmPrincipal())
            dtmPrincipal()->ShowUsageTip(3);
    });
    // 90 and 270 add up to 360, so the two buttons ask for opposite quarter turns.
    connect(btnTileRotateLeft, &QToolButton::clicked, this, [this] { RotateTileFile(90); });
    connect(btnTileRotateRight, &QToolButton::clicked, this, [this] { RotateTileFile(270); });

    // Pop-up menus of the tree and the list.
    connect(shelltreeview1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popPastas->popup(shelltreeview1->viewport()->mapToGlobal(pos)); });
    // For a scrolling view the position is relative to the viewport, not to the whole widget.
    // Mapping it through the widget itself would put the menu too high by the height of the column
    // header.
    connect(gridFiles, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popArquivos->popup(gridFiles->viewport()->mapToGlobal(pos)); });

    // Tree, address box, list header, splitters.
    connect(shelltreeview1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { TreeSelectionChanged(); });
    connect(shelltreeview1, &QTreeView::doubleClicked, this, [this] {
        CurrentFolder = TreeFolder();
        // The tree can hold files as well as folders, and only an entry that is not a folder is
        // opened as an image.
        if (!QFileInfo(TreeFolder()).isDir())
            OpenImageFile(TreeFolder(), false);
    });
    // activated comes from the user's choice, not from setCurrentIndex(), so code that updates the
    // box does not start a move to another folder. qOverload picks the version with the index,
    // which the lambda then ignores.
    connect(ShellCombo, qOverload<int>(&QComboBox::activated), this, [this] { ShellComboGo(); });
    connect(ShellCombo->lineEdit(), &QLineEdit::returnPressed, this, [this] { ShellComboGo(); });
    connect(gridFiles->header(), &QHeaderView::sectionClicked, this, &TfrmPhotoView::SortByColumn);
    connect(gridFiles, &QTreeWidget::itemDoubleClicked, this, [this] {
        // Tested at each double click, because the same list widget also serves while the basket
        // is visible, and its entries are not opened then.
        if (!BasketVisible())
            OpenListEntry();
    });
    // splitterMoved comes from dragging, not from setSizes(), so the setSizes() call inside
    // SetNavigateSize does not lead back here. Dragging the pane to 280 stores 280, applies it and
    // writes the setting; the preview splitter below works the same way through SetFileSize.
    connect(splNavigate, &QSplitter::splitterMoved, this, [this] { SetNavigateSize(pnLeft->width()); });
    connect(splPreview, &QSplitter::splitterMoved, this, [this] { SetFileSize(pnPreview->height()); });
    connect(pgcImage, &QTabWidget::currentChanged, this, [this](int index) {
        // currentChanged also fires when code turns the page, so any way of reaching the first
        // page ends the adjustment layout. The AdjustLayout test keeps ordinary page changes from
        // resetting the panes.
        if (index == 0 && AdjustLayout)
            StandardLayout();
    });
}

void TfrmPhotoView::ShowAboutWindow()
{
    // The start-up picture is the About box; a window started without one
    // (or whose picture has gone) makes its own.
    if (!m_splash)
        m_splash = new TfrmSplash(this);
    // The window stays in m_splash, so later calls show the same one again for as long as that
    // pointer is set.
    m_splash->ShowAbout();
}
