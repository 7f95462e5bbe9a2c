#include "ThumbnailsTestSupport.h"
#include "support/EighthScaleCompare.h"
#include "imaging/JpegDecoder.h"
#include "thumbnails/JpegEighthDecoder.h"

#include <QDirIterator>
#include <cstdlib>
#include <thread>

namespace {

using eighth_compare::compare;
using eighth_compare::Difference;

QByteArray fixture(const char* name)
{
    QFile file(testing_support::sourceDir() + QStringLiteral("/tests/fixtures/thumbnails/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const uint8_t* bytes(const QByteArray& data)
{
    return reinterpret_cast<const uint8_t*>(data.constData());
}

// data with the first two symbols of one code length swapped in its first DC
// table: the same code lengths, other meanings.
QByteArray withDcSymbolsSwapped(QByteArray data)
{
    for (qsizetype at = 2; at + 4 < data.size();) {
        const auto marker = uint8_t(data[at + 1]);
        const int length = (uint8_t(data[at + 2]) << 8) | uint8_t(data[at + 3]);
        if (marker == 0xC4 && (uint8_t(data[at + 4]) >> 4) == 0) {
            const qsizetype counts = at + 5, symbols = counts + 16;
            qsizetype first = symbols;
            for (int i = 0; i < 16; ++i) {
                const int count = uint8_t(data[counts + i]);
                if (count >= 2) {
                    std::swap(data[first], data[first + 1]);
                    return data;
                }
                first += count;
            }
        }
        at += 2 + length;
    }
    return {};
}

struct Read {
    bool ok = false;
    Bitmap24 picture;
    bool operator==(const Read& other) const { return ok == other.ok && picture == other.picture; }
};

Read readEighth(const QByteArray& data)
{
    Read read;
    read.ok = DecodeJpegEighth(bytes(data), size_t(data.size()), read.picture);
    return read;
}

} // namespace

// The lookups built for a photo's tables are kept for the next photo read
// on the same thread: a photo whose tables differ from the last one's only
// in what a code stands for is read with its own.
TEST(JpegEighthDecoder, ReadsAPhotoAsAloneAfterAnotherPhotosTables)
{
    const QByteArray photo = fixture("yuv420.jpg");
    const QByteArray swapped = withDcSymbolsSwapped(photo);
    ASSERT_FALSE(swapped.isEmpty());
    Read alone, photoAlone, afterPhoto, photoAfter;
    std::thread([&] { alone = readEighth(swapped); }).join();
    std::thread([&] { photoAlone = readEighth(photo); }).join();
    ASSERT_TRUE(photoAlone.ok);
    ASSERT_FALSE(alone == photoAlone); // the swap changes what is read
    std::thread([&] {
        readEighth(photo);
        afterPhoto = readEighth(swapped);
        photoAfter = readEighth(photo);
    }).join();
    EXPECT_TRUE(afterPhoto == alone);
    EXPECT_TRUE(photoAfter == photoAlone);
}

TEST(JpegEighthDecoder, MatchesTheDecodersOneEighthScale)
{
    struct Case {
        const char* file;
        int channel; // largest difference allowed per channel (subsampled colour: any)
        int luma;
        double means;
    };
    const Case cases[] = {
        {"grey.jpg", 0, 0, 0},                  // the same DC arithmetic
        {"yuv444.jpg", 1, 1, 0.2},
        {"yuv444-restart-rows.jpg", 1, 1, 0.2}, // restart markers every MCU row
        // Subsampled colour is widened by repetition here, by a 2 x 2 inverse
        // DCT there: the brightness stays, the colour keeps its average.
        {"yuv422.jpg", 255, 2, 3},
        {"yuv420.jpg", 255, 2, 3},
        {"yuv420-restart.jpg", 255, 2, 3},      // every 3 MCUs, optimised tables
        {"progressive.jpg", 255, 2, 3},         // DC scans read, AC scans passed over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray data = fixture(c.file);
        ASSERT_FALSE(data.isEmpty());
        Bitmap24 ours, reference;
        ASSERT_TRUE(DecodeJpegEighth(bytes(data), size_t(data.size()), ours));
        JpegDecodeOptions eighth;
        eighth.scaleEighths = 1;
        ASSERT_TRUE(DecodeJpeg(bytes(data), size_t(data.size()), reference, eighth).ok);
        ASSERT_EQ(ours.width(), 9); // 67 / 8 rounded up
        ASSERT_EQ(ours.height(), 6);
        ASSERT_EQ(reference.width(), ours.width());
        ASSERT_EQ(reference.height(), ours.height());
        const Difference d = compare(ours, reference);
        EXPECT_LE(d.channel, c.channel);
        EXPECT_LE(d.luma, c.luma);
        EXPECT_LE(d.means, c.means);
    }
}

TEST(JpegEighthDecoder, LeavesEverythingElseToTheFullDecoder)
{
    const QByteArray good = fixture("yuv420-restart.jpg");
    QByteArray badRestart = good;
    const qsizetype rst = badRestart.indexOf(QByteArray("\xFF\xD1", 2));
    ASSERT_GT(rst, 0);
    badRestart[rst + 1] = char(0xD5);
    struct Case {
        const char* name;
        QByteArray data;
    };
    const Case cases[] = {
        {"progressive cut in its AC scans", fixture("progressive.jpg").left(fixture("progressive.jpg").size() - 300)},
        {"truncated", good.left(good.size() / 2)},
        {"restart marker out of order", badRestart},
        {"header only", good.left(200)},
        {"not a JPEG", QByteArray("GIF89a not at all")},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap24 out(3, 3);
        EXPECT_FALSE(DecodeJpegEighth(bytes(c.data), size_t(c.data.size()), out));
        EXPECT_TRUE(out.isNull());
    }
}

// Every JPEG under the sample-photo folder (scripts/sample-photos.sh), when
// present: what the DC-only reader reads has libjpeg's brightness at 1/8.
TEST(JpegEighthDecoder, RealPhotosWhenPresent)
{
    QString folder = qEnvironmentVariable("PICTROVA_SAMPLE_PHOTOS");
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.cache/pictrova/sample-photos");
    QDirIterator it(folder, {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}, QDir::Files, QDirIterator::Subdirectories);
    int read = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        Bitmap24 ours, reference;
        if (!DecodeJpegEighth(bytes(data), size_t(data.size()), ours))
            continue; // progressive and the like: the full decoder's business
        JpegDecodeOptions eighth;
        eighth.scaleEighths = 1;
        ASSERT_TRUE(DecodeJpeg(bytes(data), size_t(data.size()), reference, eighth).ok);
        ASSERT_EQ(ours.width(), reference.width());
        ASSERT_EQ(ours.height(), reference.height());
        const Difference d = compare(ours, reference);
        EXPECT_LE(d.luma, 2);
        EXPECT_LE(d.means, 2.0);
        ++read;
    }
    if (read == 0)
        GTEST_SKIP() << "no sample photos in " << folder.toStdString();
}

// Files a fuzzing run found. Each is either refused or read as libjpeg reads
// it at 1/8; none may allocate more than its data can fill or reach
// undefined behaviour (the sanitizers stop the test).
TEST(JpegEighthDecoder, HostileFilesAreRefusedOrMatchLibjpeg)
{
    struct Case {
        const char* file;
        bool decodes; // false: refused (as libjpeg refuses it or the data cannot fill it)
        int channel;
    };
    const Case cases[] = {
        {"eighth-400MB-alloc-162B.jpg", false, 0},           // 65535 x 65535 declared by 162 bytes
        {"eighth-multi-table-advance-overflow.jpg", true, 1}, // runs of zero terms past the block's end
        // DC shifted by 13 (defined arithmetic now); with no AC scan at all
        // libjpeg interpolates the DC terms, so the file is left to it.
        {"eighth-ub-dc-al13-128px.jpg", false, 0},
        {"eighth-saturated-clamp-vs-wrap.jpg", true, 1},      // DC far beyond white: libjpeg's range limit
        {"eighth-wrong-colour-short-jfif.jpg", true, 1},      // too short to be JFIF: the ids say RGB
        {"eighth-wrong-quant-dqt-after-scan.jpg", true, 1},   // the table in force at the scan counts
        // Found by the differential fuzz target: files libjpeg refuses.
        {"fuzz-eighth-dc-symbol-over-15.jpg", false, 0},
        {"fuzz-eighth-second-sequential-scan.jpg", false, 0},
        {"fuzz-eighth-scan-header-length.jpg", false, 0},
        {"fuzz-eighth-ac-scan-without-table.jpg", false, 0},
        {"fuzz-eighth-unknown-marker.jpg", false, 0},
        {"fuzz-eighth-scan-components-out-of-order.jpg", false, 0},
        {"fuzz-eighth-scan-component-twice.jpg", false, 0},
        {"fuzz-eighth-all-ones-code.jpg", false, 0},
        {"fuzz-eighth-subsampled-luminance.jpg", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QFile file(testing_support::sourceDir() + QStringLiteral("/tests/fixtures/hostile/") + QLatin1String(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        Bitmap24 ours, reference;
        JpegDecodeOptions eighth;
        eighth.scaleEighths = 1;
        const bool libjpeg = DecodeJpeg(bytes(data), size_t(data.size()), reference, eighth).ok;
        ASSERT_EQ(DecodeJpegEighth(bytes(data), size_t(data.size()), ours), c.decodes);
        if (!c.decodes)
            continue;
        ASSERT_TRUE(libjpeg);
        ASSERT_EQ(ours.width(), reference.width());
        ASSERT_EQ(ours.height(), reference.height());
        EXPECT_LE(compare(ours, reference).channel, c.channel);
    }
}

TEST(JpegEighthDecoder, ReadsUnsubsampledRgbAsLibjpegDoes)
{
    const QByteArray data = fixture("rgb.jpg");
    Bitmap24 ours, reference;
    ASSERT_TRUE(DecodeJpegEighth(bytes(data), size_t(data.size()), ours));
    JpegDecodeOptions eighth;
    eighth.scaleEighths = 1;
    ASSERT_TRUE(DecodeJpeg(bytes(data), size_t(data.size()), reference, eighth).ok);
    ASSERT_EQ(ours.width(), reference.width());
    EXPECT_LE(compare(ours, reference).channel, 1);
}
