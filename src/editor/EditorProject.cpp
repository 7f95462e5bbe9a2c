/*
 * Moves a project between the layer area and its file by way of a working folder. SaveProject and
 * OpenProject handle the dialogs and messages and leave the work to WriteProject and ReadProject,
 * which report failure through their results. The working folder is shared by both directions and
 * emptied before each use, so the two must not overlap. The caller's file name is replaced only
 * after the work has succeeded.
 */
#include "editor/EditorProject.h"

#include "core/ConfigStore.h"
#include "core/FileHelpers.h"
#include "core/FormatText.h"
#include "core/Messages.h"
#include "editor/CLayerArea.h"
#include "platform/Dialogs.h"

#include <QFileInfo>

namespace {

const QString kFilter = QStringLiteral("*.lmb (*.lmb)");

QString ExtractionMessage(const QString& path, const LmbExtractResult& result)
{
    // An empty text means success, and ReadProject relies on that to go on. The unreadable and
    // damaged cases leave the switch for the general message below it.
    switch (result.status) {
    case LmbExtract::Extracted:
        return {};
    case LmbExtract::TooMany:
    case LmbExtract::TooLarge:
        return FormatText(QStringLiteral("O arquivo \"%s\" excede os limites de um projeto (número ou tamanho dos "
                                         "arquivos internos) e não foi aberto."),
                          {path});
    case LmbExtract::WriteFailed:
        return FormatText(QStringLiteral("Não foi possível descompactar o projeto \"%s\" em \"%s\".\n%s"),
                          {path, ProjectWorkFolder(), result.detail});
    case LmbExtract::Unreadable:
    case LmbExtract::Damaged:
        break;
    }
    return FormatText(QStringLiteral("O arquivo \"%s\" não é um projeto válido ou está danificado.\n%s"),
                      {path, result.detail});
}

} // namespace

QString ProjectWorkFolder()
{
    return AppFolder() + QStringLiteral("lmbTemp/");
}

WriteResult WriteProject(CLayerArea& area, const QString& target, const QString& workFolder)
{
    if (!ForceFolders(workFolder))
        return {false, FormatText(QStringLiteral("a pasta \"%s\" não pode ser criada"), {workFolder})};
    // Files of an earlier project must not be packed into this one.
    clLmbFile::DeleteFolderFiles(workFolder);
    WriteResult result;
    // The target is not touched until the layers have been written. ListFiles runs after that and
    // picks up what is in the folder, which is why it was emptied first.
    if (area.SaveLayers(workFolder))
        result = clLmbFile::SaveArchive(clLmbFile::ListFiles(workFolder), target);
    else
        result.error = FormatText(QStringLiteral("as camadas não puderam ser gravadas em \"%s\""), {workFolder});
    // Runs after failures too, so a partly written set of layers does not stay behind.
    clLmbFile::DeleteFolderFiles(workFolder);
    return result;
}

QString ReadProject(CLayerArea& area, const QString& path, const QString& workFolder, const LmbLimits& limits)
{
    if (!ForceFolders(workFolder))
        return FormatText(QStringLiteral("Não foi possível criar a pasta \"%s\"."), {workFolder});
    clLmbFile::DeleteFolderFiles(workFolder);
    QString message = ExtractionMessage(path, clLmbFile::ExtractArchive(path, workFolder, limits));
    QString why;
    // The layers are loaded only if the extraction gave no message; otherwise the area is not
    // touched at all.
    if (message.isEmpty() && !area.LoadLayers(workFolder, &why))
        message = FormatText(QStringLiteral("O arquivo \"%s\" não é um projeto válido ou está danificado.\n%s"),
                             {path, why});
    // After a success the extracted files stay in the folder until the next save or opening
    // empties it.
    if (!message.isEmpty())
        clLmbFile::DeleteFolderFiles(workFolder);
    return message;
}

bool SaveProject(CLayerArea& area, QString& projectFile, QWidget* parent)
{
    // Works on a copy, so cancelling or failing leaves the caller's name as it was.
    QString target = projectFile;
    if (target.isEmpty()) {
        // The dialog does not ask about overwriting, because the ending is added afterwards: for
        // "foto" the file to check is "foto.lmb". The question below therefore concerns the final
        // name. A project that already has a file is saved over it without asking.
        target = platform::dialogs().saveFileNameUnconfirmed(parent, QStringLiteral("Salvar"), QString(), kFilter).trimmed();
        if (target.isEmpty())
            return false;
        // Only a name without a suffix gets the ending; "foto.bak" is kept as typed.
        if (QFileInfo(target).suffix().isEmpty())
            target += QStringLiteral(".lmb");
        if (QFileInfo::exists(target) &&
            !AskYesNo(QStringLiteral("O arquivo especificado já existe. Deseja sobrescrevê-lo?")))
            return false;
    }
    const WriteResult saved = WriteProject(area, target, ProjectWorkFolder());
    if (!saved.ok) {
        ShowError(FormatText(QStringLiteral("Não foi possível salvar o projeto \"%s\".\n%s"), {target, saved.error}));
        return false;
    }
    // Reached only after a complete write, so a failed save keeps the document marked as modified.
    projectFile = target;
    area.modified = false;
    return true;
}

bool OpenProject(CLayerArea& area, QString& projectFile, QWidget* parent)
{
    const QString name =
        platform::dialogs().openFileName(parent, QStringLiteral("Abrir arquivo .LMB"), QString(), kFilter).trimmed();
    // A cancelled dialog ends here without an error message.
    if (name.isEmpty())
        return false;
    const QString message = ReadProject(area, name, ProjectWorkFolder());
    if (!message.isEmpty()) {
        ShowError(message);
        return false;
    }
    projectFile = name;
    return true;
}
