#pragma once
// The two progress windows of the main program, one of each for the whole
// run. The start-up creates them hidden with CreateProgressWindows(); the
// accessors create a missing window on first use, so any code (and any test)
// can reach them. DestroyProgressWindows() frees both (before the
// application object goes).
class TfrmProgress;
class TfrmProgressNoTime;

void CreateProgressWindows();
void DestroyProgressWindows();

TfrmProgress& frmProgress();
TfrmProgressNoTime& frmProgressNoTime();
