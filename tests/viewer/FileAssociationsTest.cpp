// File associations on the freedesktop model, against a private set of XDG
// folders: the user's mimeapps.list, the desktop files, and xdg-mime's answer.
#include "batch/MacroTestSupport.h"

#include "core/ConfigStore.h"
#include "core/TextCodec.h"
#include "platform/DesktopEntry.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestHome.h"
#include "viewer/MimeAppsList.h"
#include "viewer/TShellExt.h"
#include "viewer/TfrmFileExtensions.h"
#include "ViewerTestUtil.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using macro_test::Text6000;
using testing_support::home;
using viewer_test::ScopedEnv;

namespace {

// The starting list of the user. The tests compare its bytes, so the comment, the blank lines and
// the empty last group must survive an association and its undoing. Only image/jpeg, among the
// image types here, has a default; image/png has just an added association, which does not count
// as one.
const QByteArray UserList = "# escolhas do usuário\n"
                            "[Added Associations]\n"
                            "image/png=viewer.desktop;\n"
                            "\n"
                            "[Default Applications]\n"
                            "image/jpeg=viewer.desktop\n"
                            "text/plain=editor.desktop\n"
                            "\n"
                            "[Removed Associations]\n";

// Members are set up before the constructor body, so the XDG variables already name the private
// folders when a test starts. googletest builds a new fixture for each test, so the user's list
// starts from UserList again.
class FileAssociations : public ::testing::Test {
protected:
    FileAssociations()
    {
        macro_test::UsePortugueseTexts();
        // A program that was the default before, known to xdg-mime.
        testing_support::writeHomeFile(QStringLiteral("xdg/data/applications/viewer.desktop"),
                                       "[Desktop Entry]\nType=Application\nName=Viewer\nExec=true %f\n");
        testing_support::writeHomeFile(QStringLiteral("xdg/config/mimeapps.list"), UserList);
        // Both system variables name this folder. With no defaults or programs put there, the
        // machine's own desktop files and lists do not influence the answers.
        QDir().mkpath(home() + QStringLiteral("xdg/system"));
    }

    // Asks the real xdg-mime, which inherits this process's environment and so looks in the
    // fixture's folders. trimmed() drops the line end. The result is empty when the type has no
    // default, and also when the tool cannot be started.
    static QString XdgDefault(const char* type)
    {
        QProcess query;
        query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QLatin1String(type)});
        query.waitForFinished(20000);
        return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    }
    static QByteArray UserListBytes() { return testing_support::readHomeFile(QStringLiteral("xdg/config/mimeapps.list")); }
    // The restore list alternates two lines: an extension, then the desktop id that was its
    // default, left empty when there was none.
    static QStringList RestoreLines()
    {
        return SplitLines(QString::fromUtf8(testing_support::readHomeFile(QStringLiteral("restoreExtensions.txt"))));
    }
    // Runs the dialog's "Associar" with only these extensions ticked.
    static void Associate(const QStringList& ticked)
    {
        TfrmFileExtensions dialog;
        dialog.ProgramPath = QCoreApplication::applicationFilePath();
        for (int i = 0; i < dialog.ckbExtension->count(); ++i) {
            QListWidgetItem* item = dialog.ckbExtension->item(i);
            // A new dialog starts with every extension ticked, on a second run too, so the ones
            // not wanted have to be unticked here.
            EXPECT_EQ(item->checkState(), Qt::Checked);
            item->setCheckState(ticked.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
        }
        // click() runs the connected handler before it returns, so the callers can look at the
        // files straight away.
        dialog.btnOk->click();
    }

    ScopedEnv dataHome{"XDG_DATA_HOME", home() + QStringLiteral("xdg/data")};
    ScopedEnv configHome{"XDG_CONFIG_HOME", home() + QStringLiteral("xdg/config")};
    ScopedEnv dataDirs{"XDG_DATA_DIRS", home() + QStringLiteral("xdg/system")};
    ScopedEnv configDirs{"XDG_CONFIG_DIRS", home() + QStringLiteral("xdg/system")};
    // The xdg tools read these two to detect the running desktop and would then ask that desktop's
    // own tool, whose answer depends on the machine.
    ScopedEnv desktop{"XDG_CURRENT_DESKTOP", QString()};
    ScopedEnv session{"DESKTOP_SESSION", QString()};
    platform::ScriptedDialogs dialogs;
};

TEST_F(FileAssociations, AssociateKeepsTheFirstFormerDefaultAndRestorePutsItBack)
{
    // The two starting situations the restore list has to tell apart: a type with a former default
    // and a type with none.
    ASSERT_EQ(XdgDefault("image/jpeg"), QStringLiteral("viewer.desktop"));
    ASSERT_EQ(XdgDefault("image/gif"), QString());

    Associate({QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".gif"), QStringLiteral(".png"),
               QStringLiteral(".bmp"), QStringLiteral(".wmf")});
    EXPECT_EQ(dialogs.messages(), QStringList{Text6000("1001")});
    EXPECT_TRUE(QFile::exists(home() + QStringLiteral("xdg/data/applications/pictrova.desktop")));
    for (const char* type : {"image/jpeg", "image/gif", "image/png", "image/bmp"})
        EXPECT_EQ(XdgDefault(type), QStringLiteral("pictrova.desktop")) << type;
    // ".jpeg" shares ".jpg"'s MIME type, so it keeps the same former default.
    const QStringList restore = RestoreLines();
    // Two lines an extension, so eight lines cover .jpg, .jpeg, .gif and .png. The one for .png is
    // empty although viewer.desktop is among its added associations.
    EXPECT_EQ(restore.mid(0, 8), (QStringList{QStringLiteral(".jpg"), QStringLiteral("viewer.desktop"),
                                              QStringLiteral(".jpeg"), QStringLiteral("viewer.desktop"),
                                              QStringLiteral(".gif"), QString(), QStringLiteral(".png"), QString()}));
    EXPECT_TRUE(UserListBytes().startsWith("# escolhas do usuário\n[Added Associations]\nimage/png=viewer.desktop;\n"));

    // A second time, the former default stays the one from before the first.
    Associate({QStringLiteral(".jpg")});
    // By now pictrova.desktop is the default of image/jpeg. Recording that would make a later
    // restore point back at this program, so the old lines stay, those of the extensions not
    // ticked this time included.
    EXPECT_EQ(RestoreLines(), restore);

    TfrmFileExtensions dialog;
    dialog.BitBtn1->click();
    // The first two messages came from the two runs of Associate; the restore adds these two.
    EXPECT_EQ(dialogs.messages().mid(2), (QStringList{Text6000("1002"), Text6000("1003")}));
    EXPECT_EQ(XdgDefault("image/jpeg"), QStringLiteral("viewer.desktop"));
    // (image/gif had no default: xdg-mime now falls back to any program
    // whose desktop file lists the type, which may be this one.)
    EXPECT_EQ(UserListBytes(), UserList);
    // Restoring reads the list without using it up.
    EXPECT_EQ(RestoreLines(), restore);
}

TEST_F(FileAssociations, RestoringWithoutARestoreListIsAnError)
{
    // Needs a home folder that holds no restoreExtensions.txt. The error must also leave the
    // user's list untouched.
    TfrmFileExtensions dialog;
    dialog.BitBtn1->click();
    EXPECT_EQ(dialogs.messages(), QStringList{Text6000("1004")});
    EXPECT_EQ(UserListBytes(), UserList);
}

// An entry counts as installed only if the program in its Exec line can be found, as a bare name
// ("true") or as a full path ("/bin/true"). Otherwise an entry for this program is written to the
// user's folder, which takes precedence over the system one under the same id.
TEST_F(FileAssociations, InstalledEntryIsUsedWhileItsProgramExists)
{
    const QString user = QStringLiteral("xdg/data/applications/pictrova.desktop");
    const QString system = QStringLiteral("xdg/system/applications/pictrova.desktop");
    // Built from the same path that Associate gives the dialog as ProgramPath, so the bytes can be
    // compared whole.
    const QByteArray ours = platform::desktopEntryText(QCoreApplication::applicationFilePath());
    const struct {
        const char* name;
        QString file;          // where an entry is before associating
        QByteArray exec;
        QByteArray userAfter;  // the user's entry after associating (empty: none)
    } cases[] = {
        {"installed for everyone", system, "true %f", {}},
        {"installed for the user", user, "/bin/true %f", "[Desktop Entry]\nExec=/bin/true %f\n"},
        {"program gone", user, "/gone/pictrova %f", ours},
        {"program gone, installed for everyone", system, "/gone/pictrova %f", ours},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both places are emptied first, because an entry left by the case before would count as
        // installed.
        QFile::remove(home() + user);
        QFile::remove(home() + system);
        testing_support::writeHomeFile(c.file, "[Desktop Entry]\nExec=" + c.exec + "\n");
        Associate({QStringLiteral(".png")});
        EXPECT_EQ(testing_support::readHomeFile(user), c.userAfter);
        EXPECT_EQ(XdgDefault("image/png"), QStringLiteral("pictrova.desktop"));
    }
}

TEST_F(FileAssociations, HiddenCheckBoxKeepsShowFileExtensionsFromOpeningToClosing)
{
    // The setting is stored as "-1" for true and "0" for false, and a key that is not there reads
    // as false.
    const struct {
        const char* stored; // nullptr: the key is missing
        bool ticked;
        const char* storedAfterToggle;
    } cases[] = {{"-1", true, "0"}, {"0", false, "-1"}, {nullptr, false, "-1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        // Without a stored value the file is written empty, so the section is absent as well as
        // the key.
        testing_support::writeHomeFile(QStringLiteral("config.ini"),
                                       c.stored ? QByteArray("[SYS CONFIG]\r\nSHOW_FILE_EXTENSIONS=") + c.stored + "\r\n"
                                                : QByteArray());
        TfrmFileExtensions dialog;
        // A child of a window that is not shown is never visible, so the check on the hidden box
        // means something only after show().
        dialog.show();
        EXPECT_FALSE(dialog.ckbVerificar->isVisible());
        EXPECT_EQ(dialog.ckbVerificar->isChecked(), c.ticked);
        dialog.ckbVerificar->toggle();
        dialog.BitBtn2->click(); // "Não associar...": closes
        EXPECT_EQ(ReadSysConfig(QStringLiteral("show_file_extensions")), QLatin1String(c.storedAfterToggle));
    }
}

TEST_F(FileAssociations, MimeAppsListEditsOnlyTheOneLine)
{
    // In order: an empty file gains the group; a file without the group gets it at the end after a
    // blank line; a new key goes after the group's last entry, before the blank line, while the
    // same key in [Other] stays; an old value is replaced where it stands, losing the spaces
    // around "="; a key is removed; removing an absent key changes nothing.
    const struct {
        const char* before;
        const char* type;
        const char* id; // nullptr removes
        const char* after;
    } cases[] = {
        {"", "image/gif", "p.desktop", "[Default Applications]\nimage/gif=p.desktop\n"},
        {"[Added Associations]\na=b\n", "image/gif", "p.desktop",
         "[Added Associations]\na=b\n\n[Default Applications]\nimage/gif=p.desktop\n"},
        {"[Default Applications]\nx=y\n\n[Other]\nimage/gif=z\n", "image/gif", "p.desktop",
         "[Default Applications]\nx=y\nimage/gif=p.desktop\n\n[Other]\nimage/gif=z\n"},
        {"[Default Applications]\n# c\nimage/gif = old\nx=y\n", "image/gif", "p.desktop",
         "[Default Applications]\n# c\nimage/gif=p.desktop\nx=y\n"},
        {"[Default Applications]\nimage/gif=old\nx=y\n", "image/gif", nullptr, "[Default Applications]\nx=y\n"},
        {"[Default Applications]\nx=y\n", "image/gif", nullptr, "[Default Applications]\nx=y\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        testing_support::writeHomeFile(QStringLiteral("xdg/config/mimeapps.list"), c.before);
        // A new object for each case, so that the lines loaded for the one before cannot reach
        // this file.
        MimeAppsList list;
        ASSERT_TRUE(list.Load());
        if (c.id)
            list.SetDefault(QLatin1String(c.type), QLatin1String(c.id));
        else
            list.RemoveDefault(QLatin1String(c.type));
        ASSERT_TRUE(list.Save());
        EXPECT_EQ(UserListBytes(), QByteArray(c.after));
    }
}

} // namespace
