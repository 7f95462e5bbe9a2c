// The INI store: any file is read, and a value written to it reads back.
#include "FuzzSupport.h"
#include "core/AppError.h"
#include "core/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const QString path = fuzz_support::writeInput(QStringLiteral("config.ini"), data, size);
    const QString section = QStringLiteral("SYS CONFIG"), key = QStringLiteral("SAVE_QUALITY");
    // Both results are dropped: these reads only exercise the parser on the raw input, before the
    // write changes the file.
    ini::readValue(path, section, key);
    ini::readValue(path, QStringLiteral("A"), QStringLiteral("K"));
    try {
        ini::writeValue(path, section, key, QStringLiteral("95"));
    } catch (const AppError&) {
        // A write refused with AppError is an accepted outcome, and leaves nothing to read back.
        return 0;
    }
    // The input may already hold this key, so the new value must win over the old one.
    const ini::ReadResult back = ini::readValue(path, section, key);
    if (back.status != ini::ReadStatus::Found || back.value != QLatin1String("95"))
        fuzz_support::fail("a value written to the INI file did not read back");
    return 0;
}
