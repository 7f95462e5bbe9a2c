// The main program's walker over a tree made to trip it (see HostileTree.h):
// the walk ends, lists every photo and every empty file once, skips the
// links, the FIFO and, for another user, the private folder.
#include "core/CLFileFind.h"
#include "core/TextCodec.h"
#include "support/HostileTree.h"

#include <gtest/gtest.h>

using testing_support::HostileTree;

namespace {

QStringList walk(const HostileTree& tree)
{
    CLFileFind finder;
    finder.Find(tree.root());
    QStringList found;
    for (const QString& path : SplitLines(finder.FileList))
        found << tree.relative(path);
    return found;
}

} // namespace

TEST(HostileTree, TheWalkerListsEachPhotoOnceAndSkipsWhatItCannotRead)
{
    const HostileTree tree("photo bytes");
    if (!tree.expectWalksAsRootAndNobody([&] { return walk(tree); }))
        GTEST_SKIP() << "reading as another user needs root";
}
