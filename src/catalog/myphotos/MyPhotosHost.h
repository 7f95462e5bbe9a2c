#pragma once
// What the "Minhas Fotos" page needs of the viewer window around it.
#include <QString>

class ThumbnailGrid;

class MyPhotosHost {
public:
    virtual ~MyPhotosHost() = default;
    // The viewer's tile area, where the folder grid is built.
    virtual ThumbnailGrid& Grid() = 0;
    virtual bool Closing() const = 0;
    // 0 file list, 1 thumbnails, 2 focal thumbnails.
    virtual int ViewMode() const = 0;
    virtual void SetViewMode(int mode) = 0;
    virtual void SetLeftPaneWidth(int width) = 0;
    // The image page control's first page ("Arquivos") with the tiles shown.
    virtual void ShowFilesPage() = 0;
    // The marker the viewer's "Volta para a última pasta acessada" uses to
    // come back to this grid.
    virtual void SetPreviousFolderMarker() = 0;
    // Switches the left page control to "Minhas Fotos".
    virtual void ShowMyPhotosTab() = 0;
};
