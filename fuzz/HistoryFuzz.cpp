// The folder history file: loaded, sorted, saved and loaded again.
#include "FuzzSupport.h"
#include "thumbnails/CLHistorico.h"

#include <QListWidget>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // LoadHistory takes no path, so the one returned here is not needed.
    fuzz_support::writeInput(QStringLiteral("history.txt"), data, size);
    CLHistorico history;
    history.SetMaxEntries(20);
    QListWidget list;
    history.LoadHistory(list);
    CLHistorico::SortList(list);
    history.SaveHistory(list);
    QListWidget again;
    history.LoadHistory(again);
    // Only the counts are compared: an entry whose text or position changed would still pass.
    if (again.count() != list.count())
        fuzz_support::fail("the saved history does not load back whole");
    return 0;
}
