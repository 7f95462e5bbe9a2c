// "usagetips.txt": every tip shown by number, one switched off ("Não exibir
// mais"), and the file loaded again: that tip stays away, the others read the
// same.
#include "FuzzSupport.h"
#include "viewer/TfrmDicasDeUso.h"

#include <QCheckBox>
#include <QLabel>
#include <QStringList>

namespace {

constexpr int MaxTips = 12;

// What each tip number shows: "+" and the text, or a null text when the tip
// is not shown.
QStringList ShownTips(TfrmDicasDeUso& window)
{
    QStringList shown;
    for (int n = 0; n < MaxTips; ++n) {
        window.hide();
        window.lbMessage->clear();
        window.ShowTip(n);
        shown << (window.isVisible() ? QLatin1Char('+') + window.lbMessage->text() : QString());
    }
    window.hide();
    return shown;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz_support::writeInput(QStringLiteral("usagetips.txt"), data, size);
    QStringList before;
    int switchedOff = -1;
    {
        TfrmDicasDeUso window;
        before = ShownTips(window);
        for (int n = 0; n < MaxTips && switchedOff < 0; ++n)
            if (!before.at(n).isNull())
                switchedOff = n;
        if (switchedOff < 0)
            return 0;
        window.ShowTip(switchedOff);
        window.ckbNoMore->setChecked(true);
        window.close();
    }
    TfrmDicasDeUso again;
    const QStringList after = ShownTips(again);
    for (int n = 0; n < MaxTips; ++n) {
        if (n == switchedOff && !after.at(n).isNull())
            fuzz_support::fail("a tip switched off is shown again");
        if (n != switchedOff && after.at(n) != before.at(n))
            fuzz_support::fail("switching one tip off changed another");
    }
    return 0;
}
