// Scanning through SANE, against SANE's own "test" backend.
#include "ViewerTestUtil.h"

#include "core/ConfigStore.h"
#include "viewer/SaneScanner.h"
#include "viewer/ScannerAcquisition.h"
#include "viewer/TfrmScannerSource.h"

#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstring>

using namespace viewer_test;

namespace {

// Points SANE at a private configuration directory before the viewer opens, so each test talks to
// the software "test" backend through the window's own scanner code.
class ViewerScanner : public ViewerFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it fills in photos, which the picture path below is
        // built from.
        ViewerFixture::SetUp();
        InstallSettings();
        // Only the "test" backend: no probing of real hardware or the network.
        WriteBytes(saneConfig.path() + QStringLiteral("/dll.conf"), "test\n");
        WritePicture(photos + QStringLiteral("a.jpg"), 40, 30);
    }

    // Declared before saneDir, whose initializer needs this path; destruction runs in reverse, so
    // the variable is restored before the directory is deleted.
    QTemporaryDir saneConfig;
    ScopedEnv saneDir{"SANE_CONFIG_DIR", saneConfig.path()};
};

} // namespace

TEST_F(ViewerScanner, AScanArrivesAsScanImageBmpAndIsShown)
{
    OpenWindow();
    window->GoToFolder(photos);
    QStringList offered;
    // The chooser answers with an index into the offered list; 0 takes the first device. It stays
    // installed, so the second scan below uses it too.
    window->Scanner().chooseDevice = [&](const QStringList& devices) {
        offered = devices;
        return 0;
    };
    QTest::mouseClick(window->btnEscanear, Qt::LeftButton);

    const QString scan = AppFolder() + QStringLiteral("scan_image.bmp");
    // Fails when the chooser was never called or got no devices, and guards the offered[0] access
    // that follows.
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_TRUE(offered[0].endsWith(QStringLiteral("test:0")));
    EXPECT_TRUE(QFileInfo::exists(scan));
    EXPECT_EQ(window->CurrentImage, scan);
    EXPECT_GT(window->ViewerImage().picture().width(), 0);
    Picture onDisk;
    ASSERT_TRUE(TImageFunctions().LoadImageFile(onDisk, scan));
    EXPECT_EQ(onDisk.width(), window->ViewerImage().picture().width());
    EXPECT_EQ(window->pgcImage->currentIndex(), 1);
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // A second scan under the same name is shown again.
    QFile::remove(scan);
    // CurrentImage already holds this path, so the file, removed just before, is what proves that
    // the menu action scanned again.
    window->Action(QStringLiteral("mnuScanner"))->trigger();
    EXPECT_TRUE(QFileInfo::exists(scan));
    EXPECT_EQ(window->CurrentImage, scan);
}

TEST_F(ViewerScanner, CancellingTheChoiceLeavesTheViewerUnchanged)
{
    OpenWindow();
    window->GoToFolder(photos);
    window->OpenImageFile(photos + QStringLiteral("a.jpg"), false);
    // A negative index stands for a cancelled choice; a.jpg is opened first so that there is an
    // image to keep.
    window->Scanner().chooseDevice = [](const QStringList&) { return -1; };
    QTest::mouseClick(window->btnEscanear, Qt::LeftButton);
    EXPECT_EQ(window->CurrentImage, photos + QStringLiteral("a.jpg"));
    EXPECT_FALSE(QFileInfo::exists(AppFolder() + QStringLiteral("scan_image.bmp")));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(ViewerScanner, AnUnknownDeviceShowsTheScannerError)
{
    OpenWindow();
    // Past the end for a list of any length: two devices give index 5, and an empty list gives 3.
    window->Scanner().chooseDevice = [](const QStringList& devices) { return int(devices.size()) + 3; };
    window->AcquireFromScanner();
    EXPECT_EQ(dialogs.messages(), QStringList{GetText(QStringLiteral("6000"), QStringLiteral("137"))});
    EXPECT_FALSE(QFileInfo::exists(AppFolder() + QStringLiteral("scan_image.bmp")));
}

// The chooser's caption comes from a section of its own: the one another
// window left in section "0" is not taken.
TEST_F(ViewerScanner, TheChooserKeepsItsOwnCaption)
{
    QFile language(testing_support::home() + QStringLiteral("lang/pt_BR.ini"));
    ASSERT_TRUE(language.open(QIODevice::Append));
    language.write("\r\n[0]\r\n1=Gravar script\r\n");
    // Closing flushes the added section to disk before OpenWindow creates the data module and its
    // language service.
    language.close();
    OpenWindow();
    TfrmScannerSource chooser({QStringLiteral("test:0")}, window.get());
    chooser.show();
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Selecionar scanner"));
}

TEST(SaneFrames, EveryFrameKindBecomesBgr)
{
    auto frame = [](int format, int depth, int bytesPerLine, int pixels, QByteArray bytes) {
        SaneFrameData f;
        f.format = format;
        f.depth = depth;
        f.bytesPerLine = bytesPerLine;
        f.pixelsPerLine = pixels;
        f.bytes = bytes;
        return f;
    };
    // Built from native 16-bit values, so the bytes are in host order; the expected grey is the
    // high byte, 0x1234 giving 0x12.
    uint16_t wide[2] = {0x1234, 0xABCD};
    const QByteArray wideBytes(reinterpret_cast<const char*>(wide), 4);
    // Each case holds one row. "grey 8" has 3 bytes per line for 2 pixels, so its last byte is
    // padding to skip. In line-art a set bit is black: 0x80 gives black, then white. The three
    // passes arrive as red, green and blue, so 0x0a, 0x14, 0x1e end up reversed.
    struct Case {
        const char* name;
        QList<SaneFrameData> frames;
        uint8_t expected[2][3]; // BGR of the first two pixels of row 0
    } cases[] = {
        {"grey 8", {frame(0, 8, 3, 2, QByteArray("\x10\x20\x00", 3))}, {{0x10, 0x10, 0x10}, {0x20, 0x20, 0x20}}},
        {"line-art", {frame(0, 1, 1, 2, QByteArray("\x80", 1))}, {{0, 0, 0}, {255, 255, 255}}},
        {"grey 16", {frame(0, 16, 4, 2, wideBytes)}, {{0x12, 0x12, 0x12}, {0xAB, 0xAB, 0xAB}}},
        {"rgb", {frame(1, 8, 6, 2, QByteArray("\x01\x02\x03\x04\x05\x06", 6))}, {{3, 2, 1}, {6, 5, 4}}},
        {"three pass",
         {frame(2, 8, 2, 2, QByteArray("\x0a\x0b", 2)), frame(3, 8, 2, 2, QByteArray("\x14\x15", 2)),
          frame(4, 8, 2, 2, QByteArray("\x1e\x1f", 2))},
         {{0x1e, 0x14, 0x0a}, {0x1f, 0x15, 0x0b}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap24 out;
        ASSERT_TRUE(FramesToBitmap(c.frames, out));
        EXPECT_EQ(out.width(), 2);
        EXPECT_EQ(out.height(), 1);
        // Compares just the 6 bytes of the two pixels, leaving out any row padding in the bitmap.
        EXPECT_EQ(std::memcmp(out.row(0), c.expected, 6), 0);
    }
    Bitmap24 out;
    // Input that must be refused: no frames at all, colour at 1 bit depth, and a single byte where
    // one line needs 4.
    EXPECT_FALSE(FramesToBitmap({}, out));
    EXPECT_FALSE(FramesToBitmap({frame(1, 1, 1, 2, QByteArray("\x80", 1))}, out));
    EXPECT_FALSE(FramesToBitmap({frame(0, 8, 4, 2, QByteArray("\x01", 1))}, out));
}
