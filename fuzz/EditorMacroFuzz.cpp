// Editor macro files: the input is read as a ".mcr" file into the recorder of
// a small document. A file that fails leaves the recorder and the document as
// they were; one that loads saves and loads again to the same lines, and is
// replayed (at most kMaxSteps steps) with the canvas never growing.
#include "FuzzSupport.h"
#include "editor/CLayerArea.h"

#include <QStringList>

namespace {

// Bound on the work of one input: a replay step can cost a whole-layer
// operation.
constexpr int kMaxSteps = 48;

Bitmap24 Rendered(CLayerArea& area)
{
    Bitmap24 picture;
    area.RenderTo(picture);
    return picture;
}

Bitmap24 Picture(int width, int height)
{
    Bitmap24 picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x)
            picture.row(y)[x] = static_cast<uint8_t>(x * 7 + y * 13);
    return picture;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    CLayerArea area(40, 30);
    area.AddLayer(std::make_unique<CLayer>(Picture(40, 30), 0, 0));
    area.SelectLayer(0);
    area.RegisterOperation(QStringLiteral("BRILHO"), [&](const QString&, const QString&, const QString&) {
        area.AntialiasCurrentLayer(2);
    });
    CLayerMacro& macro = area.Macro();
    macro.LoadText(QStringLiteral("FILL_SEL,255\n"));
    const Bitmap24 before = Rendered(area);

    const QString path = fuzz_support::writeInput(QStringLiteral("input.mcr"), data, size);
    QString error;
    if (!macro.Load(path, &error)) {
        if (error.isEmpty())
            fuzz_support::fail("a macro that does not load gives no reason");
        if (macro.StepCount() != 1 || Rendered(area) != before)
            fuzz_support::fail("a macro that does not load changed the recorder or the document");
        return 0;
    }
    const QStringList loaded = macro.Lines();
    const QString saved = fuzz_support::home() + QStringLiteral("saved.mcr");
    if (!macro.Save(saved, {QStringLiteral("descrição")}))
        fuzz_support::fail("a loaded macro cannot be saved");
    CLayerArea other(4, 4);
    if (!other.Macro().Load(saved) || other.Macro().Lines() != loaded)
        fuzz_support::fail("a saved macro reads back with other steps");

    if (macro.StepCount() > kMaxSteps)
        return 0;
    macro.PlayMacro(1);
    if (area.canvas.width > 40 || area.canvas.height > 30 || area.canvas.display.width() != area.canvas.width)
        fuzz_support::fail("a replay made the canvas larger");
    if (area.tool != EditorTool::MoveLayer)
        fuzz_support::fail("a replay did not end with the move tool");
    Rendered(area);
    return 0;
}
