// The language file: texts are read from any file, and a missing text written
// back with its default reads back the same.
#include "FuzzSupport.h"
#include "core/CLLang.h"
#include "core/ConfigStore.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const bool configured = [] {
        WriteSysConfig(QStringLiteral("Text_Path"), QStringLiteral("<APP_PATH>/lang/fuzz.ini"));
        return true;
    }();
    (void)configured;
    fuzz_support::writeInput(QStringLiteral("lang/fuzz.ini"), data, size);
    CLLang lang;
    lang.GetText(QStringLiteral("6000"), QStringLiteral("1"), QString());
    const QString first = lang.GetText(QStringLiteral("6000"), QStringLiteral("77"), QStringLiteral("Texto\npadrão"));
    const QString second = lang.GetText(QStringLiteral("6000"), QStringLiteral("77"), QStringLiteral("Texto\npadrão"));
    if (first != second)
        fuzz_support::fail("a text written back to the language file did not read back");
    return 0;
}
