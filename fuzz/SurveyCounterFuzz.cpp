// "survey.ini": a close counted from whatever the file holds.
#include "FuzzSupport.h"
#include "viewer/TfrmSurvey.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz_support::writeInput(QStringLiteral("survey.ini"), data, size);
    const int stored = TfrmSurvey::StoredCount();
    const bool due = TfrmSurvey::CountClose();
    const int now = TfrmSurvey::StoredCount();
    // A stored count above 100 is frozen and never due; 100 still becomes 101, and 101 then stays.
    if (stored > 100 ? (due || now != stored) : now != stored + 1)
        fuzz_support::fail("the close was not counted as the stored number says");
    // A stored 4 becomes 5 and is due, while a frozen count matches none of these numbers.
    if (due != (now == 1 || now == 3 || now == 5 || now == 10))
        fuzz_support::fail("the prompt's turn does not follow the count");
    return 0;
}
