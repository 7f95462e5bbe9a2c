// A layer's bitmaps from and to files and the clipboard.
#include "editor/CLayer.h"

#include "core/AppError.h"
#include "core/IniFile.h"
#include "imaging/TImageFunctions.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>

bool CLayer::LoadPictureFile(const QString& path)
{
    Bitmap24 picture;
    if (!LoadBitmapFile(picture, path))
        return false;
    AdoptPicture(std::move(picture));
    return true;
}

bool CLayer::LoadBitmaps(const QString& folder, const QString& baseName)
{
    Bitmap24 image;
    Bitmap24 mask;
    LoadBitmapFile(image, folder + baseName + QStringLiteral(".bmp"));
    const bool maskRead = LoadBitmapFile(mask, folder + baseName + QStringLiteral("_mask.bmp"));
    // Without a matching mask the picture is kept, opaque, rather than
    // vanishing behind an empty shape.
    if (!maskRead || mask.width() != image.width() || mask.height() != image.height())
        mask = Bitmap24(image.width(), image.height());
    pixels.Assign(std::move(image), std::move(mask));
    ShapeFromMask();
    return true;
}

bool CLayer::SaveBitmaps(const QString& prefix, const QString& iniPath)
{
    Shrink();
    // An empty layer has no pixels to write; its keys still keep its name,
    // visibility and transparency (a missing bitmap reads back as empty).
    if (!IsEmpty()) {
        if (!SaveBitmapFile(pixels.image(), prefix + QStringLiteral(".bmp")))
            return false;
        if (!SaveBitmapFile(pixels.mask(), prefix + QStringLiteral("_mask.bmp")))
            return false;
    }
    if (iniPath.isEmpty())
        return true;
    const QString section = QFileInfo(prefix).fileName() + QStringLiteral("_features");
    // The shortest text that reads back as the same number, with the
    // user's decimal separator.
    QLocale numbers;
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    try {
        ini::writeValue(iniPath, section, QStringLiteral("layer_name"), name);
        ini::writeValue(iniPath, section, QStringLiteral("left"), QString::number(left));
        ini::writeValue(iniPath, section, QStringLiteral("top"), QString::number(top));
        ini::writeValue(iniPath, section, QStringLiteral("transparency"), numbers.toString(transparency, 'g', QLocale::FloatingPointShortest));
        ini::writeValue(iniPath, section, QStringLiteral("visible"),
                        visible ? QStringLiteral("True") : QStringLiteral("False"));
    } catch (const AppError&) {
        return false;
    }
    return true;
}

bool CLayer::PasteFromClipboard()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QImage image = clipboard ? clipboard->image() : QImage();
    if (image.isNull())
        return false;
    AdoptPicture(Bitmap24::fromQImage(image));
    return true;
}
