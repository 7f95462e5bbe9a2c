#pragma once
// The archive and folder helpers of the editor's project file: a ZIP archive
// whose members are the bare names of the files of one working folder.
//
// Extraction trusts nothing in the archive: only plain names are written
// (no "..", "\" or control characters; folders only where the caller allows
// them, each a plain name created inside the target), links, devices and
// encrypted members are skipped, every file is created new without following
// links, and the member count and the bytes written are capped.
#include "core/SafeWrite.h"
#include "imaging/ImageLimits.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

struct LmbLimits {
    int maxMembers = 4096;
    // A layer bitmap as large as the picture readers take, with its header.
    int64_t maxMemberBytes = kMaxDecodedBytes + (int64_t(1) << 20);
    int64_t maxTotalBytes = int64_t(8) << 30;
    // Folder levels a member name may have ("a/b/name" has two); 0 takes
    // bare names only. Each level must be a plain name as well.
    int maxFolderDepth = 0;
};

enum class LmbExtract {
    Extracted,
    Unreadable,  // not a ZIP archive, or it cannot be opened
    TooMany,     // more members than the limit
    TooLarge,    // a member or the sum of the members passes its limit
    Damaged,     // a member's data does not match its header or cannot be read
    WriteFailed, // the folder cannot take a file (full disk, no rights)
};

struct LmbExtractResult {
    LmbExtract status = LmbExtract::Unreadable;
    int written = 0; // files created
    int skipped = 0; // members left out as unsafe or unsupported
    QString detail;  // the library's or system's reason, when not extracted
};

class clLmbFile {
public:
    // Full paths of every file under the folder, sub-folders included.
    static QStringList ListFiles(const QString& folder);
    // Deletes the listed files, or with a filter only those whose full path
    // contains it (links are deleted, never followed); a file that cannot be
    // deleted is left and the others go on.
    static void DeleteFolderFiles(const QString& folder, const QString& filter = QString());
    // Packs the regular files of the list, each under its bare name, into a
    // new archive that replaces target only once it is completely written and
    // synced; on any failure target is left as it was and nothing else stays.
    static WriteResult SaveArchive(const QStringList& fileList, const QString& target);
    // Writes the members of the archive into the folder (which must exist),
    // as described at the top of this file. On a failure the files written
    // so far stay; the caller empties the folder.
    static LmbExtractResult ExtractArchive(const QString& zipPath, const QString& folder,
                                           const LmbLimits& limits = LmbLimits());
    // The name a member may be written under, or the empty text when it must
    // not be written.
    static QByteArray PlainMemberName(const char* name);
    // The same for a name with up to maxFolderDepth folders before it: the
    // plain names joined by "/", or the empty text.
    static QByteArray MemberPath(const char* name, int maxFolderDepth);
};
