// The editor macro windows reached from the editor window (connected when
// they are built).
#include "editor/window/TfrmFormPrinc.h"

void TfrmFormPrinc::ImportMacrosCommand() {}
void TfrmFormPrinc::ShowMacroExecution() {}
void TfrmFormPrinc::ShowMacroRecording() {}
