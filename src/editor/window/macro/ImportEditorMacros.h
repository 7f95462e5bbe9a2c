#pragma once
// "Importar Macros": asks for a ".zip" archive and extracts it into the macro
// folder, its folders becoming groups (nothing is written outside the
// folder). Shows 6000/2911 when done or the error 6000/2912. True when the
// macros were imported: the caller then opens the execution window.
class QString;
class QWidget;

bool ImportEditorMacros(QWidget* parent);
// The same without the open dialog, into the given macro folder.
bool ImportEditorMacrosFrom(const QString& zipPath, const QString& baseFolder, QWidget* parent = nullptr);
