// "tips.txt": loaded by the tips window, then stepped through both ways.
#include "FuzzSupport.h"
#include "viewer/TfrmTips.h"

#include <QLabel>
#include <QPushButton>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz_support::writeInput(QStringLiteral("tips.txt"), data, size);
    TfrmTips tips;
    if (!tips.LoadTips() || tips.TipCount() < 1)
        fuzz_support::fail("a tips file that exists gives no tip");
    const int count = tips.TipCount();
    // With three tips these are 0, 2, 3, -1, -4 and 11, which must land on tips 0, 2, 0, 2, 2 and
    // 2.
    for (const int index : {0, count - 1, count, -1, -count - 1, 3 * count + 2}) {
        tips.ShowTipAt(index);
        // The remainder of a negative index is negative in C++, so count is added before the
        // second modulo: -4 gives -1, then 2.
        if (tips.TipIndex() != ((index % count) + count) % count)
            fuzz_support::fail("a step does not wrap into the list");
        const QString shown = tips.lbTexto->text();
        tips.btnProxima->click();
        tips.btnAnterior->click();
        if (tips.lbTexto->text() != shown)
            fuzz_support::fail("next then previous does not come back to the tip");
    }
    return 0;
}
