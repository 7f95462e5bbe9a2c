// Adjustment macro files: every line read as the replay reads it, and the
// values taken through the steps they feed (picture sizes, colour factors).
#include "FuzzSupport.h"
#include "batch/MacroFile.h"
#include "core/AppError.h"
#include "core/TextCodec.h"
#include "imaging/CLNegImage.h"
#include "imaging/ColourCast.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const QStringList lines = ReadMacroLines(fuzz_support::writeInput(QStringLiteral("macros/fuzz"), data, size));
    for (int i = 0; i < kMacroLineCount; ++i) {
        try {
            MacroInt(lines, i);
        } catch (const AppError&) {
        }
    }
    try {
        const int height = MacroSize(lines, 15), width = MacroSize(lines, 16);
        int h = 480, w = 640;
        CLNegImage::FitWithin(width, height, h, w);
    } catch (const AppError&) {
    }
    if (const auto factors = ReadColourFactors(lines)) {
        Bitmap24 picture(4, 3);
        BlendColourFactors(picture, LimitForDirectUse(*factors));
    }
    return 0;
}
