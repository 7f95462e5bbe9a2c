// The crawler's walker over a tree made to trip it (see HostileTree.h): the
// walk ends, hands out every photo and every empty file once, skips the
// links, the FIFO and, for another user, the private folder.
#include "catalog/crawler/CLFileFind.h"
#include "support/HostileTree.h"

#include <gtest/gtest.h>

using testing_support::HostileTree;

namespace {

QStringList walk(const HostileTree& tree)
{
    crawler::CLFileFind finder;
    QStringList found;
    finder.SetOnFile([&] { found << tree.relative(finder.CurrentPath()); });
    finder.Find(tree.root());
    return found;
}

} // namespace

TEST(HostileTree, TheCrawlerHandsOutEachPhotoOnceAndSkipsWhatItCannotRead)
{
    const HostileTree tree("photo bytes");
    if (!tree.expectWalksAsRootAndNobody([&] { return walk(tree); }))
        GTEST_SKIP() << "reading as another user needs root";
}
