/*
 * Pins down the file names under which tiles are cached. An image's name joins its modification
 * stamp and its path; a folder's name joins its path with the stamps and names of its first
 * images, so a changed photo leads to a new name. The tests write tiny files with fixed times and
 * rebuild the expected name by hand. Separate cases cover the two limits: folder names are
 * shortened by characters, and finished names are fitted to 255 bytes of UTF-8.
 */
#include "ThumbnailsTestSupport.h"
#include "thumbnails/CacheNames.h"

#include <QRegularExpression>

using testing_support::home;
using namespace thumbs_test;

namespace {
// 2021-03-04 05:06:08 local time as a DOS stamp.
const QDateTime kWhen(QDate(2021, 3, 4), QTime(5, 6, 8));
// From the top bit down: years since 1980, month, day, hour, minute, and seconds halved, so 8
// becomes 4. The result is 1382295748.
const uint32_t kStamp = (uint32_t(2021 - 1980) << 25) | (3u << 21) | (4u << 16) | (5u << 11) | (6u << 5) | 4u;
const QString kStampText = QString::number(kStamp);

// Covers only the slash; the other replacements are spelled out in each expected name.
QString mangled(QString text)
{
    return text.replace(QLatin1Char('/'), QLatin1Char('_'));
}
} // namespace

TEST(CacheNames, ImageTilesCarryStampPathAndFocalPrefix)
{
    const QString path = writeBytes(home() + QStringLiteral("Férias: praia/foto.1.JPG"), "x");
    setModified(path, kWhen);
    // The colon becomes "-" and the slashes "_", while the dots stay and ".jpg" follows the
    // original extension.
    const QString plain = kStampText + mangled(home()) + QStringLiteral("Férias- praia_foto.1.JPG.jpg");
    struct Case {
        int viewMode;
        QString expected;
    };
    const Case cases[] = {{1, plain}, {2, QStringLiteral("[pcvmf]") + plain}, {0, QStringLiteral("[pcvmf]") + plain}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewMode);
        EXPECT_EQ(ImageCacheName(path, c.viewMode), c.expected);
    }
    // A changed file gets a new name.
    setModified(path, kWhen.addSecs(2));
    // Two seconds is the smallest step the stamp can show: 10 halves to 5, but 9 would still give
    // 4.
    EXPECT_NE(ImageCacheName(path, 1), plain);
}

// Five of the seven files have image extensions and at most four are taken. Each contains just
// "x", so the choice can't rest on the content. Which four come back is left open.
TEST(CacheNames, FirstImagesTakeUpToFourImagesByExtensionText)
{
    const QString folder = home() + QStringLiteral("album/");
    for (const char* name : {"a.jpg", "b.JPEG", "c.png", "notes.txt", "d.gif", "e.bmp", "noext"})
        writeBytes(folder + QLatin1String(name), "x");
    const QStringList names = FirstImages(folder);
    EXPECT_EQ(names.size(), 4);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(name == QLatin1String("notes.txt") || name == QLatin1String("noext"));
    }
    EXPECT_TRUE(FirstImages(home() + QStringLiteral("missing/")).isEmpty());
}

TEST(CacheNames, FolderNameBuiltFromItsFirstImagesLastFoundFirst)
{
    const QString folder = home() + QStringLiteral("Fé.rias:1/");
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"})
        setModified(writeBytes(folder + QLatin1String(name), "x"), kWhen);
    // The order is taken from FirstImages itself, so the test doesn't depend on how the file
    // system lists a folder.
    const QStringList first = FirstImages(folder);
    ASSERT_EQ(first.size(), 4);
    QString images;
    // Each image goes in front of those before it, so the last one found leads. For a.jpg the
    // piece is "1382295748ajpg".
    for (const QString& name : first)
        images = kStampText + QString(name).remove(QLatin1Char('.')) + images;
    QString expected = QStringLiteral("[fld]") + mangled(home()).remove(QLatin1Char('.')) + QStringLiteral("Férias-1_") + images +
                       QStringLiteral(".jpg");
    // Depends on where the test home lies: the fixed parts take 74 characters, so a home path of
    // more than 126 without its dots passes 200. Accented vowels stay.
    if (expected.size() > 200)
        expected.remove(QRegularExpression(QStringLiteral("[aeiouAEIOU]")));
    EXPECT_EQ(FolderCacheName(folder), expected);
    EXPECT_EQ(FolderCacheName(folder.chopped(1)), expected); // with or without the trailing "/"

    // One of the first images changes: so does the name.
    setModified(folder + first.at(0), kWhen.addSecs(60));
    EXPECT_NE(FolderCacheName(folder), expected);
}

TEST(CacheNames, FolderNameLengthRules)
{
    // Folders that do not exist have no images: the name is "[fld]" + the path.
    const QString b196 = QString(196 - 7, QLatin1Char('b'));  // "[fld]" + "/" + ... + "/" = 196
    // One character more than b196: with ".jpg" the names come to 200 and 201, either side of the
    // limit.
    const QString b197 = QString(197 - 7, QLatin1Char('b'));
    // 300 characters, so the cut comes first: 230 are kept, "[fld]_" and 224 of these. They hold
    // 90 vowels, which leaves 140 before ".jpg".
    const QString mixed = QStringLiteral("bAcEd").repeated(60);
    struct Case {
        QString folder;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("/x.y/z:w/"), QStringLiteral("[fld]_xy_z-w_.jpg")},
        // 200 characters are kept as they are, vowels included.
        {QStringLiteral("/") + b196.left(100) + QStringLiteral("ae") + b196.mid(102) + QStringLiteral("/"),
         QStringLiteral("[fld]_") + b196.left(100) + QStringLiteral("ae") + b196.mid(102) + QStringLiteral("_.jpg")},
        // 201 lose every vowel.
        {QStringLiteral("/") + b197.left(100) + QStringLiteral("aE") + b197.mid(102) + QStringLiteral("/"),
         QStringLiteral("[fld]_") + b197.left(100) + b197.mid(102) + QStringLiteral("_.jpg")},
        // Cut to 230 characters before ".jpg", then the vowels go.
        {QStringLiteral("/") + mixed + QStringLiteral("/"),
         (QStringLiteral("[fld]_") + mixed).left(230).remove(QRegularExpression(QStringLiteral("[AE]"))) + QStringLiteral(".jpg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        const QString name = FolderCacheName(c.folder);
        EXPECT_EQ(name, c.expected);
    }
    // Proves that the second case sits exactly on the limit, since its "ae" replaces two letters
    // and adds none.
    EXPECT_EQ(FolderCacheName(cases[1].folder).size(), 200);
}

// A name must fit the 255-byte file-name limit, or its tile is never cached.
TEST(CacheNames, LongNamesAreCutOnACharacterWithAHashOfTheWholeName)
{
    const QString ascii255 = QString(251, QLatin1Char('a')) + QStringLiteral(".jpg");
    // The accented name is 284 bytes and the emoji one 324, though both have fewer than 255
    // characters on screen: the limit counts bytes.
    const struct {
        const char* what;
        QString name;
    } cases[] = {
        {"ASCII, 256 bytes", QString(252, QLatin1Char('a')) + QStringLiteral(".jpg")},
        {"accented", QStringLiteral("Férias em família ").repeated(14) + QStringLiteral(".jpg")},
        {"outside the basic plane", QStringLiteral("\U0001F600").repeated(80) + QStringLiteral(".jpg")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.name.toUtf8().size(), 255);
        const QString fitted = FitCacheName(c.name);
        EXPECT_LE(fitted.toUtf8().size(), 255);
        // The tail takes 21 bytes, leaving 234 for the beginning. Emoji take 4 each, so 58 fit and
        // the name ends at 253 bytes.
        EXPECT_GT(fitted.toUtf8().size(), 250); // not cut shorter than it must be
        EXPECT_TRUE(QRegularExpression(QStringLiteral("~[0-9a-f]{16}\\.jpg$")).match(fitted).hasMatch()) << fitted.toStdString();
        // Whole characters of the name's beginning, nothing replaced.
        const QString kept = fitted.left(fitted.size() - 21);
        EXPECT_TRUE(c.name.startsWith(kept));
        // Half a surrogate pair can't be written as UTF-8 and would come back as a replacement
        // character.
        EXPECT_EQ(QString::fromUtf8(fitted.toUtf8()), fitted);
        EXPECT_FALSE(kept.back().isHighSurrogate());
        // Two long names that differ only at their end get files of their own.
        EXPECT_NE(FitCacheName(c.name.chopped(4) + QStringLiteral("x.jpg")), fitted);
    }
    // Names within the limit stay as they are, so existing caches keep working.
    EXPECT_EQ(FitCacheName(ascii255), ascii255);
    const QString accented = QStringLiteral("é").repeated(125) + QStringLiteral(".jpg"); // 254 bytes
    EXPECT_EQ(FitCacheName(accented), accented);
}

// The folder's own name is 230 bytes, short enough to create. Stamp, file name and extension bring
// the tile's name to 254 before the home path is added, so it has to be cut.
TEST(CacheNames, TilesOfLongAccentedPathsGetNamesWithinTheLimit)
{
    const QString folder = home() + QStringLiteral("Férias em família com os avós ").repeated(7).trimmed() + QLatin1Char('/');
    const QString path = writeBytes(folder + QStringLiteral("praia.jpg"), "x");
    ASSERT_TRUE(QFileInfo::exists(path));
    for (int viewMode : {1, 2}) {
        SCOPED_TRACE(viewMode);
        EXPECT_LE(ImageCacheName(path, viewMode).toUtf8().size(), 255);
    }
    // The cut must not make the two view modes share a tile.
    EXPECT_NE(ImageCacheName(path, 1), ImageCacheName(path, 2));
    EXPECT_LE(FolderCacheName(folder).toUtf8().size(), 255);
    EXPECT_TRUE(FolderCacheName(folder).endsWith(QStringLiteral(".jpg")));
}
