#pragma once
// The crawler's folder walker. Find(folder) walks the folder and everything
// below it depth first, in the order the file system lists the entries, and
// calls OnFile for each regular file (a link counts as the file it points to).
//
// A folder is skipped, with everything below it, when its path (with trailing
// "/") holds one of the Exclusions as a case-insensitive piece, or when it
// lies under HomeRoot ("/home/") outside the user's own HomePath. Names
// beginning with "." are skipped, links to folders are never followed, each
// folder (device and inode) is entered once per walker, kernel file systems
// (proc, sysfs, ...) are not entered, and a folder that cannot be read is
// skipped silently.
//
// The walk reads raw byte names (readdir with the entry type) and touches
// the file itself only when asked for its size or date, so a file name that
// is not valid UTF-8 is walked like any other; the texts handed out decode
// such bytes with QFile::decodeName.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <unordered_set>

namespace crawler {

class CLFileFind {
public:
    CLFileFind() = default;
    virtual ~CLFileFind() = default;
    CLFileFind(const CLFileFind&) = delete;
    CLFileFind& operator=(const CLFileFind&) = delete;

    // Pieces of folder paths that exclude a folder (trimmed and compared
    // lower-cased; an empty entry never matches).
    QStringList Exclusions;
    // $HOME, taken at the start of each Find.
    QString HomePath;
    // Folders below this one are skipped unless they lead to or lie inside HomePath.
    QString HomeRoot = QStringLiteral("/home/");
    // The last folder whose exclusion was decided, and the decision.
    QString LastFolder;
    bool Excluded = false;
    // Tested after each entry: when set the walk leaves the folder it is in.
    bool Stop = false;
    // The crawler window's stop flag, read before each folder is entered.
    std::function<bool()> Done;
    // Folder levels kept open while walking deeper; levels below this read
    // their entries into memory first, so a very deep tree cannot exhaust
    // the file descriptors.
    int MaxOpenFolders = 64;

    void SetOnFile(std::function<void()> onFile) { m_onFile = std::move(onFile); }
    // Takes HomePath from the environment and walks the folder. Folders
    // entered by an earlier Find of this walker are not walked again.
    void Find(const QString& folder);

    // The file handed to OnFile. Path texts are decoded from the raw bytes.
    QString CurrentPath() const;
    // Size in bytes; 0 when the file cannot be read any more.
    qint64 CurrentSize() const;
    // Last-write date in the locale's short date format, cut at its first blank.
    QString CurrentDate() const;
    // The raw name of the file, and its folder (raw, with trailing "/").
    std::string_view CurrentName() const { return m_name; }
    std::string_view CurrentFolderBytes() const { return m_path; }
    // The folder of the file, decoded, with trailing "/".
    QString CurrentFolder() const;
    // True when CurrentFolder names that folder again: its raw bytes are
    // valid in the file-name encoding. A folder whose name is not (a name
    // that is not UTF-8) decodes with replacement characters into a path
    // that does not exist.
    bool CurrentFolderDecodes() const;
    // Last-write date (local time) of that folder, as read when it was entered.
    QDate CurrentFolderDay() const;

protected:
    // Opens a folder for reading: name relative to parentFd (or a full path
    // when parentFd is AT_FDCWD). Returns -1 when it cannot be opened.
    virtual int OpenFolder(int parentFd, const char* name, bool followLink);

private:
    struct FolderId {
        dev_t dev;
        ino_t ino;
        bool operator==(const FolderId&) const = default;
    };
    struct FolderIdHash {
        size_t operator()(const FolderId& id) const noexcept
        {
            return std::hash<unsigned long long>()(static_cast<unsigned long long>(id.ino) * 1000003ULL ^ id.dev);
        }
    };

    // Enters the folder m_path (already extended by the caller) when allowed.
    void Walk(int parentFd, const char* name, bool followLink);
    bool IsExcluded(const QString& folder) const;
    void Enumerate(int fd, int depth);
    void HandleEntry(int dirFd, const char* name, unsigned char type, int depth);
    void HandleFile(int dirFd, const char* name, const struct stat* known);
    bool StatCurrent() const;

    std::function<void()> m_onFile;
    QStringList m_exclusions;            // trimmed, lower-cased, non-empty
    std::unordered_set<FolderId, FolderIdHash> m_entered;
    std::string m_path;                  // folder being walked, raw bytes, trailing "/"
    dev_t m_device = 0;                  // device of that folder
    time_t m_folderTime = 0;             // its last-write time
    int m_depth = 0;

    // The current file.
    int m_dirFd = -1;
    std::string_view m_name;
    mutable bool m_statDone = false;
    mutable bool m_statOk = false;
    mutable struct stat m_stat {};
    mutable QString m_folderText;
    mutable bool m_folderTextValid = false;
};

} // namespace crawler
