/*
 * Builds the viewer window behind a function that needs only forward declarations.
 */
#include "viewer/CreateViewerWindow.h"

#include "viewer/TfrmPhotoView.h"

TfrmPhotoView* CreateViewerWindow(TfrmSplash* splash, const QStringList& args)
{
    return new TfrmPhotoView(splash, args);
}
