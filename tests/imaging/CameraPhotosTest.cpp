// Photos as cameras and phones write them: every EXIF orientation opens
// upright through each reader, a save keeps the metadata (made to describe
// the new picture), and the phone and web formats open and save as JPEG.
#include "ImageFileFixtures.h"
#include "imaging/HeifFile.h"
#include "imaging/JpegDecoder.h"
#include "imaging/JpegMetadata.h"
#include "imaging/PhotoOrientation.h"
#include "imaging/TImageFunctions.h"
#include "platform/ScriptedDialogs.h"
#include "support/FullDisk.h"
#include "support/PhonePhotos.h"
#include "support/TestHome.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <gtest/gtest.h>

using namespace phone_photos;
using testing_support::home;
using testing_support::readHomeFile;
using testing_support::writeHomeFile;

namespace {

// This is a view into the array, not a copy, so the pointer holds only while the array lives
// unchanged. The cast is needed because QByteArray hands out char and the readers take uint8_t.
const uint8_t* bytesOf(const QByteArray& a)
{
    return reinterpret_cast<const uint8_t*>(a.constData());
}

// What another program shows: Qt's own JPEG reader, orientation applied.
Bitmap24 asOtherViewersShowIt(const QByteArray& jpeg)
{
    // The reader keeps only a pointer to the buffer, so the buffer is declared first, is open
    // before the read and outlives it. Without setAutoTransform the JPEG reader would return the
    // pixels as stored and ignore the orientation tag.
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(true);
    return Bitmap24::fromQImage(reader.read());
}

// Parses an EXIF payload with libexif, independently of the code under test. The holder owns the
// ExifData and releases it in its destructor, so entry pointers taken from it must not outlive it.
struct ExifHolder {
    ExifData* data;
    explicit ExifHolder(const QByteArray& payload) : data(exif_data_new())
    {
        // Both options are on by default and have to go before the load. Left on, libexif would
        // drop tags it does not know and correct the entries to match the specification, and the
        // entry counts compared below would no longer be those of the file.
        exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
        exif_data_unset_option(data, EXIF_DATA_OPTION_IGNORE_UNKNOWN_TAGS);
        exif_data_load_data(data, bytesOf(payload), unsigned(payload.size()));
    }
    ~ExifHolder() { exif_data_unref(data); }
    ExifEntry* entry(ExifIfd ifd, ExifTag tag) const { return exif_content_get_entry(data->ifd[ifd], tag); }
    // A missing entry reads as 0, the same as a stored 0. SHORT entries are read as two bytes and
    // everything else as a four-byte LONG, in the byte order of the data, because libexif leaves
    // entry values as the file had them.
    uint32_t number(ExifIfd ifd, ExifTag tag) const
    {
        const ExifEntry* e = entry(ifd, tag);
        if (!e)
            return 0;
        const ExifByteOrder order = exif_data_get_byte_order(data);
        return e->format == EXIF_FORMAT_SHORT ? exif_get_short(e->data, order) : exif_get_long(e->data, order);
    }
};

} // namespace

TEST(CameraPhotos, EveryOrientationOpensUprightThroughEveryReaderAndSavesUpright)
{
    platform::ScriptedDialogs dialogs;
    TImageFunctions files;
    // EXIF defines the values 1 to 8, with 1 for upright. Values 5 to 8 also swap the sides, so
    // for those the 64 x 48 picture is stored as 48 x 64.
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const QByteArray photo = OrientedPhoto(orientation, 16);
        // The fixture itself, as another program shows it.
        ASSERT_EQ(MarkedCorner(asOtherViewersShowIt(photo)), 0);
        EXPECT_EQ(ReadJpegOrientation(bytesOf(photo), std::size_t(photo.size())), orientation);
        const QString path = writeHomeFile(QStringLiteral("o%1.jpg").arg(orientation), photo);

        int width = 0, height = 0;
        // The size is expected as the picture is seen, not as the JPEG header stores it, so
        // callers can lay out the picture before decoding it.
        ASSERT_TRUE(ReadJpegSize(bytesOf(photo), std::size_t(photo.size()), width, height));
        EXPECT_EQ(QSize(width, height), QSize(64, 48));
        Picture opened;
        ASSERT_TRUE(files.LoadImageFile(opened, path));
        EXPECT_EQ(QSize(opened.width(), opened.height()), QSize(64, 48));
        EXPECT_EQ(MarkedCorner(opened.bitmap()), 0);
        Bitmap24 half;
        JpegDecodeOptions scaled;
        // The smallest scale reaching both minimums is 4/8, giving 32 x 24, since 3/8 gives only
        // 24 x 18. The minimums apply to the turned picture: held against a picture stored as 48 x
        // 64, 4/8 would be only 24 wide and 5/8 would be chosen instead.
        scaled.atLeastWidth = 30;
        scaled.atLeastHeight = 20;
        ASSERT_TRUE(DecodeJpeg(bytesOf(photo), std::size_t(photo.size()), half, scaled).ok);
        EXPECT_EQ(QSize(half.width(), half.height()), QSize(32, 24));
        EXPECT_EQ(MarkedCorner(half), 0);
        Bitmap24 editor;
        ASSERT_TRUE(LoadBitmapFile(editor, path));
        EXPECT_EQ(MarkedCorner(editor), 0);

        // Saved, the copy is upright in its pixels and says so.
        const QString saved = home() + QStringLiteral("saved%1.jpg").arg(orientation);
        // The last argument names the file whose metadata the copy takes over, here the photo with
        // its original orientation tag.
        ASSERT_TRUE(files.SaveImageFile(opened, saved, 90, TImageFunctions::SaveNotice::Quiet, path));
        const QByteArray savedBytes = readHomeFile(QStringLiteral("saved%1.jpg").arg(orientation));
        const JpegMetadata kept = ReadJpegMetadata(bytesOf(savedBytes), std::size_t(savedBytes.size()));
        ASSERT_NE(kept.exif(), nullptr);
        // The opened pixels were already turned, so a tag of 6 carried over as it was would make
        // other viewers turn them a second time.
        EXPECT_EQ(ExifOrientation(kept.exif()->payload), 1);
        EXPECT_EQ(MarkedCorner(asOtherViewersShowIt(savedBytes)), 0);
    }
}

// Turning while decoding gives exactly the stored picture turned afterwards,
// for odd sizes (row padding), CMYK as well as YCbCr, full size and scaled.
TEST(CameraPhotos, TurningWhileDecodingEqualsTurningTheStoredPicture)
{
    // Rows of 37 pixels take 111 bytes and, with the sides swapped, rows of 21 pixels take 63.
    // Neither is a multiple of four.
    const QByteArray stored[] = {image_fixtures::JpegOf(37, 21), image_fixtures::CmykJpegOf(37, 21)};
    for (const QByteArray& jpeg : stored)
        for (int orientation = 1; orientation <= 8; ++orientation)
            for (int scale : {8, 3}) {
                SCOPED_TRACE(testing::Message() << "orientation " << orientation << ", scale " << scale);
                const QByteArray photo = WithSegment(jpeg, 0xE1, ExifWithOrientation(orientation));
                JpegDecodeOptions options;
                options.scaleEighths = scale;
                Bitmap24 turned, asStored;
                ASSERT_TRUE(DecodeJpeg(bytesOf(photo), std::size_t(photo.size()), turned, options).ok);
                // The same bytes are decoded again with the tag ignored, which gives the reference
                // for the turn.
                options.upright = false;
                ASSERT_TRUE(DecodeJpeg(bytesOf(photo), std::size_t(photo.size()), asStored, options).ok);
                EXPECT_EQ(turned, UprightBitmap(asStored, orientation));
                // The way back is checked too. Orientations 6 and 8 undo each other while the
                // others undo themselves, so only these two reveal a quarter turn made in the
                // wrong direction.
                EXPECT_EQ(StoredFor(turned, orientation), asStored);
                for (int y = 0; y < turned.height(); ++y) // the padding is cleared
                    for (int i = turned.width() * 3; i < turned.stride(); ++i)
                        ASSERT_EQ(turned.row(y)[i], 0);
            }
}

// Builds a photo with EXIF, XMP and ICC segments, saves a smaller picture over it and compares the
// segments before and after. Only the orientation, the pixel dimensions and the preview may
// differ.
TEST(CameraPhotos, SavingKeepsExifXmpAndIccApartFromWhatTheSaveChanges)
{
    platform::ScriptedDialogs dialogs;
    // A camera's EXIF: model, date taken, GPS, pixel dimensions, orientation 6
    // and a preview, big-endian as many cameras write it.
    ExifData* exif = NewExif(EXIF_BYTE_ORDER_MOTOROLA);
    AddText(exif, EXIF_IFD_0, EXIF_TAG_MAKE, "Fabricante");
    AddText(exif, EXIF_IFD_0, EXIF_TAG_MODEL, "Camera X100");
    AddShort(exif, EXIF_IFD_0, EXIF_TAG_ORIENTATION, 6);
    AddText(exif, EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, "2024:05:17 10:11:12");
    // These are the sides as stored, before the turn. EXIF allows SHORT or LONG for them, so one
    // of each is written and the save has to update both kinds.
    AddLong(exif, EXIF_IFD_EXIF, EXIF_TAG_PIXEL_X_DIMENSION, 48);
    AddShort(exif, EXIF_IFD_EXIF, EXIF_TAG_PIXEL_Y_DIMENSION, 64);
    // Three fractions, numerator before denominator: 23/1 degrees, 3312/100 = 33.12 minutes and
    // 0/1 seconds. Six numbers of four bytes fill the 24 bytes of rational.
    const uint32_t latitude[6] = {23, 1, 3312, 100, 0, 1};
    unsigned char rational[24];
    for (int i = 0; i < 6; ++i)
        exif_set_long(rational + 4 * i, EXIF_BYTE_ORDER_MOTOROLA, latitude[i]);
    // libexif defines the GPS tags as plain macros, because their numbers also occur in other
    // directories, hence the cast to ExifTag.
    AddEntry(exif, EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_LATITUDE), EXIF_FORMAT_RATIONAL, 3, rational, 24);
    AddText(exif, EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_LATITUDE_REF), "S");
    // The preview shows the picture as stored: stale once the picture is turned.
    const QByteArray preview = JpegOf(StoredFor(MarkedUpright(4), 6), 50);
    // libexif releases this buffer with its own allocator, by default free, so it has to come from
    // malloc. The size set below must match it.
    exif->data = static_cast<unsigned char*>(std::malloc(std::size_t(preview.size())));
    std::memcpy(exif->data, preview.constData(), std::size_t(preview.size()));
    exif->size = unsigned(preview.size());
    // IFD1 describes the preview, and 6 is the EXIF value for JPEG compression. The entry also
    // gives the later check for an empty IFD1 something to detect.
    AddShort(exif, EXIF_IFD_1, EXIF_TAG_COMPRESSION, 6);
    const QByteArray exifPayload = SaveExif(exif);
    // The identifier of an XMP segment ends in a zero byte, which has to be appended because the
    // length of a QByteArrayLiteral does not include its terminator.
    const QByteArray xmp = QByteArrayLiteral("http://ns.adobe.com/xap/1.0/") + '\0'
                           + "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF/></x:xmpmeta>";
    // An ICC segment carries its identifier with a zero byte, then the number of this chunk and
    // the count of chunks, here 1 of 1, before the profile.
    const QByteArray icc = QByteArrayLiteral("ICC_PROFILE") + '\0' + char(1) + char(1)
                           + QColorSpace(QColorSpace::SRgb).iccProfile();
    QByteArray photo = JpegOf(StoredFor(MarkedUpright(16), 6));
    photo = WithSegment(photo, 0xE2, icc);
    photo = WithSegment(photo, 0xE1, xmp);
    photo = WithSegment(photo, 0xE1, exifPayload);
    // Without this the later check that the saved file lacks the preview could pass merely because
    // it was never there.
    ASSERT_TRUE(photo.contains(preview));
    const QString path = writeHomeFile(QStringLiteral("camera.jpg"), photo);

    // Opened upright, shrunk to 30 x 40 and saved over itself.
    TImageFunctions files;
    Picture opened;
    ASSERT_TRUE(files.LoadImageFile(opened, path));
    // Only the size matters here. 30 and 40 differ from each other and from the old 48 and 64, so
    // stale or swapped dimensions would show.
    Bitmap24 smaller(30, 40);
    // Source and target are the same file, so the metadata has to be read before the photo is
    // replaced.
    ASSERT_TRUE(files.SaveImageFile(smaller, path, 80, TImageFunctions::SaveNotice::Quiet, path));
    const QByteArray saved = readHomeFile(QStringLiteral("camera.jpg"));

    const JpegMetadata kept = ReadJpegMetadata(bytesOf(saved), std::size_t(saved.size()));
    ASSERT_EQ(kept.segments.size(), 3u);
    EXPECT_EQ(kept.segments[1].payload, xmp);
    EXPECT_EQ(kept.segments[2].payload, icc);
    EXPECT_FALSE(saved.contains(preview));

    const ExifHolder before(exifPayload), after(kept.exif()->payload);
    EXPECT_EQ(after.number(EXIF_IFD_0, EXIF_TAG_ORIENTATION), 1u);
    EXPECT_EQ(after.number(EXIF_IFD_EXIF, EXIF_TAG_PIXEL_X_DIMENSION), 30u);
    EXPECT_EQ(after.number(EXIF_IFD_EXIF, EXIF_TAG_PIXEL_Y_DIMENSION), 40u);
    // The preview is dropped, not redrawn: its bytes are gone and so are the entries that
    // described it.
    EXPECT_EQ(after.data->size, 0u);
    EXPECT_EQ(after.data->ifd[EXIF_IFD_1]->count, 0u);
    // Every other entry byte for byte.
    for (ExifIfd ifd : {EXIF_IFD_0, EXIF_IFD_EXIF, EXIF_IFD_GPS}) {
        const ExifContent* content = before.data->ifd[ifd];
        // Equal counts rule out added entries, while the loop finds lost or altered ones.
        EXPECT_EQ(after.data->ifd[ifd]->count, content->count);
        for (unsigned i = 0; i < content->count; ++i) {
            const ExifEntry* was = content->entries[i];
            if (was->tag == EXIF_TAG_ORIENTATION || was->tag == EXIF_TAG_PIXEL_X_DIMENSION
                || was->tag == EXIF_TAG_PIXEL_Y_DIMENSION)
                continue;
            SCOPED_TRACE(exif_tag_get_name_in_ifd(was->tag, ifd));
            const ExifEntry* is = after.entry(ifd, was->tag);
            ASSERT_NE(is, nullptr);
            EXPECT_EQ(is->format, was->format);
            // Raw bytes are compared, so a save that rewrote the values in the other byte order
            // would fail here as well.
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(is->data), is->size),
                      QByteArray(reinterpret_cast<const char*>(was->data), was->size));
        }
    }
}

// Naming a source without metadata must give the same bytes as naming no source at all.
TEST(CameraPhotos, AFileWithoutMetadataIsSavedAsBefore)
{
    platform::ScriptedDialogs dialogs;
    const Bitmap24 picture = MarkedUpright(8);
    const QString plain = writeHomeFile(QStringLiteral("plain.jpg"), JpegOf(picture));
    TImageFunctions files;
    ASSERT_TRUE(files.SaveImageFile(picture, home() + QStringLiteral("a.jpg"), 75, TImageFunctions::SaveNotice::Quiet));
    ASSERT_TRUE(files.SaveImageFile(picture, home() + QStringLiteral("b.jpg"), 75, TImageFunctions::SaveNotice::Quiet, plain));
    const QByteArray a = readHomeFile(QStringLiteral("a.jpg"));
    EXPECT_EQ(a, readHomeFile(QStringLiteral("b.jpg")));
    // The start marker, the APP0 marker and the segment length take two bytes each, so the JFIF
    // identifier begins at byte 6.
    EXPECT_EQ(a.mid(6, 4), QByteArrayLiteral("JFIF"));
}

// libexif reads what it can of a damaged segment; a save keeps none of it.
TEST(CameraPhotos, ExifThatCannotBeFollowedIsNotKept)
{
    const QByteArray good = ExifWithOrientation(6);
    struct Case {
        const char* name;
        QByteArray payload;
        int orientation; // as libexif reads it
    };
    // The payload is the six-byte Exif identifier followed by the TIFF header. Four bytes into
    // that header is the offset of IFD0, and eight bytes in is IFD0 itself, starting with its
    // two-byte entry count.
    QByteArray offsetPastEnd = good;
    offsetPastEnd[6 + 4] = char(0xF0); // IFD0 offset (little-endian) far past the end
    QByteArray hugeCount = good;
    // Both count bytes become 0xFF, so the directory claims 65535 entries.
    hugeCount[6 + 8] = char(0xFF);
    hugeCount[6 + 9] = char(0xFF);
    // Ten bytes end before the IFD0 offset. In the first two cases no entry can be reached and the
    // orientation falls back to 1; in the third libexif still reads the real entry, 6, although
    // the directory is broken.
    const Case cases[] = {{"cut in its header", good.left(10), 1},
                          {"IFD0 past the end", offsetPastEnd, 1},
                          {"more entries than bytes", hugeCount, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExifOrientation(c.payload), c.orientation);
        JpegMetadata metadata{{JpegSegment{0xE1, c.payload}}};
        // The only segment is the damaged one, so dropping it must leave the metadata empty. The
        // size 10 x 10 plays no part in that.
        PrepareMetadataForSave(metadata, 10, 10);
        EXPECT_TRUE(metadata.isEmpty());
    }
}

TEST(CameraPhotos, PhoneAndWebFormatsOpenAndSaveAsJpegAndDamagedOnesFailCleanly)
{
    platform::ScriptedDialogs dialogs;
    const Bitmap24 picture = MarkedUpright(16);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The last case repeats the TIFF bytes under a short upper-case suffix, so that spelling has
    // to be accepted too.
    const Case cases[] = {{"photo.heic", HeifEncoded(picture, heif_compression_HEVC)},
                          {"photo.avif", HeifEncoded(picture, heif_compression_AV1)},
                          {"photo.webp", QtEncoded(picture, "webp")},
                          {"photo.tiff", QtEncoded(picture, "tiff")},
                          {"photo.TIF", QtEncoded(picture, "tiff")}};
    TImageFunctions files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty());
        const QString name = QString::fromLatin1(c.name);
        Picture opened;
        ASSERT_TRUE(files.LoadImageFile(opened, writeHomeFile(name, c.bytes)));
        EXPECT_EQ(QSize(opened.width(), opened.height()), QSize(64, 48));
        EXPECT_EQ(MarkedCorner(opened.bitmap()), 0);
        // The whole name is kept, as in photo.heic.jpg, so no case overwrites the result of
        // another.
        const QString jpeg = home() + name + QStringLiteral(".jpg");
        ASSERT_TRUE(files.SaveImageFile(opened, jpeg, 90, TImageFunctions::SaveNotice::Quiet));
        Picture reopened;
        ASSERT_TRUE(files.LoadImageFile(reopened, jpeg));
        EXPECT_EQ(MarkedCorner(reopened.bitmap()), 0);

        // Damaged: cut in half, and the second half overwritten.
        QByteArray scrambled = c.bytes;
        // The pattern is fixed, so a failure can be repeated. The first half stays intact,
        // signature included, so the damage has to be noticed after the format is recognised.
        for (qsizetype i = scrambled.size() / 2; i < scrambled.size(); ++i)
            scrambled[i] = char(i * 37);
        for (const QByteArray& damaged : {c.bytes.left(c.bytes.size() / 2), scrambled}) {
            Picture kept = opened;
            EXPECT_FALSE(files.LoadImageFile(kept, writeHomeFile(QStringLiteral("damaged-") + name, damaged)));
            EXPECT_EQ(MarkedCorner(kept.bitmap()), 0); // left as it was
        }
    }
}

// A phone picture too large to decode whole (a budget stands for the size)
// gives no picture, but a tile from the preview the file carries.
TEST(CameraPhotos, AHeifTooLargeToDecodeWholeGivesItsPreviewForATile)
{
    // The picture is 256 x 192, and 128 is the longer side of the preview encoded with it.
    const QByteArray heic = HeifEncoded(MarkedUpright(64), heif_compression_HEVC, 128);
    const auto* data = bytesOf(heic);
    const auto size = std::size_t(heic.size());
    // That makes 122880 bytes, exactly what the preview needs, so a limit that is just reached
    // must still be accepted. The whole picture would need 491520.
    const int64_t budget = 128 * 96 * 10; // the 128 x 96 preview at 10 bytes a pixel, not the 256 x 192 picture
    Bitmap24 out;
    // A caller who wants the whole picture gets a failure, never the smaller preview in its place.
    EXPECT_FALSE(DecodeHeif(data, size, out, HeifPurpose::Whole, budget));
    ASSERT_TRUE(DecodeHeif(data, size, out, HeifPurpose::Tile, budget));
    EXPECT_EQ(QSize(out.width(), out.height()), QSize(128, 96));
    EXPECT_EQ(MarkedCorner(out), 0);
    // With the default budget the tile comes from the full picture, so the preview is only a
    // fallback.
    ASSERT_TRUE(DecodeHeif(data, size, out, HeifPurpose::Tile));
    EXPECT_EQ(QSize(out.width(), out.height()), QSize(256, 192));
}

TEST(CameraPhotos, ASaveOfAPhotoWithMetadataOntoAFullDiskKeepsTheOriginal)
{
    testing_support::FullDisk disk;
    // Where such a disk cannot be set up the test is skipped, not failed.
    if (!disk.unavailableReason().isEmpty())
        GTEST_SKIP() << disk.unavailableReason().toStdString();
    platform::ScriptedDialogs dialogs;
    const QByteArray photo = OrientedPhoto(6, 64);
    const QString path = writeHomeFile(QStringLiteral("full/camera.jpg"), photo);
    Picture opened;
    TImageFunctions files;
    ASSERT_TRUE(files.LoadImageFile(opened, path));
    // The disk is filled only now, because the photo itself first had to be written to it and
    // opened.
    disk.fill();
    EXPECT_FALSE(files.SaveImageFile(opened, path, 100, TImageFunctions::SaveNotice::Quiet, path));
    EXPECT_EQ(readHomeFile(QStringLiteral("full/camera.jpg")), photo);
    // The original must be the only file left, so a save that fails also removes whatever it had
    // begun to write.
    EXPECT_EQ(disk.files(), QStringList{QStringLiteral("full/camera.jpg")});
}
