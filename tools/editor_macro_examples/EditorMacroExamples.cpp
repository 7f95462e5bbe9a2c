// Makes the example pictures of the shipped editor macros: each macro of
// each group under the macro folder is replayed on a copy of a photo
// (scaled down to the given width) and the composed picture is written
// beside it as "name.jpg" with the program's JPEG writer; the default
// picture (shown for a macro without example) is the photo faded to grey
// under the words "Sem exemplo".
//
//   editor_macro_examples PHOTO.jpg MACRO_FOLDER [WIDTH]
#include "editor/CLayerArea.h"
#include "editor/EditorMacroFolders.h"
#include "imaging/ImageFileWrite.h"
#include "imaging/JpegDecoder.h"
#include "imaging/JpegEncoder.h"
#include "imaging/Resample.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

constexpr int kQuality = 85;

bool WriteJpeg(const Bitmap24& picture, const QString& path)
{
    QByteArray bytes;
    JpegEncoder encoder;
    encoder.setQuality(kQuality);
    QString error;
    if (!encoder.encode(picture, bytes, &error) || !WriteImageBytes(path, bytes, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
        return false;
    }
    std::printf("%s (%lld bytes)\n", qPrintable(path), static_cast<long long>(bytes.size()));
    return true;
}

// A document as the editor opens a photo: the picture as its only layer.
void OpenPhoto(CLayerArea& area, const Bitmap24& photo)
{
    area.AddLayer(std::make_unique<CLayer>(Bitmap24(photo), 0, 0));
    area.SelectLayer(0);
    area.SetTool(EditorTool::MoveLayer);
}

bool MakeExample(const Bitmap24& photo, const QString& base, const QString& group, const QString& name)
{
    CLayerArea area(photo.width(), photo.height());
    OpenPhoto(area, photo);
    QString error;
    if (!area.Macro().Load(EditorMacroFolders::MacroPath(base, group, name), &error)) {
        std::fprintf(stderr, "%s/%s: %s\n", qPrintable(group), qPrintable(name), qPrintable(error));
        return false;
    }
    area.Macro().PlayMacro(0);
    Bitmap24 picture;
    area.RenderTo(picture);
    return WriteJpeg(picture, EditorMacroFolders::ExamplePath(base, group, name));
}

bool MakeDefaultPicture(const Bitmap24& photo, const QString& base)
{
    CLayerArea area(photo.width(), photo.height());
    OpenPhoto(area, photo);
    area.layers[0]->transparency = 0.8; // the photo faded towards white
    LayerFont font;
    font.faceName = QStringLiteral("DejaVu Sans");
    font.size = photo.width() / 14;
    font.colour = 0x00505050;
    font.bold = true;
    area.AddTextLayer(QStringLiteral("Sem exemplo"), font, QString());
    CLayer& text = *area.layers[0];
    text.MoveBy((photo.width() - text.Width()) / 2, (photo.height() - text.Height()) / 2);
    Bitmap24 picture;
    area.RenderTo(picture);
    return WriteJpeg(picture, EditorMacroFolders::DefaultPicturePath(base));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PHOTO.jpg MACRO_FOLDER [WIDTH]\n", argv[0]);
        return 2;
    }
    Bitmap24 original;
    const JpegDecodeResult read = DecodeJpegFile(QString::fromLocal8Bit(argv[1]), original);
    if (!read.ok) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(read.error));
        return 1;
    }
    const int width = argc > 3 ? std::atoi(argv[3]) : 640;
    const int height = static_cast<int>(static_cast<int64_t>(original.height()) * width / original.width());
    Bitmap24 photo(width, height);
    HighQualityStretch(original, photo);

    QString base = QString::fromLocal8Bit(argv[2]);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    bool ok = MakeDefaultPicture(photo, base);
    for (const QString& group : EditorMacroFolders::Groups(base))
        for (const QString& name : EditorMacroFolders::MacroNames(base, group))
            ok = MakeExample(photo, base, group, name) && ok;
    return ok ? 0 : 1;
}
