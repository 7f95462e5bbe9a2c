#pragma once
// The viewer mode's main window, made for the program's start-up.
#include <QStringList>

class TfrmPhotoView;
class TfrmSplash;

// Creates the viewer window (not shown). The window hides the splash at the
// end of its first show; args is the program's command line (args[1], when
// not blank, is a file to open). The caller owns the window. Also sets the
// memory policy for large pictures (ViewerMemory.h).
TfrmPhotoView* CreateViewerWindow(TfrmSplash* splash, const QStringList& args);
