// The saved filters of the "Minhas Fotos" page: read, described, applied to
// a list line, written and read back unchanged.
#include "FuzzSupport.h"
#include "catalog/myphotos/MyPhotosList.h"
#include "catalog/myphotos/MyPicsFilterFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const QString path = fuzz_support::writeInput(QStringLiteral("myPicsFilters.txt"), data, size);
    const QStringList filters = ReadFilterList(path);
    for (const QString& filter : filters) {
        DescribeFilter(filter);
        PassesFilter(QStringLiteral("2005/03/27 -> #/fotos/Viagem/"), filter);
    }
    if (!WriteFilterList(path, filters).ok)
        fuzz_support::fail("the filters could not be written");
    if (ReadFilterList(path) != filters)
        fuzz_support::fail("the saved filters do not read back");
    return 0;
}
