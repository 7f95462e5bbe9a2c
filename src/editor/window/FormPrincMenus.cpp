// The editor window's main menu, the picture's popup menu and the "Editar"
// and "Imagem" commands.
#include "core/Help.h"
#include "core/Tags.h"
#include "editor/window/TfrmFormPrinc.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Builds the main menu and the picture's popup menu and holds the cut, delete, paste and mirror
// commands they start. AddAction gives an entry its object name, Tag, shortcut and command, and
// Action finds it again by that name. The four tool window entries are made separately because
// they are checkable and are kept in m_viewItems. Commands that change the picture act on the area
// first and then refresh what depends on it, such as the bars, the layer list or the modified
// mark.
QMenu* AddMenu(QMenuBar* bar, const char* name, int tag, const QString& title)
{
    QMenu* menu = Named(new QMenu(title, bar), name, tag);
    bar->addMenu(menu);
    return menu;
}

} // namespace

QAction* TfrmFormPrinc::AddAction(QMenu* menu, const char* name, int tag, const QString& caption,
                                  const std::function<void()>& command, const QKeySequence& shortcut)
{
    // The menu owns the action. Since the menu hangs below the menu bar or the window, the action
    // is still a descendant of the window, which is what lets Action find it.
    QAction* action = Named(new QAction(caption, menu), name, tag);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // The shortcut works while the action's window is the active one, not across the whole
        // application.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // The command is captured by value: the parameter refers to a temporary that is gone once
    // AddAction returns, long before the first click. The inner lambda also drops the checked
    // state that triggered passes along.
    connect(action, &QAction::triggered, this, [command] { command(); });
    menu->addAction(action);
    return action;
}

QAction* TfrmFormPrinc::Action(const QString& name) const
{
    // Searches all descendants and gives null for an unknown name. Names have to be unique, which
    // is why the popup's entries start with "pop" where the main menu's start with "mnu".
    return findChild<QAction*>(name);
}

void TfrmFormPrinc::BuildMenus()
{
    mnuPrincipal = Named(new QMenuBar(this), "mnuPrincipal");

    QMenu* file = AddMenu(mnuPrincipal, "mnuArquivo", 2, QStringLiteral("Arquivo"));
    AddAction(file, "mnuNovo", 3, QStringLiteral("Novo..."), [this] { NewDocument(); });
    AddAction(file, "mnuAbrir", 4, QStringLiteral("Abrir arquivo .LMB"), [this] { OpenProjectCommand(); });
    AddAction(file, "mnuInserirImagem", 5, QStringLiteral("Inserir arquivo de imagem"), [this] { InsertImageCommand(); });
    AddAction(file, "mnuImportarMacros", 6, QStringLiteral("Importar Macros"), [this] { ImportMacrosCommand(); });
    AddAction(file, "mnuSalvar", 7, QStringLiteral("Salvar"), [this] { SaveCommand(); }, QKeySequence(Qt::CTRL | Qt::Key_S));
    AddAction(file, "mnuSalvarComo", 8, QStringLiteral("Salvar como..."), [this] { SaveAsCommand(); });
    file->addSeparator();
    AddAction(file, "mnuExportarArquivo", 9, QStringLiteral("Exportar para o arquivo (jpg)..."), [this] { ExportToFileCommand(); });
    // This entry's pointer is kept so that it can be disabled right away.
    QAction* toViewer = AddAction(file, "mnuExportarVisualizador", 10, QStringLiteral("Exportar para o visualizador e sair"),
                                  [this] { ExportToViewerCommand(); });
    toViewer->setEnabled(false); // until a viewer takes the picture
    file->addSeparator();
    AddAction(file, "mnuSair", 11, QStringLiteral("Sair"), [this] { close(); });

    QMenu* edit = AddMenu(mnuPrincipal, "mnuEditar", 12, QStringLiteral("Editar"));
    AddAction(edit, "mnuDesfazer", 13, QStringLiteral("Desfazer última ação (Undo)"), [this] {
        // A step back can change the layers themselves, so the list is rebuilt as well as the
        // mark; redoing does the same.
        area->Undo();
        RebuildLayerList();
        UpdateModifiedMark();
    }, QKeySequence(Qt::CTRL | Qt::Key_Z));
    AddAction(edit, "mnuRefazer", 14, QStringLiteral("Refazer última operação"), [this] {
        area->Redo();
        RebuildLayerList();
        UpdateModifiedMark();
    }, QKeySequence(Qt::CTRL | Qt::Key_R));
    edit->addSeparator();
    AddAction(edit, "mnuRecortar", 15, QStringLiteral("Recortar área selecionada"), [this] { CutCommand(); },
              QKeySequence(Qt::CTRL | Qt::Key_X));
    AddAction(edit, "mnuExcluir", 16, QStringLiteral("Excluir área selecionada"), [this] { DeleteSelectionCommand(); },
              QKeySequence(Qt::Key_Delete));
    AddAction(edit, "mnuCopiar", 17, QStringLiteral("Copiar área selecionada"), [this] { area->CopySelection(); },
              QKeySequence(Qt::CTRL | Qt::Key_C));
    AddAction(edit, "mnuColar", 18, QStringLiteral("Colar"), [this] { PasteCommand(); }, QKeySequence(Qt::CTRL | Qt::Key_V));

    QMenu* image = AddMenu(mnuPrincipal, "mnuImagem", 19, QStringLiteral("Imagem"));
    AddAction(image, "mnuPropriedadesImagem", 20, QStringLiteral("Propriedades da imagem..."), [this] { ImageSizeCommand(); });
    AddAction(image, "mnuPropriedadesCamada", 21, QStringLiteral("Propriedades da camada atual..."), [this] { LayerSizeCommand(); });
    image->addSeparator();
    AddAction(image, "mnuRefletirH", 22, QStringLiteral("Refletir Horizontalmente"), [this] { MirrorCommand(true, false); });
    AddAction(image, "mnuRefletirV", 23, QStringLiteral("Refletir Verticalmente"), [this] { MirrorCommand(false, true); });

    QMenu* show = AddMenu(mnuPrincipal, "mnuExibir", 24, QStringLiteral("Exibir"));
    const struct {
        const char* name;
        int tag;
        const char* caption;
        ToolWindow window;
    } items[] = {
        {"mnuFerramentas", 25, "Ferramentas principais", ToolWindow::Main},
        {"mnuCamadas", 26, "Exibição de camadas", ToolWindow::Layers},
        {"mnuEfeitos", 27, "Efeitos", ToolWindow::Effects},
        {"mnuZoom", 28, "Zoom", ToolWindow::Zoom},
    };
    for (const auto& item : items) {
        // Copied out of the table because the lambda below outlives both the loop and the local
        // array.
        const ToolWindow which = item.window;
        // The captions are plain char strings with accented letters, so they are decoded as UTF-8.
        QAction* action = Named(new QAction(QString::fromUtf8(item.caption), show), item.name, item.tag);
        action->setCheckable(true);
        show->addAction(action);
        // triggered comes from the user's choice and not from setChecked. Code that only corrects
        // the check mark, as when the zoom window is closed, therefore does not show or hide the
        // window again; toggled would do so.
        connect(action, &QAction::triggered, this, [this, which](bool checked) {
            SetToolWindowShown(which, checked);
            WriteVisibility();
        });
        // The enum value is the index, so the order of the table may change without mixing up the
        // entries.
        m_viewItems[static_cast<std::size_t>(which)] = action;
    }
    show->addSeparator();
    AddAction(show, "mnuOcultarJanelas", 29, QStringLiteral("Ocultar / exibir janelas"), [this] { ToggleToolWindows(); },
              QKeySequence(Qt::Key_F4));

    QMenu* help = AddMenu(mnuPrincipal, "mnuAjuda", 30, QStringLiteral("Ajuda"));
    AddAction(help, "mnuAjudaEditor", 31, QStringLiteral("Ajuda do Lumebra Editor"), [] { ShowHelpTopic(6); });
}

void TfrmFormPrinc::BuildPopup()
{
    popPicture = Named(new QMenu(this), "popPicture");
    AddAction(popPicture, "popExecutarMacro", 32, QStringLiteral("Executar Macro"), [this] { ShowMacroExecution(); });
    AddAction(popPicture, "popGravarMacro", 33, QStringLiteral("Gravar Macro"), [this] { ShowMacroRecording(); });
    popPicture->addSeparator();
    // No shortcut here: the main menu's copy entry already has Ctrl+C, and with two actions on the
    // same keys in one window Qt would treat them as ambiguous and trigger neither. The same holds
    // for paste.
    AddAction(popPicture, "popCopiar", 34, QStringLiteral("Copiar"), [this] { area->CopySelection(); });
    AddAction(popPicture, "popColar", 35, QStringLiteral("Colar"), [this] { PasteCommand(); });
    popPicture->addSeparator();
    AddAction(popPicture, "popPropriedadesCamada", 36, QStringLiteral("Propriedades da Camada"), [this] { LayerSizeCommand(); });
    AddAction(popPicture, "popPropriedadesImagem", 37, QStringLiteral("Propriedades da Imagem"), [this] { ImageSizeCommand(); });
}

void TfrmFormPrinc::CutCommand()
{
    // A freehand outline that is drawn but not yet applied becomes the selection first, so the cut
    // takes what the user sees outlined. With fewer than three points the earlier selection is
    // used.
    ApplyPendingFreeSelection();
    area->CutSelection();
    UpdateModifiedMark();
}

void TfrmFormPrinc::DeleteSelectionCommand()
{
    ApplyPendingFreeSelection();
    area->ClearSelectionArea(false);
    // The bars are chosen again from the area's tool as it stands after the deletion.
    ShowBarsForTool(area->tool);
    UpdateModifiedMark();
}

void TfrmFormPrinc::PasteCommand()
{
    // When nothing is pasted, the current layer and the tool stay as they were. Otherwise the new
    // layer is taken to be at index 0, as after inserting a text.
    if (area->PasteLayer()) {
        area->SelectLayer(0);
        ChooseTool(EditorTool::MoveLayer);
    }
    // The layers window's list and opacity bar follow the new current layer.
    RebuildLayerList();
    UpdateModifiedMark();
}

void TfrmFormPrinc::MirrorCommand(bool horizontal, bool vertical)
{
    // Switches to the move tool before mirroring and stays there. The two flags are separate:
    // "Refletir Horizontalmente" passes true and false, "Refletir Verticalmente" the reverse.
    ChooseTool(EditorTool::MoveLayer);
    area->MirrorCurrentLayer(horizontal, vertical);
    UpdateModifiedMark();
}
