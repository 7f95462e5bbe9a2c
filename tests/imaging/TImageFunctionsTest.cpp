/*
 * Checks loading and saving of image files, the size arithmetic and the editor's bitmap helpers.
 * The file extension alone picks the route on load and save, so the tests write real files into
 * the test home under various names and look at what comes back. Saving also reports to the viewer
 * through shared hooks and shows failures in a dialog; HookRecorder and ScriptedDialogs capture
 * both. A return value of true does not prove that a file was read or written, so the tests check
 * the picture or the file as well.
 */
#include "ImageFileFixtures.h"
#include "imaging/TImageFunctions.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestHome.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace image_fixtures;
using testing_support::home;
using testing_support::readHomeFile;
using testing_support::writeHomeFile;

namespace {

// Records what the save hooks were told and disconnects them afterwards.
struct HookRecorder {
    int reloads = 0;
    QList<bool> changed;
    // Both hooks capture this recorder by pointer, so they must not outlive it.
    HookRecorder()
    {
        TImageFunctions::Hooks().reloadCurrentThumbnail = [this] { ++reloads; };
        TImageFunctions::Hooks().setImageChanged = [this](bool value) { changed << value; };
    }
    // The hooks are shared by all TImageFunctions objects and stay set between tests. Clearing
    // them here keeps a later save from calling into a destroyed recorder.
    ~HookRecorder() { TImageFunctions::Hooks() = {}; }
};

// A target picture that none of the loaded files can produce: 3 × 2 against the 33 × 17 JPEG. If
// it is still there after a load, the load did not touch its target.
Picture marker()
{
    Bitmap24 b(3, 2);
    b.fill(1, 2, 3);
    return Picture(std::move(b));
}

bool isMarker(const Picture& p)
{
    // The depth is tested first, so the 24-bit pixels are asked for only when the picture has
    // them.
    return p.is24Bit() && p.bitmap() == marker().bitmap();
}

} // namespace

// The extension starts at the last dot of the file name and includes it. A dot in a folder name
// does not count, and a name that is nothing but an extension counts as one.
TEST(TImageFunctions, UpperExtension)
{
    EXPECT_EQ(UpperExtension(QStringLiteral("/a/b.Jpg")), QStringLiteral(".JPG"));
    EXPECT_EQ(UpperExtension(QStringLiteral("/a.b/c")), QString());
    EXPECT_EQ(UpperExtension(QStringLiteral("/a/.jpeg")), QStringLiteral(".JPEG"));
    EXPECT_EQ(UpperExtension(QStringLiteral("/a/x.tar.gz")), QStringLiteral(".GZ"));
}

TEST(TImageFunctions, LoadRouteFollowsTheExtensionOnly)
{
    const QByteArray jpeg = JpegOf(33, 17);
    TImageFunctions f;
    for (const char* name : {"a.jpg", "b.JPG", "c.Jpg", "d.jpeg", "e.JPEG"}) {
        SCOPED_TRACE(name);
        Picture p = marker();
        EXPECT_TRUE(f.LoadImageFile(p, writeHomeFile(QString::fromLatin1(name), jpeg)));
        EXPECT_TRUE(p.is24Bit());
        EXPECT_EQ(p.width(), 33);
        EXPECT_EQ(p.height(), 17);
    }

    // Contents are never sniffed: a JPEG named .bmp fails, named .gif it is a
    // swallowed failure, named .png nothing is loaded; the target stays.
    const struct {
        const char* name;
        bool result;
    } others[] = {{"f.bmp", false}, {"g.gif", true}, {"h.png", true}, {"i.wmf", false}, {"noext", true}};
    for (const auto& c : others) {
        SCOPED_TRACE(c.name);
        Picture p = marker();
        // The result separates only .bmp and .wmf, which report failure, from the rest, which
        // return true with nothing loaded. The marker check is what shows that the target was
        // kept.
        EXPECT_EQ(f.LoadImageFile(p, writeHomeFile(QString::fromLatin1(c.name), jpeg)), c.result);
        EXPECT_TRUE(isMarker(p));
    }
}

TEST(TImageFunctions, BmpKeepsItsDepthAnd24BitPixelsRoundTrip)
{
    TImageFunctions f;
    Picture indexed;
    ASSERT_TRUE(f.LoadImageFile(indexed, writeHomeFile(QStringLiteral("i.bmp"), IndexedBmp())));
    EXPECT_EQ(indexed.bitsPerPixel(), 8);
    EXPECT_FALSE(indexed.is24Bit());
    EXPECT_EQ(indexed.width(), 4);
    EXPECT_EQ(indexed.height(), 3);
    // Index values alone say little, so the palette is checked by comparing the colours after
    // conversion to 24 bits.
    EXPECT_EQ(indexed.to24Bit(), Bitmap24::fromQImage(IndexedImage()));

    // Saved as BMP it stays 8-bit.
    ASSERT_TRUE(f.SaveImageFile(indexed, home() + QStringLiteral("copy.bmp"), 90));
    Picture again;
    ASSERT_TRUE(f.LoadImageFile(again, home() + QStringLiteral("copy.bmp")));
    EXPECT_EQ(again.bitsPerPixel(), 8);
    EXPECT_EQ(again.to24Bit(), indexed.to24Bit());

    // 24 bits, odd width (row padding): exact round trip, bottom-up rows.
    const Bitmap24 gradient = Gradient(7, 5);
    ASSERT_TRUE(f.SaveImageFile(gradient, home() + QStringLiteral("g.BMP"), 90));
    const QByteArray file = readHomeFile(QStringLiteral("g.BMP"));
    // A BMP has a 14-byte file header and a 40-byte info header. Seven pixels take 21 bytes,
    // padded to 24 per row, for five rows.
    ASSERT_EQ(file.size(), 14 + 40 + 24 * 5);
    EXPECT_EQ(file.left(2), QByteArray("BM"));
    // Pixel data starts at byte 54 with the bottom row of the picture, so row 4 is expected first.
    EXPECT_EQ(file.mid(54, 21), QByteArray(reinterpret_cast<const char*>(gradient.row(4)), 21));
    Picture loaded;
    ASSERT_TRUE(f.LoadImageFile(loaded, home() + QStringLiteral("g.BMP")));
    EXPECT_EQ(loaded.bitsPerPixel(), 24);
    EXPECT_EQ(loaded.bitmap(), gradient);
}

TEST(TImageFunctions, GifGivesItsFirstFrameAt24Bits)
{
    TImageFunctions f;
    Picture p;
    ASSERT_TRUE(f.LoadImageFile(p, writeHomeFile(QStringLiteral("two.gif"), TwoFrameGif())));
    ASSERT_TRUE(p.is24Bit());
    ASSERT_EQ(p.width(), 3);
    ASSERT_EQ(p.height(), 2);
    const QImage image = p.toQImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(2, 0), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0, 0, 255));
}

// One point inside the rectangle must be red and one on either side of it white, which checks the
// placement as well as the background.
TEST(TImageFunctions, WmfIsDrawnInProcess)
{
    TImageFunctions f;
    Picture p;
    ASSERT_TRUE(f.LoadImageFile(p, writeHomeFile(QStringLiteral("r.wmf"), RedRectangleWmf())));
    ASSERT_TRUE(p.is24Bit());
    EXPECT_EQ(p.width(), 40);
    EXPECT_EQ(p.height(), 30);
    const QImage image = p.toQImage();
    EXPECT_EQ(image.pixelColor(20, 12), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(35, 25), QColor(255, 255, 255));
}

TEST(TImageFunctions, SaveRouteFollowsTheExtension)
{
    platform::ScriptedDialogs dialogs;
    HookRecorder hooks;
    TImageFunctions f;
    const Bitmap24 picture = Gradient(9, 6);
    const struct {
        const char* name;
        const char* magic; // nullptr: nothing written
    } cases[] = {{"a.jpg", "\xFF\xD8"}, {"b.JPG", "\xFF\xD8"}, {"c.Jpg", "\xFF\xD8"}, {"d.jpeg", "\xFF\xD8"},
                 {"e.bmp", "BM"},       {"f.png", nullptr},    {"g.gif", nullptr},    {"noext", nullptr}};
    int jpegs = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        EXPECT_TRUE(f.SaveImageFile(picture, home() + name, 80));
        if (c.magic) {
            EXPECT_TRUE(readHomeFile(name).startsWith(c.magic));
            // Both sides are plain char, so the comparison holds whether char is signed or not.
            // Comparing with the number 0xFF would fail where it is signed.
            jpegs += c.magic[0] == '\xFF';
        } else {
            EXPECT_FALSE(QFile::exists(home() + name));
        }
    }
    // Every save clears the changed mark; only JPEG saves reload the tile.
    EXPECT_EQ(hooks.changed, QList<bool>(std::size(cases), false));
    EXPECT_EQ(hooks.reloads, jpegs);
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // A quiet save (the save dialog's preview) tells the viewer nothing.
    EXPECT_TRUE(f.SaveImageFile(picture, home() + QStringLiteral("preview.jpg"), 80,
                                TImageFunctions::SaveNotice::Quiet));
    EXPECT_EQ(hooks.reloads, jpegs);
    EXPECT_EQ(hooks.changed.size(), qsizetype(std::size(cases)));
}

// JPEG quantisation tables follow from the quality, so they show which quality the encoder really
// used. The order 100, 60, 90 moves down and up again, so a value left over from the save before
// would be noticed.
TEST(TImageFunctions, EachSaveUsesExactlyItsOwnQuality)
{
    TImageFunctions f;
    const Bitmap24 picture = Gradient(16, 16);
    const QString path = home() + QStringLiteral("q.jpg");
    for (int quality : {100, 60, 90}) {
        SCOPED_TRACE(quality);
        ASSERT_TRUE(f.SaveImageFile(picture, path, quality));
        EXPECT_EQ(QuantTablesOf(readHomeFile(QStringLiteral("q.jpg"))), QuantTablesForQuality(quality));
    }
    // Another TImageFunctions shares the encoder and still gets its own quality.
    ASSERT_TRUE(TImageFunctions().SaveImageFile(picture, path, 100));
    EXPECT_EQ(QuantTablesOf(readHomeFile(QStringLiteral("q.jpg"))), QuantTablesForQuality(100));
}

// A failed save must leave the old contents whole, show one error box and call neither hook, so
// the picture still counts as changed.
TEST(TImageFunctions, SavingOverAReadOnlyFileShowsTheMessageAndKeepsTheFile)
{
    platform::ScriptedDialogs dialogs;
    HookRecorder hooks;
    TImageFunctions f;
    for (const char* name : {"locked.jpg", "locked.bmp"}) {
        SCOPED_TRACE(name);
        const QString path = writeHomeFile(QString::fromLatin1(name), "original bytes");
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        EXPECT_FALSE(f.SaveImageFile(Gradient(8, 8), path, 90));
        EXPECT_EQ(readHomeFile(QString::fromLatin1(name)), QByteArray("original bytes"));
    }
    EXPECT_EQ(dialogs.messages(), QStringList(2, TImageFunctions::SaveErrorText()));
    EXPECT_EQ(dialogs.shown.first().icon, platform::BoxIcon::Error);
    EXPECT_TRUE(hooks.changed.isEmpty());
    EXPECT_EQ(hooks.reloads, 0);

    // A folder that does not exist: the same message.
    EXPECT_FALSE(f.SaveImageFile(Gradient(8, 8), home() + QStringLiteral("missing/x.jpg"), 90));
    EXPECT_EQ(dialogs.messages().size(), 3);
}

TEST(TImageFunctions, ScaleByPercentRoundsTiesToEven)
{
    const struct {
        int height, width, percent, newHeight, newWidth;
    } cases[] = {
        {1001, 1001, 120, 1201, 1201}, // 1201.2
        {5, 5, 50, 2, 2},              // 2.5 -> 2
        {7, 3, 50, 4, 2},              // 3.5 -> 4, 1.5 -> 2
        {10, 15, 20, 2, 3},
        {1001, 999, 80, 801, 799},     // 800.8, 799.2
        {640, 480, 100, 640, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << "x" << c.width << " at " << c.percent);
        int h = c.height, w = c.width;
        TImageFunctions::ScaleByPercent(h, w, c.percent);
        EXPECT_EQ(h, c.newHeight);
        EXPECT_EQ(w, c.newWidth);
    }
}

TEST(TImageFunctions, ProportionalSide)
{
    // Width at a new height, height at a new width; ties to even.
    EXPECT_EQ(TImageFunctions::ProportionalSide(4000, 3000, 600, 0), 800);
    // The arguments are width, height, new height and new width, with 0 for the side that is
    // wanted. Here 3000 * 1000 / 4000 = 750.
    EXPECT_EQ(TImageFunctions::ProportionalSide(4000, 3000, 0, 1000), 750);
    EXPECT_EQ(TImageFunctions::ProportionalSide(2, 5, 0, 1), 2);            // 2.5 -> 2
    EXPECT_EQ(TImageFunctions::ProportionalSide(2, 7, 0, 1), 4);            // 3.5 -> 4
    EXPECT_EQ(TImageFunctions::ProportionalSide(5, 2, 1, 0), 2);            // 2.5 -> 2
    EXPECT_EQ(TImageFunctions::ProportionalSide(7, 2, 1, 0), 4);            // 3.5 -> 4
    // An empty picture gives 0 instead of dividing by its zero height.
    EXPECT_EQ(TImageFunctions::ProportionalSide(0, 0, 10, 0), 0);
}

TEST(TImageFunctions, EditorHelpers)
{
    const QByteArray jpeg = JpegOf(10, 6);
    Bitmap24 b;
    EXPECT_TRUE(LoadBitmapFile(b, writeHomeFile(QStringLiteral("a.Jpg"), jpeg)));
    EXPECT_EQ(b.width(), 10);
    // Only ".JPG" takes the JPEG route: ".jpeg" is read as a bitmap and fails.
    Bitmap24 untouched = Gradient(2, 2);
    EXPECT_FALSE(LoadBitmapFile(untouched, writeHomeFile(QStringLiteral("a.jpeg"), jpeg)));
    // A failed load leaves the bitmap as it was.
    EXPECT_EQ(untouched, Gradient(2, 2));
    // An 8-bit bitmap comes in as 24 bits.
    EXPECT_TRUE(LoadBitmapFile(b, writeHomeFile(QStringLiteral("i.bmp"), IndexedBmp())));
    EXPECT_EQ(b, Bitmap24::fromQImage(IndexedImage()));

    const Bitmap24 picture = Gradient(11, 7);
    EXPECT_TRUE(SaveBitmapFile(picture, home() + QStringLiteral("layer.bmp")));
    Bitmap24 back;
    EXPECT_TRUE(LoadBitmapFile(back, home() + QStringLiteral("layer.bmp")));
    EXPECT_EQ(back, picture);
    EXPECT_TRUE(SaveBitmapFile(picture, home() + QStringLiteral("layer.JPG")));
    // SaveBitmapFile takes no quality; its JPEG files match the tables for 90.
    EXPECT_EQ(QuantTablesOf(readHomeFile(QStringLiteral("layer.JPG"))), QuantTablesForQuality(90));
    // As on loading, .jpeg does not take the JPEG route. The save returns true but leaves no file,
    // so the caller cannot tell from the result alone.
    EXPECT_TRUE(SaveBitmapFile(picture, home() + QStringLiteral("layer.jpeg")));
    EXPECT_FALSE(QFile::exists(home() + QStringLiteral("layer.jpeg")));
}
