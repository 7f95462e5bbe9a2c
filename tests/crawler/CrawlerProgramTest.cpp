// Runs the real pictrova_crawler program offscreen against the test's data
// folder and checks the list file it writes.
#include "CrawlerTree.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace crawler_test;

namespace {

// Compared as a whole line of the dialog log, so any change to the program's closing message must
// be made here too.
const QString kCompletionLog = QStringLiteral(
    "message||A catalogação foi concluída. No Pictrova, acesse a guia \"Minhas Fotos\" e clique no botão "
    "\"Visualizar pastas\".");

struct ProgramRun {
    bool finished = false;
    // Stays at -1 when the program had to be killed, so that run cannot look like a success.
    int exitCode = -1;
    QStringList dialogs; // lines of the dialog log
};

// Starts the program with the arguments; waits up to timeoutMs for it to
// end, else kills it.
ProgramRun RunCrawler(const QStringList& arguments, const QString& locale = QStringLiteral("pt_BR.UTF-8"),
               int timeoutMs = 120000)
{
    const QString log = testing_support::home() + "dialogs.log";
    QProcess process;
    // Starts from the test's own environment, so that variables not replaced below still reach the
    // program.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("PICTROVA_HOME", testing_support::home());
    env.insert("PICTROVA_DIALOG_LOG", log);
    // LC_ALL takes precedence over LANG and the single LC_ variables, so a locale set on the
    // machine does not show through.
    env.insert("LC_ALL", locale);
    env.insert("LANG", locale);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationDirPath() + "/pictrova_crawler", arguments);
    // An ASSERT cannot be used here, as it returns without a value and this function returns a
    // ProgramRun.
    EXPECT_TRUE(process.waitForStarted(10000));
    ProgramRun run;
    run.finished = process.waitForFinished(timeoutMs);
    if (!run.finished) {
        process.kill();
        // Waits for the killed process to end, so that it does not outlive the call or go on
        // writing to the home folder.
        process.waitForFinished(10000);
    } else {
        run.exitCode = process.exitCode();
    }
    const QByteArray logBytes = testing_support::readHomeFile("dialogs.log");
    run.dialogs = QString::fromUtf8(logBytes).split('\n', Qt::SkipEmptyParts);
    return run;
}

void WriteConfig(const QByteArray& contents)
{
    testing_support::writeHomeFile("mypicsconfig.txt", contents);
}

QByteArray Root()
{
    return QFile::encodeName(testing_support::home()) + "arvore";
}

// The list file's lines, sorted (the walk follows the file system's order);
// fails when a line does not end with CR LF.
QStringList ListLines()
{
    const QByteArray bytes = testing_support::readHomeFile("mypicslist.txt");
    EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n"));
    QStringList lines = QString::fromUtf8(bytes).split("\r\n");
    // Splitting "a\r\nb\r\n" gives "a", "b" and an empty text, which is dropped here. An empty
    // file gives just one empty text, so the list ends up empty.
    lines.removeLast();
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains('\n') || line.contains('\r')) << line.toStdString();
    lines.sort();
    return lines;
}

// Three files by default, just enough for the count of 3 in the settings below; the size is in
// bytes.
void PhotoFolder(const QByteArray& folder, const char* extension, qint64 size, int files = 3)
{
    for (int i = 0; i < files; ++i)
        MakeFile(folder + "/foto" + QByteArray::number(i) + extension, size);
}

struct LocaleCase {
    const char* locale;
    const char* separator;
};

// gtest finds this by argument type and prints the locale in its messages instead of raw bytes. It
// has to stay in the namespace of LocaleCase to be found.
void PrintTo(const LocaleCase& c, std::ostream* os)
{
    *os << c.locale;
}

class CrawlerProgram : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(CrawlerProgram, ListsThePhotoFoldersOfTheTree)
{
    const QByteArray root = Root();
    const TreeRemover remover{root};
    const QByteArray outside = QFile::encodeName(testing_support::home()) + "fora";
    PhotoFolder(root + "/Viagem", ".jpg", 20481);
    // Exactly 20 KB (20 * 1024 = 20480) is not enough: this folder is absent from the expected
    // list, while Viagem, with one byte more per file, is in it.
    PhotoFolder(root + "/Limite", ".jpg", 20480);
    PhotoFolder(root + "/Jpeg", ".jpeg", 20481);
    // Large enough, but .png is not among the types in the settings.
    PhotoFolder(root + "/Png", ".png", 500000);
    PhotoFolder(root + "/Contemporaneo", ".jpg", 20481);
    PhotoFolder(root + "/Fotos/TEMP", ".jpg", 20481);
    PhotoFolder(root + "/Fotos/.Oculta", ".jpg", 20481);
    // One .JPEG and two .gif files make up the three together, so the count runs across types, and
    // the capitals do not matter.
    PhotoFolder(root + "/Misto", ".JPEG", 20481, 1);
    PhotoFolder(root + "/Misto", ".gif", 20481, 2); // foto0 and foto1 .gif beside foto0.JPEG
    PhotoFolder(root + "/Laco", ".jpg", 20481);
    // A name that is not UTF-8 has no text that opens it again: left out.
    PhotoFolder(root + "/Bytes\xe9", "\xff.jpg", 20481);
    PhotoFolder(root + "/F\xc3\xa9rias", ".jpg", 20481);
    PhotoFolder(outside, ".jpg", 20481);
    ASSERT_EQ(::symlink("..", (root + "/Laco/volta").constData()), 0);
    ASSERT_EQ(::symlink(outside.constData(), (root + "/Atalho").constData()), 0);
    // In the expected list Quebra appears only through its Sub folder, while Dupla appears twice
    // besides its own Sub.
    const QByteArray broken = InterruptedFolder(root, "Quebra", 8, 2, 2);
    const QByteArray twice = InterruptedFolder(root, "Dupla", 10, 3, 3);
    ASSERT_FALSE(broken.isEmpty());
    ASSERT_FALSE(twice.isEmpty());

    const struct {
        QByteArray folder;
        QDate day;
    } listed[] = {
        {root + "/Viagem", {2005, 3, 27}},   {root + "/Jpeg", {2010, 11, 2}}, {root + "/Misto", {1999, 12, 31}},
        {root + "/Laco", {2020, 2, 29}},     {root + "/F\xc3\xa9rias", {2001, 1, 1}},
        {broken + "/Sub", {2011, 7, 8}},     {twice + "/Sub", {2012, 8, 9}},  {twice, {2013, 9, 10}},
    };
    QStringList expected;
    for (const auto& l : listed) {
        // Comes after the files, links and subfolders are made, since adding any of them would
        // change the folder's modification time.
        SetDay(l.folder, l.day);
        const QString sep = QString::fromLatin1(GetParam().separator);
        // Viagem gives "2005/03/27 -> #" and its path with a closing slash; under nl_NL the date
        // reads "2005-03-27".
        expected << l.day.toString("yyyy") + sep + l.day.toString("MM") + sep + l.day.toString("dd") + " -> #"
                        + QFile::decodeName(l.folder) + "/";
    }
    // Relies on the folder Dupla being the last row of the table above.
    expected << expected.last(); // the folder interrupted after three files is listed again
    expected.sort();

    // The third line names the folder to search; the fourth, empty here, can hold several split by
    // semicolons, as a case further down does. Types are split by "/" or ";", and the pieces to
    // exclude follow on the next line.
    WriteConfig("3\r\n20\r\n" + root + "\r\n\r\n JPG / JPEG; GIF\r\n temp; Recycle\r\n0\r\n");
    const ProgramRun run = RunCrawler({"run"}, QString::fromLatin1(GetParam().locale));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.dialogs, QStringList({kCompletionLog}));
    EXPECT_EQ(ListLines(), expected);
}

// The function at the end names the runs Slash and Dash, because gtest does not accept "/" or "-"
// in such names.
INSTANTIATE_TEST_SUITE_P(Locales, CrawlerProgram,
                         ::testing::Values(LocaleCase{"pt_BR.UTF-8", "/"}, LocaleCase{"nl_NL.UTF-8", "-"}),
                         [](const auto& info) { return std::string(info.param.separator) == "/" ? "Slash" : "Dash"; });

TEST(CrawlerProgramSettings, MissingOrMalformedSettingsEndInACorrectList)
{
    const QByteArray root = Root();
    PhotoFolder(root + "/Viagem", ".jpg", 20481);
    SetDay(root + "/Viagem", QDate(2005, 3, 27));
    // Written with slashes because RunCrawler uses pt_BR unless told otherwise.
    const QString viagem = "2005/03/27 -> #" + QFile::decodeName(root) + "/Viagem/";
    const struct {
        const char* name;
        QByteArray config; // empty: no file
        QStringList expected;
    } cases[] = {
        {"no settings file", {}, {}},
        {"count is not a number", "tr\xc3\xaas\r\n20\r\n" + root + "\r\n\r\n JPG\r\n\r\n0\r\n", {}},
        {"file ends before the types", "3\r\n20\r\n" + root + "\r\n\r\n", {}},
        {"a drive that cannot be read does not stop the next",
         "3\r\n20\r\n\r\n /nao/existe/;  ; " + root + "\r\n JPG\r\n\r\n0\r\n", {viagem}},
        {"lines ended by LF only, no idle line", "3\n20\n" + root + "\n\n JPG / JPEG\n temp\n", {viagem}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one home folder; a list or log left by the case before could make this
        // one pass or fail wrongly.
        QFile::remove(testing_support::home() + "mypicsconfig.txt");
        QFile::remove(testing_support::home() + "mypicslist.txt");
        QFile::remove(testing_support::home() + "dialogs.log");
        if (!c.config.isEmpty())
            WriteConfig(c.config);
        const ProgramRun run = RunCrawler({"run"});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.dialogs, QStringList({kCompletionLog}));
        // ListLines gives an empty list for an empty file, so the file's existence is checked on
        // its own.
        EXPECT_TRUE(QFile::exists(testing_support::home() + "mypicslist.txt"));
        EXPECT_EQ(ListLines(), c.expected);
    }
}

TEST(CrawlerProgramSettings, UnreadableFolderIsSkipped)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every folder; the walker's test covers an injected failure";
    const QByteArray root = Root();
    PhotoFolder(root + "/Viagem", ".jpg", 20481);
    PhotoFolder(root + "/Trancada", ".jpg", 20481);
    ASSERT_EQ(::chmod((root + "/Trancada").constData(), 0), 0);
    WriteConfig("3\r\n20\r\n" + root + "\r\n\r\n JPG\r\n\r\n0\r\n");
    // The result is checked only after the mode is set back, since a failed ASSERT leaves the test
    // at once.
    const ProgramRun run = RunCrawler({"run"});
    ::chmod((root + "/Trancada").constData(), 0755);
    ASSERT_TRUE(run.finished);
    const QStringList lines = ListLines();
    // Must hold before lines[0] is read.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith("/Viagem/"));
}

TEST(CrawlerProgramSettings, WithoutRunNothingIsSearchedOrWritten)
{
    const QByteArray root = Root();
    PhotoFolder(root + "/Viagem", ".jpg", 20481);
    // These settings would list Viagem if the program were started with "run", so an absent list
    // is due to the missing argument alone.
    WriteConfig("3\r\n20\r\n" + root + "\r\n\r\n JPG\r\n\r\n0\r\n");
    // The window waits for the user; well past the one-second start of a walk
    // it is still waiting and has written nothing.
    const ProgramRun run = RunCrawler({}, QStringLiteral("pt_BR.UTF-8"), 3000);
    // False means that the program was still open after three seconds and RunCrawler had to kill
    // it.
    EXPECT_FALSE(run.finished);
    EXPECT_TRUE(run.dialogs.isEmpty());
    EXPECT_FALSE(QFile::exists(testing_support::home() + "mypicslist.txt"));
}

} // namespace
