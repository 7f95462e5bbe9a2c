/*
 * Maps between list entries and JPEG quality through one table, and formats file sizes.
 */
#include "viewer/SaveQuality.h"

namespace {
// Quality set by each entry and the lowest typed quality it stands for.
struct Entry {
    int quality, lowest;
};
// The lowest bounds must stay in falling order, as EntryForQuality takes the first one reached: 75
// misses 91, meets 71 and gives entry 1, which sets 80.
constexpr Entry kEntries[kQualityEntries] = {{100, 91}, {80, 71}, {60, 51}, {50, 31}, {30, 1}};
} // namespace

int QualityOfEntry(int entry)
{
    return entry >= 0 && entry < kQualityEntries ? kEntries[entry].quality : 0;
}

int EntryForQuality(int quality)
{
    if (quality < 1 || quality > 100)
        return -1;
    for (int i = 0; i < kQualityEntries; ++i)
        if (quality >= kEntries[i].lowest)
            return i;
    return -1;
}

QString SizeText(int64_t bytes, const QLocale& locale)
{
    // Whole kilobytes only, so the decimals are always zeros: 1536 bytes count as 1.
    const int64_t kilobytes = bytes / 1024;
    return locale.toString(static_cast<double>(kilobytes), 'f', 2) + QStringLiteral(" Kb");
}
