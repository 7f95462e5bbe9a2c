// Listing and emptying the working folder, and packing it into an archive.
#include "editor/clLmbFile.h"

#include "core/CLFileFind.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

QStringList clLmbFile::ListFiles(const QString& folder)
{
    CLFileFind finder;
    finder.Find(folder);
    return finder.FileList.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

void clLmbFile::DeleteFolderFiles(const QString& folder, const QString& filter)
{
    // A link in the folder's place is not walked: what it points to is not
    // the working folder.
    QString folderPath = folder;
    while (folderPath.size() > 1 && folderPath.endsWith(QLatin1Char('/')))
        folderPath.chop(1);
    if (QFileInfo(folderPath).isSymLink())
        return;
    // Links and hidden names too: whatever an archive or anyone else left
    // there must not survive into the next project.
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (filter.isEmpty() || path.contains(filter))
            QFile::remove(path);
    }
}

namespace {

QString libraryError(zip_t* archive)
{
    return QString::fromLocal8Bit(zip_strerror(archive));
}

// A name beside the target that no file holds yet (the archive is created
// exclusively, so a race only costs another try).
QString TemporaryNameFor(const QString& target)
{
    return target + QStringLiteral(".tmp") + QString::number(QRandomGenerator::global()->generate(), 36);
}

bool IsRegularFile(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SyncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// Opens a new, empty archive at a free temporary name beside the target.
zip_t* CreateArchiveBeside(const QString& target, QString* path, QString* error)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        *path = TemporaryNameFor(target);
        int code = 0;
        if (zip_t* archive = zip_open(QFile::encodeName(*path).constData(), ZIP_CREATE | ZIP_EXCL, &code))
            return archive;
        zip_error_t why;
        zip_error_init_with_code(&why, code);
        *error = QString::fromLocal8Bit(zip_error_strerror(&why));
        zip_error_fini(&why);
        if (code != ZIP_ER_EXISTS)
            break;
    }
    return nullptr;
}

// Adds each regular file of the list under its bare name (the first of two
// equal names wins). False with the reason on the first failure.
bool AddFiles(zip_t* archive, const QStringList& fileList, QString* error)
{
    std::set<QString> names;
    for (const QString& path : fileList) {
        const QString name = QFileInfo(path).fileName();
        if (!IsRegularFile(path) || !names.insert(name).second)
            continue;
        zip_source_t* source = zip_source_file(archive, QFile::encodeName(path).constData(), 0, -1);
        if (!source) {
            *error = libraryError(archive);
            return false;
        }
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            *error = libraryError(archive);
            return false;
        }
        // Bitmaps are large and plain; the fastest level already packs their
        // flat areas well.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
    }
    if (names.empty()) {
        *error = QStringLiteral("nenhum arquivo para gravar");
        return false;
    }
    return true;
}

} // namespace

WriteResult clLmbFile::SaveArchive(const QStringList& fileList, const QString& target)
{
    QString temporary;
    QString error;
    zip_t* archive = CreateArchiveBeside(target, &temporary, &error);
    if (!archive)
        return {false, error};
    if (!AddFiles(archive, fileList, &error)) {
        zip_discard(archive);
        return {false, error};
    }
    // The library writes its own temporary file and renames it to our
    // temporary name only when every byte went out; on failure it removes it.
    if (zip_close(archive) != 0) {
        error = libraryError(archive);
        zip_discard(archive);
        QFile::remove(temporary);
        return {false, error};
    }
    if (QFile::exists(target))
        QFile::setPermissions(temporary, QFile::permissions(target));
    if (!SyncFile(temporary)) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temporary);
        return {false, error};
    }
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temporary);
        return {false, error};
    }
    return {true, {}};
}
