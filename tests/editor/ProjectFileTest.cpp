// Project files: a document saved and opened again composes the same, under
// either decimal separator; hostile or damaged archives write nothing outside
// the working folder and leave the open document as it was; a save onto a
// full disk keeps the earlier file.
#include "EditorTestUtil.h"
#include "LayeredDocument.h"

#include "editor/CLayerArea.h"
#include "editor/CTextLayer.h"
#include "editor/CTranspEraserBrush.h"
#include "editor/EditorProject.h"
#include "platform/ScriptedDialogs.h"
#include "support/FullDisk.h"
#include "support/TestHome.h"
#include "ZipFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <functional>

using namespace editor_test;
using testing_support::home;

namespace {

// Saves layered documents, opens them again and compares the rendered pictures, layer properties
// and archive contents. The damaged archives are built by the helpers here, partly by patching or
// hand-writing zip records, and each is opened over a filled document that must survive a refusal.
// Every case lists the files outside the working folder before and after, so a stray write shows
// up. The dialog tests follow the same paths through scripted answers, and the last one repeats
// saving on a full disk. The default locale is shared by the whole process, so the fixture resets
// it after each test.
Bitmap24 Rendered(CLayerArea& area)
{
    Bitmap24 picture;
    area.RenderTo(picture);
    return picture;
}

// The archive's members, name to bytes.
std::map<QString, QByteArray> Members(const QString& path)
{
    std::map<QString, QByteArray> members;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    // An archive that cannot be opened gives an empty map, which makes the comparison of names
    // fail instead of crashing here.
    if (!archive)
        return members;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(archive, i, 0, &st);
        QByteArray bytes(static_cast<qsizetype>(st.size), '\0');
        zip_file_t* file = zip_fopen_index(archive, i, 0);
        zip_fread(file, bytes.data(), st.size);
        zip_fclose(file);
        members[QString::fromUtf8(st.name)] = bytes;
    }
    // Closes the archive without writing anything, which is enough for one opened read-only.
    zip_discard(archive);
    return members;
}

// Every file and link below the folder, relative paths.
QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    // The System and Hidden filters bring in device files, broken links and dot files that a plain
    // listing would leave out.
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, so the list is sorted to make two listings comparable.
    files.sort();
    return files;
}

class ProjectFileTest : public ::testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // The trailing slash matters: relative names are appended directly to this path.
    QString work = home() + QStringLiteral("work/lmbTemp/");
    QString project = home() + QStringLiteral("documento.lmb");
};

} // namespace

TEST_F(ProjectFileTest, SavedDocumentsReopenPixelIdenticalUnderEitherDecimalSeparator)
{
    struct Case {
        const char* saveLocale;
        const char* openLocale;
        const char* transparencyText;
    };
    // Saving and opening use every pairing of the two locales, so a file written with a comma must
    // also open where the point is the separator, and the other way round.
    for (const Case& c : {Case{"pt_BR", "pt_BR", "0,35"}, Case{"en_US", "en_US", "0.35"},
                          Case{"pt_BR", "en_US", "0,35"}, Case{"en_US", "pt_BR", "0.35"}}) {
        SCOPED_TRACE(std::string(c.saveLocale) + " -> " + c.openLocale);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.saveLocale)));
        CLayerArea original;
        BuildLayeredDocument(original);
        const Bitmap24 expected = Rendered(original);
        const WriteResult saved = WriteProject(original, project, work);
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
        EXPECT_TRUE(FilesBelow(work).isEmpty()) << "the working folder is emptied after saving";

        const auto members = Members(project);
        QStringList names;
        // The map is ordered by name, so the expected list does not depend on the order in which
        // members were written to the archive.
        for (const auto& [name, bytes] : members)
            names << name;
        EXPECT_EQ(names.join(QLatin1Char(' ')).toStdString(),
                  "layer0.bmp layer0_mask.bmp layer1.bmp layer1_mask.bmp layer2.bmp layer2_mask.bmp layer3.bmp "
                  "layer3_mask.bmp metadata.ini");
        const QByteArray metadata = members.at(QStringLiteral("metadata.ini"));
        // The separator in the file comes from the locale at saving: "0,35" under pt_BR and "0.35"
        // under en_US.
        EXPECT_TRUE(metadata.contains(QByteArray("transparency=") + c.transparencyText)) << metadata.toStdString();
        EXPECT_TRUE(metadata.contains("[features]\r\nlayers_count=4\r\ncanvas.width=64\r\ncanvas.height=48"));
        // Sections are numbered from the top layer down. The faded layer was added second of four,
        // so it is number 2, below the text and the painted layer.
        EXPECT_TRUE(metadata.contains("[layer2_features]\r\nlayer_name=Camada 1\r\nleft=10\r\ntop=5\r\n"));

        QLocale::setDefault(QLocale(QString::fromLatin1(c.openLocale)));
        CLayerArea reopened;
        // The document already has a layer before opening, so the count below also shows that
        // opening replaces layers and does not pile them up.
        reopened.AddEmptyLayer(QStringLiteral("antes"));
        ASSERT_EQ(ReadProject(reopened, project, work), QString());
        EXPECT_FALSE(reopened.modified);
        EXPECT_EQ(Rendered(reopened), expected);
        ASSERT_EQ(reopened.layers.size(), 5u) << "the default empty layer stays at the bottom";
        EXPECT_EQ(reopened.layers[0]->name, QStringLiteral("Título"));
        EXPECT_EQ(reopened.layers[1]->BoundsOnCanvas(), original.layers[1]->BoundsOnCanvas());
        // The painted layer starts left of the canvas, and its negative position must survive
        // instead of being cut off at 0.
        EXPECT_LT(reopened.layers[1]->left, 0);
        EXPECT_DOUBLE_EQ(reopened.layers[2]->transparency, 0.35);
        EXPECT_FALSE(reopened.layers[3]->visible);
        EXPECT_TRUE(reopened.layers[4]->IsEmpty());
        EXPECT_EQ(reopened.currentLayer, reopened.layers[0].get());
        // Opening a project leaves no step to undo.
        EXPECT_FALSE(reopened.undo.CanUndo());

        // Saved again with its empty bottom layer, it comes back the same.
        ASSERT_TRUE(WriteProject(reopened, project, work).ok);
        CLayerArea again;
        ASSERT_EQ(ReadProject(again, project, work), QString());
        EXPECT_EQ(Rendered(again), expected);
        // The five saved layers come back, empty one included, and a new empty layer goes below
        // them.
        ASSERT_EQ(again.layers.size(), 6u);
        EXPECT_EQ(again.layers[4]->name, reopened.layers[4]->name);
    }
}

namespace {

// Declares one layer without supplying its pictures, which opens as an empty layer. The text ends
// inside that layer's section, so a line appended to it becomes a property of the layer.
const QByteArray kOneLayerMetadata = "[features]\r\nlayers_count=1\r\ncanvas.width=20\r\ncanvas.height=10\r\n"
                                     "[layer0_features]\r\nlayer_name=entrada\r\n";

// Replaces the uncompressed size the local and central headers of the only
// member declare.
void DeclareSize(const QString& path, uint32_t size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const auto put = [&](qsizetype at) {
        // Zip numbers are little-endian, so the lowest byte goes first.
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>(size >> (8 * i));
    };
    // The uncompressed size is at byte 22 of a local header. The first local header starts at byte
    // 0, so the offset applies to the whole file.
    put(22); // local header
    // Finds the first central directory record by its signature; the same size field is 24 bytes
    // into it. Both headers must be changed to declare the same false size.
    const qsizetype central = bytes.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GT(central, 0);
    put(central + 24);
    // Four bytes are replaced by four in each place, so the length is unchanged and writing from
    // the start covers the old contents.
    file.seek(0);
    file.write(bytes);
}

// An archive of empty stored members "f0", "f1", ..., written by hand: the
// library takes many seconds to add thousands of members.
QByteArray EmptyMembersArchive(int count)
{
    // Local headers and central records are collected side by side and joined at the end, since
    // the central directory follows all the members.
    QByteArray local, central;
    // Little-endian; bytes past the fourth are zero.
    const auto put = [](QByteArray& out, uint32_t value, int bytes) {
        // The check on i avoids shifting a 32-bit value by 32 bits or more, which is undefined,
        // and lets one call write a run of zero fields.
        for (int i = 0; i < bytes; ++i)
            out.append(static_cast<char>(i < 4 ? value >> (8 * i) : 0));
    };
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "f" + QByteArray::number(i);
        // Taken before the header is appended, so it is where this member starts. It is also the
        // offset in the file, because the local part comes first.
        const auto offset = static_cast<uint32_t>(local.size());
        local.append("PK\x03\x04", 4);
        put(local, 20, 2);                       // version needed
        // Zero throughout suits an empty member: method 0 means stored, and the CRC and both sizes
        // of no data are 0.
        put(local, 0, 4 + 4 + 4 + 4 + 4);         // flags, method, time, date, crc, sizes
        put(local, static_cast<uint32_t>(name.size()), 2);
        put(local, 0, 2);                         // extra
        local.append(name);
        central.append("PK\x01\x02", 4);
        put(central, 20, 2);                      // made by
        put(central, 20, 2);                      // needed
        put(central, 0, 4 + 4 + 4 + 4 + 4);       // flags, method, time, date, crc, sizes
        put(central, static_cast<uint32_t>(name.size()), 2);
        put(central, 0, 2 + 2 + 2 + 2 + 4);       // extra, comment, disk, attributes
        put(central, offset, 4);
        central.append(name);
    }
    QByteArray end("PK\x05\x06", 4);
    put(end, 0, 4); // disks
    // The two counts, on this disk and in total, are 16-bit fields, so the count must stay at or
    // below 65535; 10000 fits.
    put(end, static_cast<uint32_t>(count), 2);
    put(end, static_cast<uint32_t>(count), 2);
    put(end, static_cast<uint32_t>(central.size()), 4);
    // The central directory starts right after the local part, so its offset equals that part's
    // size.
    put(end, static_cast<uint32_t>(local.size()), 4);
    put(end, 0, 2);
    return local + central + end;
}

} // namespace

TEST_F(ProjectFileTest, HostileAndDamagedArchivesWriteNothingOutsideTheWorkingFolder)
{
    const QString abs = QStringLiteral("/abs");
    // The file must be absent beforehand, or the later check could not tell whether opening the
    // archive had created it.
    ASSERT_FALSE(QFile::exists(abs));
    const QString archive = home() + QStringLiteral("hostil.lmb");
    const QByteArray picture = QByteArray(1000, '\0');

    std::vector<Entry> unsafe{{"metadata.ini", kOneLayerMetadata},
                              {"../x", "fora"},
                              {"/abs", "fora"},
                              {"sub/y", "fora"},
                              {"a\\b", "fora"},
                              {"ctl\x01", "fora"},
                              {"..", "fora"},
                              {"layer0.bmp", "/etc/passwd", S_IFLNK},
                              {"layer0_mask.bmp", "", S_IFCHR}};
    // The encrypted member is added only where the library can write AES; the other entries are
    // tested in any case.
    if (zip_encryption_method_supported(ZIP_EM_AES_256, 1))
        unsafe.push_back({"cifrado.bin", "x", 0, true});

    const auto FilesOutsideWork = [] {
        QStringList files = FilesBelow(home());
        files.removeIf([](const QString& file) { return file.startsWith(QStringLiteral("work/lmbTemp/")); });
        return files;
    };
    const char* damaged = "danificado";
    const char* limits = "excede os limites";
    // The limits default to those of the program. In the two size cases the second value is the
    // most one member may hold and the third the most for all: 1000 bytes exceed 999, and 1000 +
    // 1000 exceed 1999.
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* message; // a part of it; nullptr when the file opens
        LmbLimits limits;
    };
    const std::vector<Case> cases = {
        {"paths, links, devices and encrypted members are skipped", [&] { WriteArchive(archive, unsafe); },
         nullptr, {}},
        {"10,000 members",
         [&] { testing_support::writeHomeFile(QStringLiteral("hostil.lmb"), EmptyMembersArchive(10000)); }, limits,
         {}},
        {"a member declaring 200 MB it does not hold",
         [&] {
             // The member to be altered is written first, because DeclareSize changes the first
             // one in the file.
             WriteArchive(archive, {{"big.bin", picture}, {"metadata.ini", kOneLayerMetadata}});
             DeclareSize(archive, 200u * 1000 * 1000);
         },
         damaged, {}},
        {"a member holding more than it declares",
         [&] {
             WriteArchive(archive, {{"layer0.bmp", picture}, {"metadata.ini", kOneLayerMetadata}});
             // The member holds 1000 bytes but now declares 10, so reading must notice that the
             // data runs on past the declared end.
             DeclareSize(archive, 10);
         },
         damaged, {}},
        {"a member over the size limit", [&] { WriteArchive(archive, {{"layer0.bmp", picture}}); }, limits,
         LmbLimits{100, 999, 10000}},
        {"members over the total limit",
         [&] { WriteArchive(archive, {{"layer0.bmp", picture}, {"layer0_mask.bmp", picture}}); }, limits,
         LmbLimits{100, 1000, 1999}},
        {"no metadata.ini", [&] { WriteArchive(archive, {{"leia.txt", "x"}}); }, damaged, {}},
        {"a transparency that is no number",
         [&] { WriteArchive(archive, {{"metadata.ini", kOneLayerMetadata + "transparency=meio\r\n"}}); }, damaged,
         {}},
        {"a canvas past the picture limit",
         [&] {
             // Each side alone fits an int, but together they make 10,000,000,000 pixels.
             WriteArchive(archive,
                          {{"metadata.ini", "[features]\r\ncanvas.width=100000\r\ncanvas.height=100000\r\n"}});
         },
         damaged, {}},
        {"a cut archive",
         [&] {
             CLayerArea document;
             BuildLayeredDocument(document);
             ASSERT_TRUE(WriteProject(document, archive, work).ok);
             // The central directory is at the end of a zip file, so cutting off the second half
             // removes the list of members.
             QFile::resize(archive, QFileInfo(archive).size() / 2);
         },
         damaged, {}},
        {"not an archive", [&] { testing_support::writeHomeFile(QStringLiteral("hostil.lmb"), "BM not a zip"); },
         damaged, {}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        // Listed after the archive is made, so the archive itself is among the expected files.
        const QStringList expectedOutside = FilesOutsideWork();
        CLayerArea area;
        BuildLayeredDocument(area);
        const Bitmap24 before = Rendered(area);
        const QString message = ReadProject(area, archive, work, c.limits);

        EXPECT_EQ(FilesOutsideWork(), expectedOutside);
        EXPECT_FALSE(QFileInfo::exists(abs));
        for (const QString& file : FilesBelow(work))
            EXPECT_FALSE(QFileInfo(work + file).isSymLink()) << file.toStdString();

        if (!c.message) {
            EXPECT_EQ(message, QString());
            // Of all the members only metadata.ini was extracted. After a successful opening the
            // working folder keeps it.
            EXPECT_EQ(FilesBelow(work), QStringList{QStringLiteral("metadata.ini")});
            // The one declared layer plus the empty one at the bottom.
            ASSERT_EQ(area.layers.size(), 2u);
            EXPECT_EQ(area.layers[0]->name, QStringLiteral("entrada"));
            EXPECT_TRUE(area.layers[0]->IsEmpty());
        } else {
            EXPECT_TRUE(message.contains(archive) && message.contains(QString::fromUtf8(c.message)))
                << message.toStdString();
            // A refused archive leaves nothing in the working folder, not even members extracted
            // before the fault was found or files from the case before.
            EXPECT_TRUE(FilesBelow(work).isEmpty());
            EXPECT_EQ(area.layers.size(), 4u);
            EXPECT_EQ(Rendered(area), before);
        }
    }
}

TEST_F(ProjectFileTest, OpeningAndSavingThroughTheDialogs)
{
    platform::ScriptedDialogs dialogs;
    CLayerArea area;
    BuildLayeredDocument(area);
    QString current;

    // A new document asks for a name; an existing file is replaced only
    // after Yes; the current file is saved again without asking.
    testing_support::writeHomeFile(QStringLiteral("documento.lmb"), "antigo");
    // The name is given without an extension. The question about replacing appears because .lmb is
    // added before looking for an existing file.
    dialogs.files = {home() + QStringLiteral("documento")};
    dialogs.answers = {platform::Answer::No};
    EXPECT_FALSE(SaveProject(area, current));
    EXPECT_EQ(testing_support::readHomeFile(QStringLiteral("documento.lmb")), QByteArray("antigo"));
    // Answering No counts as not saved, so the document must still be marked as modified.
    EXPECT_TRUE(area.modified);
    dialogs.files = {home() + QStringLiteral("documento")};
    dialogs.answers = {platform::Answer::Yes};
    EXPECT_TRUE(SaveProject(area, current));
    EXPECT_EQ(current, project);
    EXPECT_FALSE(area.modified);
    // Compared after the next save: an unchanged number of dialogs means that a document with a
    // known name is saved without any question.
    const int asked = dialogs.shown.size();
    area.modified = true;
    EXPECT_TRUE(SaveProject(area, current));
    EXPECT_EQ(dialogs.shown.size(), asked);
    EXPECT_TRUE(QDir(ProjectWorkFolder()).exists());

    // A damaged file is reported and changes nothing; a good one opens.
    testing_support::writeHomeFile(QStringLiteral("ruim.lmb"), "PK nothing");
    CLayerArea opened;
    QString openedName;
    dialogs.files = {home() + QStringLiteral("ruim.lmb")};
    EXPECT_FALSE(OpenProject(opened, openedName));
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("não é um projeto válido")));
    EXPECT_EQ(openedName, QString());
    // The blanks around the name must be trimmed, as the name handed back is the plain path.
    dialogs.files = {QStringLiteral("  ") + project + QStringLiteral(" ")};
    EXPECT_TRUE(OpenProject(opened, openedName));
    EXPECT_EQ(openedName, project);
    EXPECT_FALSE(opened.modified);
    EXPECT_EQ(Rendered(opened), Rendered(area));
}

TEST(ProjectFileFullDisk, AFailedSaveKeepsTheEarlierFileByteForByte)
{
    testing_support::FullDisk disk;
    // Where a small disk cannot be set up, the test is skipped with the reason instead of failing.
    if (!disk.unavailableReason().isEmpty())
        GTEST_SKIP() << disk.unavailableReason().toStdString();
    platform::ScriptedDialogs dialogs;
    CLayerArea area;
    BuildLayeredDocument(area);
    QString current = home() + QStringLiteral("documento.lmb");
    ASSERT_TRUE(SaveProject(area, current));
    QFile file(current);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray earlier = file.readAll();
    file.close();

    // The document must differ from the saved one, otherwise an overwritten file could still
    // compare equal to the earlier one.
    area.layers[0]->MoveBy(3, 3);
    area.modified = true;
    disk.fill();
    // The layers cannot be written to the working folder on the full disk...
    EXPECT_FALSE(SaveProject(area, current));
    EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("Não foi possível salvar o projeto")));
    EXPECT_TRUE(area.modified);
    // ...and with the working folder elsewhere, the archive cannot.
    QTemporaryDir elsewhere;
    // Calls WriteProject directly to choose the working folder. The layers can now be written
    // there, so the failure comes from the archive on the full disk.
    EXPECT_FALSE(WriteProject(area, current, elsewhere.path() + QStringLiteral("/lmbTemp/")).ok);

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), earlier);
    // The earlier project is the only file on the disk, so neither a partial archive nor working
    // files were left behind.
    EXPECT_EQ(disk.files(), QStringList{QStringLiteral("documento.lmb")});
}
