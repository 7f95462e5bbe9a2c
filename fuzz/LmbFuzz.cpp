// Editor project files: an input starting with "PK" is opened as a whole
// archive, any other as the "metadata.ini" of a folder that also holds one
// small layer. A project that opens must save and open again composing the
// same picture.
#include "FuzzSupport.h"
#include "editor/CLayerArea.h"
#include "editor/EditorProject.h"
#include "imaging/TImageFunctions.h"

#include <QDir>

namespace {

// A small picture and mask as layer 0, for the metadata.ini inputs.
void WriteSmallLayer(const QString& folder)
{
    Bitmap24 image(3, 2);
    image.fill(10, 200, 40);
    Bitmap24 mask(3, 2);
    mask.fill(90, 90, 90);
    SaveBitmapFile(image, folder + QStringLiteral("layer0.bmp"));
    SaveBitmapFile(mask, folder + QStringLiteral("layer0_mask.bmp"));
}

Bitmap24 Rendered(CLayerArea& area)
{
    Bitmap24 picture;
    area.RenderTo(picture);
    return picture;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const QString work = fuzz_support::home() + QStringLiteral("lmbTemp/");
    CLayerArea area(8, 6);
    bool opened = false;
    if (size >= 2 && data[0] == 'P' && data[1] == 'K') {
        const QString path = fuzz_support::writeInput(QStringLiteral("input.lmb"), data, size);
        opened = ReadProject(area, path, work).isEmpty();
    } else {
        QDir(work).removeRecursively();
        QDir().mkpath(work);
        WriteSmallLayer(work);
        fuzz_support::writeInput(QStringLiteral("lmbTemp/metadata.ini"), data, size);
        opened = area.LoadLayers(work);
    }
    if (!opened)
        return 0;
    const QString saved = fuzz_support::home() + QStringLiteral("saved.lmb");
    if (!WriteProject(area, saved, work).ok)
        fuzz_support::fail("an opened project cannot be saved");
    CLayerArea again;
    if (!ReadProject(again, saved, work).isEmpty())
        fuzz_support::fail("a saved project does not open");
    if (Rendered(again) != Rendered(area))
        fuzz_support::fail("a saved project opens with another picture");
    return 0;
}
