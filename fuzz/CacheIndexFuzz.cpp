// The thumbnail cache index: any file loads, and an entry registered and
// saved is in the index read back.
#include "FuzzSupport.h"
#include "thumbnails/CLCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz_support::writeInput(QStringLiteral("cache/cache.txt"), data, size);
    const QString entry = CLCache::CacheFolder() + QStringLiteral("fuzz-entry.jpg");
    {
        CLCache cache;
        cache.Register(entry);
        cache.SaveIndex();
    }
    if (!CLCache().IsIndexed(entry))
        fuzz_support::fail("a registered entry was lost by the saved index");
    return 0;
}
