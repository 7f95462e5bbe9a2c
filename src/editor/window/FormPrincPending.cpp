// Until the tool windows, dialogs and macro windows are merged.
#include "editor/window/TfrmFormPrinc.h"

void TfrmFormPrinc::CreateToolWindows() {}
void TfrmFormPrinc::CloseToleranceWindow() {}
void TfrmFormPrinc::ImportMacrosCommand() {}
void TfrmFormPrinc::ShowMacroExecution() {}
void TfrmFormPrinc::ShowMacroRecording() {}
void TfrmFormPrinc::NewDocument() {}
void TfrmFormPrinc::ImageSizeCommand() {}
void TfrmFormPrinc::LayerSizeCommand() {}
void TfrmFormPrinc::InsertTextCommand() {}
void TfrmFormPrinc::EditTextCommand() {}
