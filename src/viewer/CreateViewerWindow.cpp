#include "viewer/CreateViewerWindow.h"

#include "viewer/TfrmPhotoView.h"
#include "viewer/ViewerMemory.h"

TfrmPhotoView* CreateViewerWindow(TfrmSplash* splash, const QStringList& args)
{
    KeepPictureMemoryMapped();
    return new TfrmPhotoView(splash, args);
}
