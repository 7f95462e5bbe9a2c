/*
 * Checks the three decisions taken on a file: whether its extension is accepted, whether it is
 * large enough, and whether it brings its folder to the minimum count. The counter remembers a
 * single folder with its count, so the order in which files arrive decides what is listed.
 */
#include "catalog/crawler/FolderCounter.h"

#include <gtest/gtest.h>

using crawler::FolderCounter;

namespace {

TEST(FolderCounter, ExtensionOccursAsAPieceOfTheAcceptedTypes)
{
    // The extension after the last dot is looked up as a substring, ignoring case: "peg" passes
    // because it lies inside "JPEG", while "jpegx" does not. An empty extension is refused.
    const FolderCounter counter(3, 20, QStringLiteral(" JPG / JPEG; GIF"));
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {
        {"a.jpg", true},  {"a.JPG", true},    {"a.jpeg", true},  {"a.Jpeg", true}, {"a.peg", true},
        {"a.gif", true},  {"a.b.gif", true},  {"a.png", false},  {"a.bmp", false}, {"a.jpg.txt", false},
        {"semponto", false}, {"a.", false},   {"a.jpegx", false}, {"a.\xff", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(counter.TypeAccepted(c.name), c.accepted);
    }
    EXPECT_FALSE(FolderCounter(3, 20, QString()).TypeAccepted("a.jpg"));
}

TEST(FolderCounter, SizeMustExceedTheMinimumKilobytes)
{
    const FolderCounter counter(3, 20, QStringLiteral(" JPG"));
    // 20 KB is 20 * 1024 = 20480 bytes, and the size must be above it. With a minimum of 0 an
    // empty file is still refused.
    EXPECT_FALSE(counter.SizeAccepted(20480));
    EXPECT_TRUE(counter.SizeAccepted(20481));
    EXPECT_TRUE(FolderCounter(3, 0, QString()).SizeAccepted(1));
    EXPECT_FALSE(FolderCounter(3, 0, QString()).SizeAccepted(0));
}

TEST(FolderCounter, CountBelongsToTheFolderOfTheLastQualifyingFile)
{
    // Each step: the folder of a qualifying file, and whether it is listed then.
    const struct {
        const char* name;
        std::vector<std::pair<QString, bool>> steps;
    } cases[] = {
        {"listed at the third file, once",
         {{"/a/", false}, {"/a/", false}, {"/a/", true}, {"/a/", false}, {"/a/", false}}},
        {"a sub-folder restarts the count of its parent",
         {{"/a/", false}, {"/a/", false}, {"/a/s/", false}, {"/a/s/", false}, {"/a/s/", true},
          {"/a/", false}, {"/a/", false}}},
        {"the parent can then be listed twice",
         {{"/a/", false}, {"/a/", false}, {"/a/", true}, {"/a/s/", false}, {"/a/", false}, {"/a/", false},
          {"/a/", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FolderCounter counter(3, 20, QStringLiteral(" JPG"));
        // In the second row "/a/s/" discards the 2 counted for "/a/", so the two later files of
        // "/a/" reach 2 again, not 4.
        for (const auto& [folder, listed] : c.steps) {
            // Settled means counting the file changes nothing.
            const bool settled = counter.Settled(folder);
            // Copied before Count, which may change the folder, the count and the listed flag.
            const FolderCounter before = counter;
            EXPECT_EQ(counter.Count(folder), listed) << folder.toStdString();
            if (settled) {
                EXPECT_EQ(counter.CountedFolder, before.CountedFolder);
                EXPECT_EQ(counter.ImagesInFolder, before.ImagesInFolder);
                EXPECT_TRUE(counter.FolderListed);
            }
        }
    }
}

} // namespace
