#pragma once
// Puts the "Minhas Fotos" page into the viewer's left pane and connects it:
// the page is chosen in the left page control, tiles of its grid are
// clicked, folders visited enter the list at close, and the data module's
// catalog wizard opens on its first page.
class CLMyPhotos;
class MyPhotosPage;
class TfrmPhotoView;

MyPhotosPage* ConnectMyPhotos(TfrmPhotoView& view, CLMyPhotos& myPhotos);
