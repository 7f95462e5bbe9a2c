/*
 * Imports a zip archive of macros chosen by the user and reports the outcome with a message.
 */
#include "editor/window/macro/ImportEditorMacros.h"

#include "core/CLLang.h"
#include "core/Messages.h"
#include "editor/EditorMacroFolders.h"
#include "platform/Dialogs.h"

#include <QString>

bool ImportEditorMacros(QWidget* parent)
{
    const QString zip = platform::dialogs().openFileName(parent, QStringLiteral("Importar Macros"), QString(),
                                                        QStringLiteral("*.zip (*.zip)"));
    // An empty path means that no file was chosen: the import ends without a message.
    if (zip.isEmpty())
        return false;
    return ImportEditorMacrosFrom(zip, EditorMacroFolders::BaseFolder(), parent);
}

bool ImportEditorMacrosFrom(const QString& zipPath, const QString& baseFolder, QWidget*)
{
    const LmbExtractResult result = EditorMacroFolders::ImportArchive(zipPath, baseFolder);
    // Every status other than Extracted gives the same error text and a false result.
    if (result.status != LmbExtract::Extracted) {
        ShowError(GetText(QStringLiteral("6000"), QStringLiteral("2912")));
        return false;
    }
    ShowInfo(GetText(QStringLiteral("6000"), QStringLiteral("2911")));
    return true;
}
