/*
 * Routes each load and save by extension and turns running out of memory into a plain failure
 * result. A load tries the read-ahead first, then goes through DecodeImageFile to loadRoute, where
 * each branch decodes into a local and moves it to the target only on success. Both SaveImageFile
 * overloads meet in save, which encodes into memory, writes the bytes and then tells the viewer
 * through the hooks. The encoder and the hooks are shared by the whole process. The two free
 * functions at the end follow narrower routes of their own and touch neither.
 */
#include "imaging/TImageFunctions.h"

#include "core/Messages.h"
#include "imaging/GifFile.h"
#include "imaging/HeifFile.h"
#include "imaging/ImageFileWrite.h"
#include "imaging/JpegDecoder.h"
#include "imaging/JpegEncoder.h"
#include "imaging/JpegMetadata.h"
#include "imaging/PictureReadAhead.h"
#include "imaging/QtPictureRead.h"
#include "imaging/WindowsBitmap.h"
#include "imaging/WmfFile.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

// The encoder shared by every save: created by the first one, kept for the
// whole run; each save sets its own quality.
JpegEncoder& sharedEncoder()
{
    static std::unique_ptr<JpegEncoder> encoder;
    if (!encoder)
        encoder = std::make_unique<JpegEncoder>();
    return *encoder;
}

// n / d rounded to nearest, ties to even (d > 0).
int64_t divideRoundHalfEven(int64_t n, int64_t d)
{
    // Division truncates towards zero, so a negative remainder is moved into 0..d-1 and the
    // quotient lowered to match. For -250 / 100, q = -2 and r = -50 become -3 and 50; the tie then
    // meets an odd q and gives -2.
    int64_t q = n / d;
    int64_t r = n % d;
    if (r < 0) {
        r += d;
        --q;
    }
    // A tie moves up only from an odd quotient: 250 / 100 stays at 2, while 350 / 100 goes from 3
    // to 4.
    if (2 * r > d || (2 * r == d && (q & 1)))
        ++q;
    return q;
}

bool isHeif(const QString& ext)
{
    return ext == QLatin1String(".HEIC") || ext == QLatin1String(".HEIF") || ext == QLatin1String(".AVIF");
}

// HEIC/HEIF/AVIF through libheif, WebP and TIFF through Qt's readers.
bool loadCameraOrWebPicture(Picture& target, const QString& path, const QString& ext)
{
    Bitmap24 decoded;
    if (isHeif(ext)) {
        if (!ReadHeifFile(path, decoded))
            return false;
    } else {
        // The extension without its dot and in lower case names the format, so ".TIFF" asks for
        // "tiff".
        const QImage image = ReadQtPicture(path, ext.mid(1).toLower().toLatin1(), PictureFormat::FromType);
        if (image.isNull())
            return false;
        // A 24-bit bitmap has no alpha channel, so transparency has to be resolved against a
        // background here.
        decoded = FlattenOnWhite(image);
    }
    target = Picture(std::move(decoded));
    return true;
}

bool loadRoute(Picture& target, const QString& path, const std::atomic<bool>* cancel)
{
    const QString ext = UpperExtension(path);
    if (ext == QLatin1String(".BMP")) {
        // Read into a local first, so a failure halfway cannot leave the target half replaced.
        Picture loaded;
        if (!ReadWindowsBitmap(path, loaded))
            return false;
        target = std::move(loaded);
        return true;
    }
    if (IsJpegExtension(ext)) {
        Bitmap24 decoded;
        JpegDecodeOptions options;
        // The cancel flag goes to this decoder only; the other routes run to their end once
        // started.
        options.cancel = cancel;
        if (!DecodeJpegFile(path, decoded, options).ok)
            return false;
        target = Picture(std::move(decoded));
        return true;
    }
    if (ext == QLatin1String(".GIF")) {
        // A GIF that cannot be read still counts as loaded.
        Bitmap24 frame;
        // This catch also takes std::bad_alloc, so on this route memory failure never reaches the
        // handler in DecodeImageFile and is reported as success too.
        try {
            if (ReadGifFirstFrame(path, frame))
                target = Picture(std::move(frame));
        } catch (const std::exception&) {
        }
        return true;
    }
    if (ext == QLatin1String(".WMF")) {
        Bitmap24 drawn;
        if (!RenderWmfFile(path, drawn))
            return false;
        target = Picture(std::move(drawn));
        return true;
    }
    if (IsCameraOrWebFormat(ext))
        return loadCameraOrWebPicture(target, path, ext);
    return true;
}

} // namespace

QString UpperExtension(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A slash after the last dot means that the dot belongs to a folder: "/a.b/photo" has no
    // extension.
    if (dot < 0 || path.indexOf(QLatin1Char('/'), dot) >= 0)
        return {};
    return path.mid(dot).toUpper();
}

bool IsJpegExtension(const QString& upperExtension)
{
    return upperExtension == QLatin1String(".JPG") || upperExtension == QLatin1String(".JPEG");
}

bool IsCameraOrWebFormat(const QString& upperExtension)
{
    static const char* const formats[] = {".HEIC", ".HEIF", ".AVIF", ".WEBP", ".TIF", ".TIFF"};
    for (const char* format : formats)
        if (upperExtension == QLatin1String(format))
            return true;
    return false;
}

bool TImageFunctions::LoadImageFile(Picture& target, const QString& path)
{
    // The || skips decoding when the read-ahead has already filled the target.
    return PictureReadAhead::TakeFor(path, target) || DecodeImageFile(target, path);
}

bool TImageFunctions::DecodeImageFile(Picture& target, const QString& path, const std::atomic<bool>* cancel)
{
    // Only memory failure becomes false; other exceptions pass through to the caller.
    try {
        return loadRoute(target, path, cancel);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool TImageFunctions::SaveImageFile(const Bitmap24& bitmap, const QString& path, int quality, SaveNotice notice,
                                    const QString& metadataFrom)
{
    return save(nullptr, &bitmap, path, quality, notice, metadataFrom);
}

bool TImageFunctions::SaveImageFile(const Picture& picture, const QString& path, int quality, SaveNotice notice,
                                    const QString& metadataFrom)
{
    return save(&picture, nullptr, path, quality, notice, metadataFrom);
}

// Exactly one of picture and bitmap is non-null, as the two overloads pass them; the branches rely
// on this when they dereference bitmap after finding picture null.
bool TImageFunctions::save(const Picture* picture, const Bitmap24* bitmap, const QString& path, int quality,
                           SaveNotice notice, const QString& metadataFrom)
{
    JpegEncoder& encoder = sharedEncoder();
    const QString ext = UpperExtension(path);
    // Stays true when no route matches the extension, so such a save still reaches the changed
    // hook below.
    bool ok = true;
    try {
        if (ext == QLatin1String(".BMP")) {
            const QByteArray bytes = picture ? EncodeWindowsBitmap(*picture) : EncodeWindowsBitmap(*bitmap);
            // An empty result means that encoding failed. It is tested before the write so that an
            // existing file is not replaced with nothing.
            ok = !bytes.isEmpty() && WriteImageBytes(path, bytes);
        } else if (IsJpegExtension(ext)) {
            // Declared outside the branches because source may point to it until encoding ends.
            Bitmap24 converted;
            const Bitmap24* source = bitmap;
            if (picture) {
                if (picture->is24Bit()) {
                    source = &picture->bitmap();
                } else {
                    converted = picture->to24Bit();
                    source = &converted;
                }
            }
            // Read before the write: the source may be the file written.
            JpegMetadata metadata = ReadJpegMetadataFile(metadataFrom);
            PrepareMetadataForSave(metadata, source->width(), source->height());
            QByteArray bytes;
            // The encoder outlives the call and would otherwise keep the previous save's quality.
            encoder.setQuality(quality);
            ok = encoder.encode(*source, bytes, nullptr, &metadata) && WriteImageBytes(path, bytes);
            if (ok && notice == SaveNotice::Viewer && Hooks().reloadCurrentThumbnail) {
                // The file is already written here. Without this inner catch, a std::bad_alloc
                // from the hook would reach the outer handler and turn a finished save into a
                // reported failure.
                try {
                    Hooks().reloadCurrentThumbnail();
                } catch (...) {
                }
            }
        }
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok) {
        // Shown for Quiet saves as well; notice governs only the hooks.
        ShowError(SaveErrorText());
        return false;
    }
    if (notice == SaveNotice::Viewer && Hooks().setImageChanged)
        Hooks().setImageChanged(false);
    return true;
}

void TImageFunctions::ScaleByPercent(int& height, int& width, int percent)
{
    // The product is taken in 64 bits, since 50000 * 50000 already exceeds an int. With percent
    // 50, 333 gives 166.5 and rounds to 166, while 335 gives 167.5 and rounds to 168.
    height = int(divideRoundHalfEven(int64_t(height) * percent, 100));
    width = int(divideRoundHalfEven(int64_t(width) * percent, 100));
}

// A non-zero targetHeight wins even when targetWidth is given too. For a 400 × 300 source,
// targetHeight 150 gives 400 * 0.5 = 200; with targetHeight 0, targetWidth 200 gives 300 * 0.5 =
// 150.
int TImageFunctions::ProportionalSide(int width, int height, int targetHeight, int targetWidth)
{
    // nearbyint rounds to nearest, ties to even, in the default rounding mode.
    if (targetHeight != 0)
        return height == 0 ? 0 : int(std::nearbyint(width * (double(targetHeight) / height)));
    return width == 0 ? 0 : int(std::nearbyint(height * (double(targetWidth) / width)));
}

ImageSaveHooks& TImageFunctions::Hooks()
{
    // Built on the first call and returned by reference, so what the viewer assigns here is what
    // later saves call.
    static ImageSaveHooks hooks;
    return hooks;
}

QString TImageFunctions::SaveErrorText()
{
    return QStringLiteral("O arquivo não pode ser salvo. Verifique se ele está definido como somente para leitura "
                          "ou se algum outro software está utilizando-o.");
}

bool LoadBitmapFile(Bitmap24& bitmap, const QString& path)
{
    try {
        if (UpperExtension(path) == QLatin1String(".JPG")) {
            Bitmap24 decoded;
            if (!DecodeJpegFile(path, decoded).ok)
                return false;
            bitmap = std::move(decoded);
            return true;
        }
        Picture picture;
        if (!ReadWindowsBitmap(path, picture))
            return false;
        picture.convertTo24Bit();
        // The picture is a local about to be destroyed, so its pixels can be moved out instead of
        // copied.
        bitmap = std::move(picture.bitmap());
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool SaveBitmapFile(const Bitmap24& bitmap, const QString& path)
{
    try {
        const QString ext = UpperExtension(path);
        if (ext == QLatin1String(".BMP")) {
            const QByteArray bytes = EncodeWindowsBitmap(bitmap);
            return !bytes.isEmpty() && WriteImageBytes(path, bytes);
        }
        if (ext == QLatin1String(".JPG")) {
            // A local encoder keeps its default quality, whatever the last save set on the shared
            // one.
            JpegEncoder encoder; // codec default quality 90
            QByteArray bytes;
            return encoder.encode(bitmap, bytes) && WriteImageBytes(path, bytes);
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
