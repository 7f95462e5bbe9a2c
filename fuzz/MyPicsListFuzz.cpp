// The crawler's list file as the main program reads it: the page's folder
// order under a few filters, and the rewrite that appends a visited folder,
// which must keep every line that was there as it stood.
#include "FuzzSupport.h"
#include "catalog/myphotos/CLMyPhotos.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz_support::writeInput(QStringLiteral("mypicslist.txt"), data, size);
    CLMyPhotos myPhotos;
    const QStringList lines = myPhotos.ReadList();
    const auto isFolder = [](const QString& path) { return path.endsWith(QLatin1Char('/')); };
    for (const char* filter : {"", "#1#2", "01/01/2005#131/12/2005#2", "#1#2viagem", "x#1y#2 z "})
        FolderCandidates(lines, QString::fromLatin1(filter), isFolder);

    myPhotos.VisitedFolders = {fuzz_support::home()};
    if (!myPhotos.AppendVisitedFolders())
        fuzz_support::fail("the list file could not be rewritten");
    const QStringList again = myPhotos.ReadList();
    if (again.mid(0, lines.size()) != lines || again.size() > lines.size() + 1)
        fuzz_support::fail("the rewrite did not keep the lines that were there");
    return 0;
}
