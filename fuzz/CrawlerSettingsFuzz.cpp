// The catalog crawler's settings file.
#include "FuzzSupport.h"
#include "catalog/crawler/CrawlerSettings.h"

// No result is checked here: the reader just has to return normally on arbitrary bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    crawler::LoadCrawlerSettings(fuzz_support::writeInput(QStringLiteral("mypicsconfig.txt"), data, size));
    return 0;
}
