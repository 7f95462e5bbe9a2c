/*
 * Derives cache file names from a path and the file stamps behind it, so a changed image leads to
 * a different name. Image and folder names are built separately, but both have their separators
 * replaced and end in FitCacheName, which enforces the byte limit. FolderCacheName gets its images
 * from FirstImages, so its result also depends on the order in which the directory is read.
 */
#include "thumbnails/CacheNames.h"

#include "core/FileHelpers.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QRegularExpression>

const QString kImageExtensions = QStringLiteral(".jpg.jpeg.gif.png.bmp.ico.wmf.heic.heif.avif.webp.tiff");

namespace {

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// The extension from the last "." of a name, dot included; empty without one.
QString extensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

QString replaceSeparators(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1Char('_'));
    text.replace(QLatin1Char('/'), QLatin1Char('_'));
    text.replace(QLatin1Char(':'), QLatin1Char('-'));
    return text;
}

} // namespace

QStringList FirstImages(const QString& folder)
{
    QStringList names;
    QDirIterator it(withSlash(folder), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Stops at four matches, so a large folder is not read to its end. Nothing is sorted.
    while (it.hasNext() && names.size() < 4) {
        it.next();
        const QString name = it.fileName();
        const QString extension = extensionOf(name).toLower();
        // A substring test: ".tif" passes because it occurs in ".tiff". The empty check is needed
        // because every string contains the empty one.
        if (!extension.isEmpty() && kImageExtensions.contains(extension))
            names << name;
    }
    return names;
}

QString ImageCacheName(const QString& path, int viewMode)
{
    // Stamp 17 and "/a/b.png" give "17_a_b.png.jpg".
    const QString name = QString::number(FileStampOf(path)) + replaceSeparators(path) + QStringLiteral(".jpg");
    return FitCacheName(viewMode == 1 ? name : QStringLiteral("[pcvmf]") + name);
}

QString FolderCacheName(const QString& folderIn)
{
    const QString folder = withSlash(folderIn);
    QString images;
    // Each image goes in front of the earlier ones, so the last found comes first.
    for (const QString& name : FirstImages(folder))
        images = QString::number(FileStampOf(folder + name)) + name + images;
    QString name = QStringLiteral("[fld]") + folder + images;
    name.remove(QLatin1Char('\r'));
    name.remove(QLatin1Char('\n'));
    name = replaceSeparators(name);
    // Dots go before ".jpg" is appended, so the real extension stays.
    name.remove(QLatin1Char('.'));
    name = name.left(230) + QStringLiteral(".jpg");
    // The length includes ".jpg": 196 characters plus 4 keep their vowels, one more loses them.
    if (name.size() > 200)
        name.remove(QRegularExpression(QStringLiteral("[aeiouAEIOU]")));
    return FitCacheName(name);
}

QString FitCacheName(const QString& name)
{
    constexpr qsizetype kMaxBytes = 255;
    if (name.toUtf8().size() <= kMaxBytes)
        return name;
    const QString tail = QLatin1Char('~')
                         + QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(16))
                         + QStringLiteral(".jpg");
    // The tail takes 1 + 16 + 4 = 21 bytes, which leaves 234 for the beginning of the name.
    const qsizetype room = kMaxBytes - tail.size();
    // Whole code points only: a surrogate pair is kept or dropped together.
    qsizetype end = 0, bytes = 0;
    while (end < name.size()) {
        const qsizetype width = name.at(end).isHighSurrogate() && end + 1 < name.size() ? 2 : 1;
        const qsizetype length = name.mid(end, width).toUtf8().size();
        // With 233 bytes used, a two-byte character no longer fits, and the result is 254 bytes
        // long.
        if (bytes + length > room)
            break;
        bytes += length;
        end += width;
    }
    return name.left(end) + tail;
}
