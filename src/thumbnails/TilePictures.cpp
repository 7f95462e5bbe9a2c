#include "thumbnails/TilePictures.h"

#include <QString>

// At global scope: the macro declares the resource's init function.
static void initResources()
{
    // The resources live in a static library: referencing them keeps them linked.
    static const bool done = [] {
        Q_INIT_RESOURCE(thumbnails);
        return true;
    }();
    (void)done;
}

Bitmap24 FolderPicture()
{
    initResources();
    static const Bitmap24 picture = Bitmap24::fromQImage(QImage(QStringLiteral(":/thumbnails/folder.png")));
    return picture;
}

QImage ViewModeGlyph(int mode)
{
    initResources();
    static const char* const names[] = {":/thumbnails/viewmode_list.png", ":/thumbnails/viewmode_thumbnails.png",
                                        ":/thumbnails/viewmode_focal.png"};
    return QImage(QLatin1String(names[qBound(0, mode, 2)]));
}
