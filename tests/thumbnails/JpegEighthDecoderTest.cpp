#include "ThumbnailsTestSupport.h"
#include "imaging/JpegDecoder.h"
#include "thumbnails/JpegEighthDecoder.h"

#include <QDirIterator>
#include <cstdlib>

namespace {

QByteArray fixture(const char* name)
{
    QFile file(testing_support::sourceDir() + QStringLiteral("/tests/fixtures/thumbnails/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const uint8_t* bytes(const QByteArray& data)
{
    return reinterpret_cast<const uint8_t*>(data.constData());
}

// Largest difference per channel, of the luminance (where no channel is
// clipped: there the brightness does not depend on the colour), and of each
// channel's mean over the picture.
struct Difference {
    int channel = 0;
    int luma = 0;
    double means = 0;
};

Difference compare(const Bitmap24& a, const Bitmap24& b)
{
    Difference d;
    double sumA[3] = {}, sumB[3] = {};
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const uint8_t* pa = a.row(y) + 3 * x;
            const uint8_t* pb = b.row(y) + 3 * x;
            for (int c = 0; c < 3; ++c) {
                d.channel = std::max(d.channel, std::abs(int(pa[c]) - int(pb[c])));
                sumA[c] += pa[c];
                sumB[c] += pb[c];
            }
            const auto luma = [](const uint8_t* p) { return 0.114 * p[0] + 0.587 * p[1] + 0.299 * p[2]; };
            const auto clipped = [](const uint8_t* p) { return std::min({p[0], p[1], p[2]}) == 0 || std::max({p[0], p[1], p[2]}) == 255; };
            if (!clipped(pa) && !clipped(pb))
                d.luma = std::max(d.luma, int(std::lround(std::abs(luma(pa) - luma(pb)))));
        }
    const double pixels = double(a.width()) * a.height();
    for (int c = 0; c < 3; ++c)
        d.means = std::max(d.means, std::abs(sumA[c] - sumB[c]) / pixels);
    return d;
}

} // namespace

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
        {"RGB without colour transform", fixture("rgb.jpg")},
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
