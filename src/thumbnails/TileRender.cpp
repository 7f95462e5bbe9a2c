/*
 * Turns a picture file into the small bitmap that a tile or a folder preview shows, and writes
 * dates onto finished bitmaps. Tiles and previews take the same path: load the file, work out the
 * final size from its base size, then resample or crop. The size rule travels into the loader as a
 * callback, because a JPEG's decoding scale has to be chosen before its pixels exist. A file that
 * cannot be loaded ends as an empty bitmap. JPEG tiles run through here on several worker threads
 * at once, and the only state kept between calls is a read buffer per thread.
 */
#include "thumbnails/TileRender.h"

#include "imaging/CLNegImage.h"
#include "imaging/HeifFile.h"
#include "imaging/JpegDecoder.h"
#include "imaging/Picture.h"
#include "imaging/PictureMemory.h"
#include "imaging/QtPictureRead.h"
#include "imaging/Resample.h"
#include "imaging/TImageFunctions.h"
#include "thumbnails/JpegEighthDecoder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QThread>

namespace {

// The dot is kept in the result. A dot before the last slash belongs to a folder, so "/a.b/photo"
// gives an empty string, as does a name with no dot.
QString lowerExtension(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return dot > slash ? path.mid(dot).toLower() : QString();
}

bool loadJpeg(const QString& path, const NeededSize& needed, TileSource& source)
{
    // A worker reads photo after photo into one buffer of its own, already
    // mapped after the first; the UI thread keeps none.
    static thread_local WholeFile workerCopy;
    WholeFile uiCopy;
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object the call counts as the UI thread, so its buffer is freed on
    // return instead of staying with the thread.
    WholeFile& copy = !app || QThread::currentThread() == app->thread() ? uiCopy : workerCopy;
    if (!ReadWholeFileInto(path, copy))
        return false;
    const std::size_t size = copy.size;
    const uint8_t* data = copy.data.get();
    int width = 0, height = 0;
    if (!ReadJpegSize(data, size, width, height))
        return false;
    // libjpeg's half scale: each side halved, rounded up.
    source.baseWidth = (width + 1) / 2;
    source.baseHeight = (height + 1) / 2;
    // For a 4000 x 3000 photo the base is 2000 x 1500. A 110 x 110 fit is covered by the 500 x 375
    // eighth; a focal fit of 640 x 480 is not, so the general decoder runs. It also takes over
    // when the quick reader fails.
    const QSize need = needed(source.baseWidth, source.baseHeight);
    // At one eighth only the DC terms count: the quick reader does that much.
    if ((width + 7) / 8 >= need.width() && (height + 7) / 8 >= need.height() && DecodeJpegEighth(data, size, source.picture))
        return true;
    JpegDecodeOptions options;
    options.atLeastWidth = qMax(1, need.width());
    options.atLeastHeight = qMax(1, need.height());
    return DecodeJpeg(data, size, source.picture, options).ok;
}

bool loadByQtReader(const QString& path, const QString& extension, Bitmap24& out)
{
    QImage image = ReadQtPicture(path, extension.mid(1).toLatin1(), PictureFormat::FromType);
    if (image.isNull())
        return false;
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB888);
        flat.fill(Qt::white);
        // The painter is a temporary, so it has finished with flat before the next statement
        // shares flat's pixels.
        QPainter(&flat).drawImage(0, 0, image);
        image = flat;
    }
    out = Bitmap24::fromQImage(image);
    return !out.isNull();
}

QFont dateFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Pixels rather than points keep the text the same size on the bitmap whatever the screen's
    // resolution.
    font.setPixelSize(10);
    return font;
}

QString shortDate(const QDate& day)
{
    return QLocale().toString(day, QLocale::ShortFormat);
}

// Text whose cell's top-left corner is at (x, y), as a canvas writes it.
void textAt(QPainter& painter, int x, int y, const QString& text)
{
    // drawText places the baseline, so the ascent is added to turn the top of the cell into a
    // baseline.
    painter.drawText(QPoint(x, y + QFontMetrics(painter.font()).ascent()), text);
}

} // namespace

TileFit FitTile(int width, int height, int viewMode)
{
    TileFit fit{width, height, false};
    if (viewMode == 1) {
        CLNegImage::FitWithin(kThumbFit, kThumbFit, fit.height, fit.width);
        return fit;
    }
    CLNegImage::FitWithin(kFocalWidth, kFocalHeight, fit.height, fit.width);
    // A 2000 x 300 base fits to 640 x 96, too low to fill a tile, so the fit starts again from the
    // original size. FitWithin changes its arguments in place, hence the reset.
    if (fit.width < kTileSize || fit.height < kTileSize) {
        fit = {width, height, false};
        CLNegImage::FitWithin(kThumbFit, kThumbFit, fit.height, fit.width);
    } else {
        fit.crop = true;
    }
    return fit;
}

// The render queue also uses this test to choose between a worker thread and the event loop, so
// changing it moves files to another thread as well as to another decoder.
bool IsJpegName(const QString& path)
{
    return IsJpegExtension(UpperExtension(path));
}

// The callback is called only for JPEG files; callers must fit the others themselves from the base
// size afterwards.
bool LoadTileSource(const QString& path, const NeededSize& needed, TileSource& source)
{
    source = TileSource();
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0)
        return false;
    const QString extension = lowerExtension(path);
    bool ok = false;
    if (IsJpegName(path)) {
        ok = loadJpeg(path, needed, source);
    } else {
        if (extension == QLatin1String(".bmp") || extension == QLatin1String(".gif") || extension == QLatin1String(".wmf")) {
            Picture picture;
            ok = TImageFunctions().LoadImageFile(picture, path) && !picture.isNull();
            if (ok)
                source.picture = picture.to24Bit();
        } else if (extension == QLatin1String(".heic") || extension == QLatin1String(".heif")
                   || extension == QLatin1String(".avif")) {
            ok = ReadHeifFile(path, source.picture, HeifPurpose::Tile);
        } else if (!extension.isEmpty()) {
            ok = loadByQtReader(path, extension, source.picture);
        }
        source.baseWidth = source.picture.width();
        source.baseHeight = source.picture.height();
    }
    // A decoder may fail after filling part of source, so everything is reset and no caller sees a
    // partial picture or a stale size.
    if (!ok || source.picture.isNull()) {
        source = TileSource();
        return false;
    }
    return true;
}

Bitmap24 ApplyTileFit(const Bitmap24& picture, const TileFit& fit)
{
    if (picture.isNull() || fit.width <= 0 || fit.height <= 0)
        return Bitmap24();
    if (!fit.crop) {
        Bitmap24 result(fit.width, fit.height, Bitmap24::Fill::Uninitialised);
        SmoothResize(picture, result, 0);
        return result;
    }
    const Bitmap24 stretched = StretchBilinear(picture, fit.width, fit.height);
    // The offsets centre a 120-pixel tile, not the 118-pixel window: a 640 x 480 fit gives left
    // 260 and top 180. Cropping needs both sides to be at least 120, which FitTile ensures;
    // smaller ones would read outside the stretched picture.
    const int left = fit.width / 2 - kTileSize / 2;
    const int top = fit.height / 2 - kTileSize / 2;
    Bitmap24 window(kFocalWindow, kFocalWindow, Bitmap24::Fill::Uninitialised);
    for (int y = 0; y < kFocalWindow; ++y) {
        const uint8_t* from = stretched.row(top + y) + left * 3;
        std::copy(from, from + kFocalWindow * 3, window.row(y));
    }
    return window;
}

Bitmap24 ProduceTilePicture(const QString& path, int viewMode)
{
    TileFit fit;
    TileSource source;
    const bool ok = LoadTileSource(
        path,
        [&fit, viewMode](int width, int height) {
            fit = FitTile(width, height, viewMode);
            return QSize(fit.width, fit.height);
        },
        source);
    if (!ok)
        return Bitmap24();
    // Files other than JPEG are sized only once they are loaded.
    fit = FitTile(source.baseWidth, source.baseHeight, viewMode);
    return ApplyTileFit(source.picture, fit);
}

Bitmap24 ProducePreviewPicture(const QString& path)
{
    // Both sizes are taken by value, so FitWithin works on copies and the same rule can serve the
    // loader and the final resize.
    const auto previewFit = [](int width, int height) {
        CLNegImage::FitWithin(kPreviewFit, kPreviewFit, height, width);
        return QSize(width, height);
    };
    TileSource source;
    if (!LoadTileSource(path, previewFit, source))
        return Bitmap24();
    const QSize size = previewFit(source.baseWidth, source.baseHeight);
    return ApplyTileFit(source.picture, TileFit{size.width(), size.height(), false});
}

void DrawTileDate(Bitmap24& picture, const QDate& day)
{
    if (picture.isNull())
        return;
    // The text goes through this view into the picture's own pixels; nothing is copied back
    // afterwards.
    QImage canvas = picture.view();
    QPainter painter(&canvas);
    painter.setFont(dateFont());
    const QString text = shortDate(day);
    painter.setPen(Qt::black);
    textAt(painter, 5, 2, text);
    painter.setPen(Qt::white);
    textAt(painter, 6, 3, text);
}

void DrawFolderDate(Bitmap24& picture, const QDate& day)
{
    if (picture.isNull())
        return;
    QImage canvas = picture.view();
    QPainter painter(&canvas);
    painter.setFont(dateFont());
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(QColor(192, 192, 192));
    const QString text = shortDate(day);
    // In opaque mode each pass also fills its text background, covering all but a thin edge of the
    // pass before. Black must stay last to remain readable.
    const struct {
        int x, y;
        Qt::GlobalColor colour;
    } passes[] = {{27, 106, Qt::white}, {29, 108, Qt::white}, {28, 107, Qt::black}};
    for (const auto& pass : passes) {
        painter.setPen(pass.colour);
        textAt(painter, pass.x, pass.y, text);
    }
}
