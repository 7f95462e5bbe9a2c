#pragma once
// The crawler's rule for photo folders. A file qualifies when its extension
// (without the dot, upper-cased) occurs as a piece of the accepted-types line
// ("JPG", "JPEG" and "PEG" all occur in " JPG / JPEG") and it is larger than
// the minimum size. Qualifying files are counted per folder, but the count
// belongs to the folder of the last qualifying file: when a folder's files
// are interrupted by a sub-folder holding qualifying files, its count starts
// again, and the folder may then be listed a second time.
#include <QByteArray>
#include <QString>
#include <string_view>

namespace crawler {

class FolderCounter {
public:
    FolderCounter(int minCount, qint64 minSizeKB, const QString& acceptedTypes);

    // The extension test; an empty extension never qualifies.
    bool TypeAccepted(std::string_view fileName) const;
    // size > minimum size x 1024 bytes.
    bool SizeAccepted(qint64 size) const { return size > m_minBytes; }
    // True when another qualifying file of folder would change nothing (the
    // folder is being counted and already listed), so its size need not be read.
    bool Settled(const QString& folder) const { return FolderListed && folder == CountedFolder; }
    // Counts a qualifying file of folder (the path up to and including its
    // last "/"). True when this file completes the folder's count and the
    // folder is to be listed now.
    bool Count(const QString& folder);

    QString CountedFolder;     // folder of the last qualifying file
    int ImagesInFolder = 0;    // qualifying files counted in CountedFolder
    bool FolderListed = false; // CountedFolder already has its line

private:
    int m_minCount;
    qint64 m_minBytes;
    QByteArray m_types;
};

} // namespace crawler
