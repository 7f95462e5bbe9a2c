/*
 * Copies the files below one folder to the same relative places below another. CopyFolderFiles
 * lists the files first, then rewrites each path, creates its folder when missing and hands the
 * pair to CopyFileOver. A file that fails is counted and the loop goes on.
 */
#include "viewer/FolderCopy.h"

#include "core/CLFileFind.h"
#include "core/FileHelpers.h"
#include "core/FileTransfer.h"

#include <QFile>
#include <QFileInfo>

bool CopyFileOver(const QString& source, const QString& target)
{
    // QFile::copy refuses an existing target, so it serves only for a free name; a dangling link
    // counts as taken.
    const QFileInfo info(target);
    if (!info.exists() && !info.isSymLink())
        return QFile::copy(source, target);
    return CopyFileSafely(source, target);
}

int CopyFolderFiles(const QString& sourceFolder, const QString& targetFolder,
                    const std::function<void(int)>& onCount,
                    const std::function<void(const QString&)>& onFile)
{
    QString source = sourceFolder;
    QString target = targetFolder;
    if (!source.endsWith(QLatin1Char('/')))
        source += QLatin1Char('/');
    if (!target.endsWith(QLatin1Char('/')))
        target += QLatin1Char('/');

    CLFileFind walker;
    walker.Find(source);
    // The list is complete before the first copy, so files written to a target inside the source
    // are not copied again.
    QStringList files = walker.FileList.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (onCount)
        onCount(int(files.size()));
    ForceFolders(target);
    int failures = 0;
    for (const QString& file : files) {
        // The file's place below the target: the source part of its path
        // replaced (first occurrence) by the target.
        QString copy = file;
        const qsizetype at = copy.indexOf(source);
        if (at < 0) {
            ++failures;
            continue;
        }
        // With source "/a/b/" and target "/c/", "/a/b/x/1.jpg" becomes "/c/x/1.jpg".
        copy.replace(at, source.size(), target);
        const QString folder = ParentFolder(copy);
        if (onFile)
            onFile(QFileInfo(file).fileName());
        if (!QFileInfo(folder).isDir())
            ForceFolders(folder);
        if (!CopyFileOver(file, copy))
            ++failures;
    }
    return failures;
}
