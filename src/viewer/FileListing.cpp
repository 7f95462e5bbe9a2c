/*
 * Reads a folder into rows for a file list and holds the name rules that go with it. ListFolder
 * filters the entries through IsListedExtension and fills in the icon and texts; the extension
 * tests all go through FileExtension and ignore case. FreeCopyTarget looks at the disk for a free
 * name but creates nothing, while IsPlainEntryName judges the text alone.
 */
#include "viewer/FileListing.h"

#include "imaging/TImageFunctions.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>

QString FileExtension(const QString& name)
{
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot inside a folder name does not count: "/a.b/c" has its last dot before its last slash
    // and gives an empty extension. With neither character both positions are -1, which is empty
    // too.
    return dot > slash ? name.mid(dot) : QString();
}

bool IsListedExtension(const QString& name)
{
    const QString ext = FileExtension(name).toLower();
    // The empty test is needed because contains() is true for an empty string, which would list
    // files without an extension.
    return !ext.isEmpty() && QLatin1String(kListedExtensions).contains(ext);
}

int ExtensionIconIndex(const QString& name)
{
    const QString ext = FileExtension(name).toLower();
    if (ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg") || IsCameraOrWebFormat(ext.toUpper()))
        return 1;
    if (ext == QLatin1String(".bmp"))
        return 2;
    if (ext == QLatin1String(".gif"))
        return 3;
    if (ext == QLatin1String(".wmf"))
        return 4;
    if (ext == QLatin1String(".png"))
        return 5;
    if (ext == QLatin1String(".ico"))
        return 6;
    return -1;
}

QString FileSizeText(qint64 bytes)
{
    return QString::number(bytes / 1024 + 1) + QLatin1String("KB");
}

QList<FileListEntry> ListFolder(const QString& folder)
{
    QString base = folder;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    QList<FileListEntry> entries;
    // Every entry, hidden ones included, in the order the file system gives.
    QDirIterator it(base, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = info.fileName();
        QString path = (base + name).trimmed();
        const qsizetype doubled = path.indexOf(QLatin1String("//"));
        // Drops one slash of the first pair, so "/a//b" becomes "/a/b". A path that still holds a
        // pair afterwards is not taken for a folder.
        if (doubled >= 0)
            path.remove(doubled, 1);
        // The iterator has already looked at the entry itself; only a path
        // the tidying changed is looked at again.
        const bool isFolder =
            !path.contains(QLatin1String("//")) && (path == info.filePath() ? info.isDir() : QFileInfo(path).isDir());
        // Folders skip the extension test, so one named "old.txt" is still listed.
        if (!isFolder && !IsListedExtension(name))
            continue;
        FileListEntry entry;
        entry.name = name;
        entry.path = path;
        entry.isFolder = isFolder;
        entry.iconIndex = isFolder ? -1 : ExtensionIconIndex(name);
        // A folder's own size says nothing of its contents: none is shown.
        if (!isFolder)
            entry.sizeText = FileSizeText(info.size());
        entry.modified = info.lastModified();
        entry.dateText = entry.modified.toString(QStringLiteral("dd/MM/yyyy"));
        entries.append(entry);
    }
    return entries;
}

namespace {
// A dangling symbolic link occupies its name too.
bool occupied(const QString& path)
{
    // exists() follows a link and is false when its target is gone, hence the second test.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}
} // namespace

QString FreeCopyTarget(const QString& destination)
{
    if (!occupied(destination))
        return destination;
    const QString ext = FileExtension(destination);
    const QString stem = destination.left(destination.size() - ext.size());
    for (int n = 1; n <= 1000; ++n) {
        // The number goes before the extension: "/p/a.jpg" is tried as "/p/a_1.jpg", then
        // "/p/a_2.jpg".
        const QString candidate = stem + QLatin1Char('_') + QString::number(n) + ext;
        if (!occupied(candidate))
            return candidate;
    }
    return QString();
}

bool IsPlainEntryName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}
