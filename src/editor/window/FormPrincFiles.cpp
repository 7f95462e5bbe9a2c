// The editor window's "Arquivo" commands: project files, inserting
// pictures, exporting to a file or to the viewer, and dropped files.
#include "core/ConfigStore.h"
#include "core/FileHelpers.h"
#include "core/FormatText.h"
#include "core/Messages.h"
#include "editor/EditorProject.h"
#include "editor/window/TfrmFormPrinc.h"
#include "imaging/TImageFunctions.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

// Carries out the project, insert and export commands and takes in dropped files and folders.
// Saving and opening share projectFile, and their success ends in DocumentSaved, which clears both
// modified flags before refreshing the mark and the caption. Exports render the area into a
// Bitmap24 and write it either to a chosen path or to a temporary file that is handed to the
// viewer. Pictures are inserted through InsertImageFile, and the names of those that fail are put
// into a message.
const QString kPictureFilter = QStringLiteral(
    "All (*.png *.jpg *.jpeg *.bmp *.ico);;Portable Network Graphics (*.png);;"
    "JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp);;Icons (*.ico)");
// Files that gave an empty layer.
QString UnreadablePictureText(const QStringList& files)
{
    // The format already has the outer quotes, so the separator closes one name and opens the
    // next: a.png and b.ico appear as "a.png", "b.ico".
    return FormatText(QStringLiteral("Não foi possível ler a imagem \"%s\": somente arquivos .jpg e .bmp são "
                                     "inseridos como imagem; a camada ficou vazia."),
                      {files.join(QStringLiteral("\", \""))});
}

const QString kExportFilter =
    QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp)");

} // namespace

void TfrmFormPrinc::RefreshCaption()
{
    setWindowTitle(projectFile.isEmpty() ? m_caption
                                         : m_caption + QStringLiteral(" - ") + QFileInfo(projectFile).fileName());
}

void TfrmFormPrinc::DocumentSaved()
{
    // Both flags have to be cleared, since a change counts when either one is set, as
    // ExportToViewerCommand tests it.
    documentModified = false;
    area->modified = false;
    UpdateModifiedMark();
    RefreshCaption();
}

bool TfrmFormPrinc::SaveCommand()
{
    if (!SaveProject(*area, projectFile, this))
        return false;
    DocumentSaved();
    return true;
}

bool TfrmFormPrinc::SaveAsCommand()
{
    // Emptied before SaveCommand runs, so that SaveProject does not receive the earlier file's
    // name. The caption shows m_caption alone until DocumentSaved refreshes it.
    projectFile.clear();
    RefreshCaption();
    return SaveCommand();
}

void TfrmFormPrinc::OpenProjectCommand()
{
    if (OpenProject(*area, projectFile, this)) {
        DocumentSaved();
        area->Redraw();
    }
    // Outside the condition, so the list matches the area's layers after a failed opening too.
    RebuildLayerList();
}

void TfrmFormPrinc::InsertImageCommand()
{
    const QString file = platform::dialogs().openFileName(this, QStringLiteral("Inserir arquivo de imagem"), QString(),
                                                          kPictureFilter);
    // An empty name means the dialog was cancelled, which is no error and gives no message.
    if (!file.isEmpty() && !InsertImageFile(file))
        ShowError(UnreadablePictureText({file}));
}

void TfrmFormPrinc::ExportToFileCommand()
{
    QString target = platform::dialogs().saveFileName(this, QStringLiteral("Exportar para o arquivo (jpg)..."),
                                                      QString(), kExportFilter);
    if (target.isEmpty())
        return;
    // "foto" becomes "foto.jpg" and "foto.bmp" stays. In "foto.v2" the part after the dot counts
    // as the suffix, so nothing is added and the check below refuses it.
    if (QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".jpg");
    // Upper case makes the comparison accept ".jpg" and ".JPG" alike.
    const QString extension = QFileInfo(target).suffix().toUpper();
    // Only JPEG (".jpg") and bitmap files are written; any other name would
    // write nothing while looking saved.
    if (extension != QLatin1String("JPG") && extension != QLatin1String("BMP")) {
        ShowError(FormatText(QStringLiteral("O arquivo \"%s\" não foi gravado: a imagem é exportada somente para "
                                            "arquivos .jpg ou .bmp."),
                             {target}));
        return;
    }
    Bitmap24 picture;
    area->RenderTo(picture);
    if (!SaveBitmapFile(picture, target))
        ShowError(FormatText(QStringLiteral("Não foi possível gravar o arquivo \"%s\"."), {target}));
}

void TfrmFormPrinc::ExportToViewerCommand()
{
    if (!m_viewerReceiver)
        return;
    // 1.
    const bool wasModified = area->modified || documentModified;
    area->modified = false;
    documentModified = false;
    UpdateModifiedMark();
    Bitmap24 picture;
    area->RenderTo(picture);
    // 2.
    const QString folder = AppFolder() + QStringLiteral("temp/");
    const QString file = folder + QStringLiteral("editor_pic.jpg");
    ForceFolders(folder);
    // Removes the picture of an earlier export, so that a failed write cannot leave the old one in
    // its place.
    QFile::remove(file);
    if (!SaveBitmapFile(picture, file)) {
        // Nothing went to the viewer: the document keeps its changes.
        area->modified = wasModified;
        UpdateModifiedMark();
        ShowError(FormatText(QStringLiteral("Não foi possível gravar o arquivo \"%s\"."), {file}));
        return;
    }
    // 3.
    m_viewerReceiver(file);
    close();
}

// --- Drag and drop ---

void TfrmFormPrinc::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers no drop to the window unless the drag is accepted here.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfrmFormPrinc::dropEvent(QDropEvent* event)
{
    QStringList paths;
    // Addresses that are not local files, such as a picture dragged from a web page, are skipped
    // without a message.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    InsertDroppedPaths(paths);
}

void TfrmFormPrinc::InsertDroppedPaths(const QStringList& paths)
{
    QStringList files;
    for (const QString& path : paths) {
        // A path that does not exist is no folder either, so it goes on as a file and
        // InsertImageFile decides about it.
        if (!QFileInfo(path).isDir()) {
            files << path;
            continue;
        }
        // Every file of the folder and its sub-folders, in name order; links
        // to folders are not followed.
        QDirIterator it(path, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        QStringList found;
        while (it.hasNext())
            found << it.next();
        // Sorted folder by folder, which keeps the order of the dropped items: for folder "b" and
        // then "a.jpg", all of b's files come before a.jpg.
        found.sort(Qt::CaseInsensitive);
        files << found;
    }
    QStringList unreadable;
    // A file that fails does not stop the others; the names are collected for a single message
    // after the list is rebuilt.
    for (const QString& file : files)
        if (!InsertImageFile(file))
            unreadable << QFileInfo(file).fileName();
    RebuildLayerList();
    if (!unreadable.isEmpty())
        ShowError(UnreadablePictureText(unreadable));
}
