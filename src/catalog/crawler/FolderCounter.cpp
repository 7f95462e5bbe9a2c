/*
 * Decides when a folder has enough photos to be listed, keeping the state of one folder at a time.
 * The caller tests type and size first and passes only qualifying files to Count.
 */
#include "catalog/crawler/FolderCounter.h"

#include <algorithm>
#include <array>

namespace crawler {

FolderCounter::FolderCounter(int minCount, qint64 minSizeKB, const QString& acceptedTypes)
    : m_minCount(minCount), m_minBytes(minSizeKB * 1024), m_types(acceptedTypes.toUtf8())
{
}

bool FolderCounter::TypeAccepted(std::string_view fileName) const
{
    const size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos || dot + 1 >= fileName.size())
        return false;
    const std::string_view ext = fileName.substr(dot + 1);
    // Extensions longer than any type name cannot occur in the line.
    std::array<char, 64> upper{};
    if (ext.size() > upper.size() || ext.size() > size_t(m_types.size()))
        return false;
    std::transform(ext.begin(), ext.end(), upper.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; });
    return std::string_view(m_types.constData(), m_types.size()).find(std::string_view(upper.data(), ext.size()))
           != std::string_view::npos;
}

// Returns true once per uninterrupted run of files from one folder. With m_minCount 3 the first
// two files return false, the third sets FolderListed and returns true, and later ones return
// false without being counted.
bool FolderCounter::Count(const QString& folder)
{
    if (folder != CountedFolder) {
        CountedFolder = folder;
        ImagesInFolder = 0;
        FolderListed = false;
    }
    if (FolderListed)
        return false;
    ++ImagesInFolder;
    if (ImagesInFolder < m_minCount)
        return false;
    FolderListed = true;
    return true;
}

} // namespace crawler
