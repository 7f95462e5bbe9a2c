// Unpacking a project archive into the working folder without trusting it.
#include "editor/clLmbFile.h"

#include <QFile>

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

QByteArray clLmbFile::PlainMemberName(const char* name)
{
    const QByteArray bytes(name ? name : "");
    // A null name was turned into an empty one above and is refused here with it. The 255 counts
    // bytes, not characters, as file systems commonly do for one name.
    if (bytes.isEmpty() || bytes == "." || bytes == ".." || bytes.size() > 255)
        return {};
    for (const char c : bytes) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would compare as -61 and be refused as a
        // control byte; the cast keeps it at 195.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '/' || c == '\\')
            return {};
    }
    return bytes;
}

QByteArray clLmbFile::MemberPath(const char* name, int maxFolderDepth)
{
    // The split keeps empty parts, so "/a", "a//b" and the folder entry "a/" each hold one, and
    // PlainMemberName refuses it. At depth 0, "a/b" already fails on its two parts.
    const QList<QByteArray> parts = QByteArray(name ? name : "").split('/');
    if (parts.size() > maxFolderDepth + 1)
        return {};
    QList<QByteArray> plain;
    for (const QByteArray& part : parts) {
        plain << PlainMemberName(part.constData());
        if (plain.back().isEmpty())
            return {};
    }
    return plain.join('/');
}

namespace {

// What Plan passes on to Extraction. The size is the unpacked size the archive declares; CopyData
// later holds the real data to it.
struct Member {
    zip_uint64_t index = 0;
    QByteArray name;
    zip_uint64_t size = 0;
};

// A link, device, folder or pipe stored with Unix attributes.
bool IsSpecialFile(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Attributes that cannot be read count as special, so the member is skipped rather than
    // guessed to be a regular file.
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return true;
    if (system != ZIP_OPSYS_UNIX)
        return false;
    // The Unix mode sits in the upper 16 bits: 0x81A4 is octal 100644, a regular file, and 0xA1FF
    // is octal 120777, a link. A type of 0 means none was recorded and passes as a regular file.
    const mode_t type = (attributes >> 16) & S_IFMT;
    return type != 0 && type != S_IFREG;
}

// The member when it may be written: a plain name, a regular file, not
// encrypted, compressed in a way the library reads.
bool Extractable(zip_t* archive, zip_uint64_t index, int maxFolderDepth, Member* member)
{
    zip_stat_t st;
    zip_stat_init(&st);
    // A member without a declared size is refused, because the limits in Plan and the check in
    // CopyData both depend on it.
    if (zip_stat_index(archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return false;
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        return false;
    if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0))
        return false;
    if (IsSpecialFile(archive, index))
        return false;
    // The stored bytes are checked too: a legacy code page turns control
    // bytes into printable characters.
    if (clLmbFile::MemberPath(zip_get_name(archive, index, ZIP_FL_ENC_RAW), maxFolderDepth).isEmpty())
        return false;
    member->index = index;
    // The decoded name is the one written to disk, so it must pass the same test as the raw bytes;
    // the return below depends on it.
    member->name = clLmbFile::MemberPath(zip_get_name(archive, index, ZIP_FL_ENC_GUESS), maxFolderDepth);
    member->size = st.size;
    return !member->name.isEmpty();
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    // write may take fewer bytes than asked: if 40000 of 65536 go out, the loop continues with the
    // other 25536. An interrupted call is repeated.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the planned members below one open folder. It owns neither the archive nor the folder
// descriptor: ExtractArchive closes both, after the last Copy. The buffer is shared by successive
// members.
class Extraction {
public:
    Extraction(zip_t* archive, int folder) : m_archive(archive), m_folder(folder) {}

    // Copies one member into a new file of the folder (its own folders made
    // there first); a name already taken (a repeated member) is skipped.
    LmbExtract Copy(const Member& member, LmbExtractResult& result)
    {
        QList<QByteArray> parts = member.name.split('/');
        // Taking the file name off leaves only the folders; for a bare name the list is empty and
        // OpenFolders returns m_folder itself.
        const QByteArray fileName = parts.takeLast();
        const int folder = OpenFolders(parts);
        if (folder < 0) {
            result.detail = QString::fromLocal8Bit(std::strerror(errno));
            return LmbExtract::WriteFailed;
        }
        // With O_EXCL a name already present, even as a link, gives EEXIST, so an existing file is
        // never overwritten.
        const int fd = ::openat(folder, fileName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Closing the folder may change errno, which the tests below still need to tell a repeated
        // name from a real failure.
        const int openError = errno;
        if (folder != m_folder)
            ::close(folder);
        errno = openError;
        if (fd < 0) {
            if (errno == EEXIST) {
                ++result.skipped;
                // Reported as success so that the loop in ExtractArchive goes on to the next
                // member.
                return LmbExtract::Extracted;
            }
            result.detail = QString::fromLocal8Bit(std::strerror(errno));
            return LmbExtract::WriteFailed;
        }
        // Counted once the file exists, before its data is copied, so a member that fails later is
        // included.
        ++result.written;
        const LmbExtract status = CopyData(member, fd, result);
        // close can be the first call to report a failed write. Its error is used only after a
        // good copy, so that an earlier reason is not overwritten.
        if (::close(fd) != 0 && status == LmbExtract::Extracted) {
            result.detail = QString::fromLocal8Bit(std::strerror(errno));
            return LmbExtract::WriteFailed;
        }
        return status;
    }

private:
    // The folder of the path under the target, each level made when missing
    // and entered without following links; -1 (errno set) on failure. The
    // target's own descriptor is returned for an empty path.
    int OpenFolders(const QList<QByteArray>& path)
    {
        int folder = m_folder;
        for (const QByteArray& part : path) {
            // An existing folder is fine, since several members may share it. If the name belongs
            // to a file or a link instead, the openat below refuses it.
            if (::mkdirat(folder, part.constData(), 0755) != 0 && errno != EEXIST) {
                const int error = errno;
                if (folder != m_folder)
                    ::close(folder);
                errno = error;
                return -1;
            }
            const int next = ::openat(folder, part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            const int error = errno;
            // Each level's descriptor is closed once the next has been tried, so only the deepest
            // stays open, for Copy to close. m_folder is left open for the following members.
            if (folder != m_folder)
                ::close(folder);
            errno = error;
            if (next < 0)
                return -1;
            folder = next;
        }
        return folder;
    }

    // The member's data, never more than its header declares.
    LmbExtract CopyData(const Member& member, int fd, LmbExtractResult& result)
    {
        zip_file_t* file = zip_fopen_index(m_archive, member.index, 0);
        if (!file) {
            result.detail = QString::fromLocal8Bit(zip_strerror(m_archive));
            return LmbExtract::Damaged;
        }
        zip_uint64_t total = 0;
        LmbExtract status = LmbExtract::Extracted;
        for (;;) {
            const zip_int64_t n = zip_fread(file, m_buffer.data(), m_buffer.size());
            if (n < 0) {
                result.detail = QString::fromLocal8Bit(zip_file_strerror(file));
                status = LmbExtract::Damaged;
                break;
            }
            if (n == 0)
                break;
            total += static_cast<zip_uint64_t>(n);
            // Checked before the write, so the block that passes the declared size never reaches
            // the file. With 100000 declared, a first block of 65536 is written, and a second of
            // more than 34464 ends the copy.
            if (total > member.size) {
                result.detail = QStringLiteral("dados além do tamanho declarado");
                status = LmbExtract::Damaged;
                break;
            }
            if (!WriteAll(fd, m_buffer.data(), static_cast<std::size_t>(n))) {
                result.detail = QString::fromLocal8Bit(std::strerror(errno));
                status = LmbExtract::WriteFailed;
                break;
            }
        }
        zip_fclose(file);
        // Data that ends early is damage too; the short file stays in the folder.
        if (status == LmbExtract::Extracted && total != member.size) {
            result.detail = QStringLiteral("dados menores que o tamanho declarado");
            status = LmbExtract::Damaged;
        }
        return status;
    }

    zip_t* m_archive;
    int m_folder;
    std::vector<char> m_buffer = std::vector<char>(1 << 16);
};

// The members to write, checked against the limits before anything is
// written.
LmbExtract Plan(zip_t* archive, const LmbLimits& limits, std::vector<Member>& members, LmbExtractResult& result)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || count > limits.maxMembers)
        return LmbExtract::TooMany;
    int64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        Member member;
        if (!Extractable(archive, i, limits.maxFolderDepth, &member)) {
            // An unsuitable member is only counted; it does not stop the others and adds nothing
            // to the total.
            ++result.skipped;
            continue;
        }
        // This test comes before the cast below: a declared size beyond the int64_t range would
        // turn negative and lower the total.
        if (member.size > static_cast<zip_uint64_t>(limits.maxMemberBytes))
            return LmbExtract::TooLarge;
        total += static_cast<int64_t>(member.size);
        if (total > limits.maxTotalBytes)
            return LmbExtract::TooLarge;
        members.push_back(std::move(member));
    }
    return LmbExtract::Extracted;
}

} // namespace

LmbExtractResult clLmbFile::ExtractArchive(const QString& zipPath, const QString& folder, const LmbLimits& limits)
{
    LmbExtractResult result;
    int code = 0;
    // ZIP_CHECKCONS makes the library check the archive's headers more strictly and refuse it when
    // they disagree.
    zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        zip_error_t why;
        zip_error_init_with_code(&why, code);
        result.detail = QString::fromLocal8Bit(zip_error_strerror(&why));
        zip_error_fini(&why);
        // The status is still Unreadable, its initial value.
        return result;
    }
    std::vector<Member> members;
    // Planning comes before the folder is opened, so an archive over a limit leaves the folder
    // untouched.
    result.status = Plan(archive, limits, members, result);
    // Without its trailing "/", so that a link in the folder's place is
    // refused rather than followed.
    QString folderPath = folder;
    // The size test keeps "/" itself from becoming an empty path.
    while (folderPath.size() > 1 && folderPath.endsWith(QLatin1Char('/')))
        folderPath.chop(1);
    // Files are created relative to this descriptor, so renaming or replacing the folder's path
    // during the extraction does not redirect them.
    const int dir = result.status == LmbExtract::Extracted
                        ? ::open(QFile::encodeName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                        : -1;
    if (result.status == LmbExtract::Extracted && dir < 0) {
        result.status = LmbExtract::WriteFailed;
        result.detail = QString::fromLocal8Bit(std::strerror(errno));
    }
    if (dir >= 0) {
        Extraction extraction(archive, dir);
        for (const Member& member : members) {
            // The first failure ends the loop and becomes the result. With no members to write,
            // the status from Plan stands.
            result.status = extraction.Copy(member, result);
            if (result.status != LmbExtract::Extracted)
                break;
        }
        ::close(dir);
    }
    // Closes the archive without writing to it; it was only read.
    zip_discard(archive);
    return result;
}
