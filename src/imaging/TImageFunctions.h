#pragma once
// Image files in and out, chosen by the upper-cased extension of the path
// (nothing inside the file is sniffed), and the two size calculations that
// zoom and resize share.
//
// Load routes: ".BMP" Windows bitmap keeping its depth; ".JPG"/".JPEG" libjpeg
// to 24 bits, upright by its EXIF orientation; ".GIF" first frame through Qt,
// where a failure still reports success and leaves the target as it was;
// ".WMF" through libwmf; the camera and web formats (IsCameraOrWebFormat)
// upright as 24 bits, HEIC/HEIF/AVIF through libheif and WebP/TIFF through
// Qt's readers; any other extension loads nothing and succeeds. A failed load
// leaves the target as it was and shows nothing (callers decide).
//
// Save routes: ".BMP" Windows bitmap; ".JPG"/".JPEG" JPEG at the caller's
// quality through one encoder shared by every save; any other extension writes
// nothing and succeeds. A JPEG save given the file its picture came from keeps
// that file's EXIF, XMP and ICC segments, made to describe the new upright
// picture (JpegMetadata). The file is replaced only once the new one is
// complete; a read-only file is not replaced. A failed save shows SaveErrorText() through
// ShowError and returns false.
#include "imaging/Bitmap24.h"
#include "imaging/Picture.h"

#include <QString>
#include <atomic>
#include <functional>

// The extension of path from its last ".", upper-cased, dot included
// (".JPG"); empty when the file name has no ".".
QString UpperExtension(const QString& path);

// ".JPG" or ".JPEG" (upper-cased extensions).
bool IsJpegExtension(const QString& upperExtension);

// ".HEIC", ".HEIF", ".AVIF", ".WEBP", ".TIF" and ".TIFF" (upper-cased
// extensions): pictures the program reads but never writes; a save of one
// goes to a ".jpg" beside it.
bool IsCameraOrWebFormat(const QString& upperExtension);

// What a save tells the viewer; connected by the viewer, empty until then.
struct ImageSaveHooks {
    // After a JPEG save: the viewer's tile of its current file reloads itself.
    // Any exception it throws is ignored.
    std::function<void()> reloadCurrentThumbnail;
    // After every successful save, called with false: the viewer's changed
    // mark clears.
    std::function<void(bool)> setImageChanged;
};

class TImageFunctions {
public:
    // Viewer: a save fires the hooks. Quiet: a temporary write (the save
    // dialog's preview) that must change neither the mark nor any thumbnail.
    enum class SaveNotice { Viewer, Quiet };

    // Takes the picture from the read-ahead when it holds the file
    // (PictureReadAhead), else decodes the file.
    bool LoadImageFile(Picture& target, const QString& path);
    // The same routes without the read-ahead; safe on any thread for JPEG,
    // BMP and the camera and web formats.
    // cancel, when given, stops a JPEG decode soon after it turns true (the
    // load then fails).
    static bool DecodeImageFile(Picture& target, const QString& path, const std::atomic<bool>* cancel = nullptr);

    // quality 1..100 for JPEG (ignored by the other routes). metadataFrom:
    // the file the picture was opened from, whose metadata a JPEG keeps
    // (none when empty or when the file holds none).
    bool SaveImageFile(const Bitmap24& bitmap, const QString& path, int quality,
                       SaveNotice notice = SaveNotice::Viewer, const QString& metadataFrom = QString());
    // A picture of another depth is written at its depth as ".BMP" and
    // converted to 24 bits for JPEG.
    bool SaveImageFile(const Picture& picture, const QString& path, int quality,
                       SaveNotice notice = SaveNotice::Viewer, const QString& metadataFrom = QString());

    // Both sides times percent / 100, each rounded to nearest, ties to even.
    static void ScaleByPercent(int& height, int& width, int percent);
    // The missing side of a proportional resize: with targetHeight not 0,
    // round(width * (targetHeight / height)); otherwise
    // round(height * (targetWidth / width)). The quotient is taken first in
    // double precision; rounding to nearest, ties to even. 0 when the side
    // divided by is 0.
    static int ProportionalSide(int width, int height, int targetHeight, int targetWidth);

    // Process-wide: every TImageFunctions fires the same hooks.
    static ImageSaveHooks& Hooks();
    // "O arquivo não pode ser salvo. ..." — the message of a failed save.
    static QString SaveErrorText();

private:
    bool save(const Picture* picture, const Bitmap24* bitmap, const QString& path, int quality, SaveNotice notice,
              const QString& metadataFrom);
};

// The layer editor's two helpers; neither shows a message.
// ".JPG" exactly (upper-cased) is decoded to 24 bits; everything else is read
// as a Windows bitmap and made 24-bit, so ".jpeg" fails. On failure bitmap is
// left as it was.
bool LoadBitmapFile(Bitmap24& bitmap, const QString& path);
// ".BMP" as a 24-bit Windows bitmap, ".JPG" as JPEG at quality 90, any other
// extension writes nothing and succeeds.
bool SaveBitmapFile(const Bitmap24& bitmap, const QString& path);
