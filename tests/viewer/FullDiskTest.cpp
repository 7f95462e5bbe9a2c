// Every save over existing data on a disk filled to its last block: each
// fails (with the program's message where it has one), leaves the file it
// would have replaced byte for byte as it was, and leaves no temporary file.
// The disk is a small tmpfs mounted over the test's data folder (root only).
#include "batch/MacroTestSupport.h"
#include "ViewerTestUtil.h"

#include "batch/CLMacro.h"
#include "batch/ProgressWindows.h"
#include "core/AppError.h"
#include "core/ConfigStore.h"
#include "platform/ScriptedDialogs.h"
#include "support/FullDisk.h"
#include "thumbnails/CLCache.h"
#include "thumbnails/CLHistorico.h"
#include "viewer/TfrmSalvarComo.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using testing_support::FullDisk;
using testing_support::home;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files of the disk and their bytes, to compare before and after.
std::map<QString, QByteArray> snapshot(const FullDisk& disk)
{
    std::map<QString, QByteArray> files;
    for (const QString& relative : disk.files())
        files[relative] = bytesOf(home() + relative);
    return files;
}

class FullDiskSaves : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!disk.unavailableReason().isEmpty())
            GTEST_SKIP() << disk.unavailableReason().toStdString();
        macro_test::UsePortugueseTexts();
        QDir().mkpath(home() + QStringLiteral("macros"));
        photo = macro_test::WritePicture(QStringLiteral("fotos/a.jpg"), 40, 30);
        copy = macro_test::WritePicture(QStringLiteral("fotos/novo_a.jpg"), 40, 30, 9);
        saveError = TImageFunctions::SaveErrorText();
    }

    // Fills the disk and takes the snapshot the saves are checked against.
    void Fill()
    {
        disk.fill();
        before = snapshot(disk);
    }
    void ExpectUnchanged() { EXPECT_EQ(snapshot(disk), before); }

    FullDisk disk;
    platform::ScriptedDialogs dialogs;
    QString photo, copy, saveError;
    std::map<QString, QByteArray> before;
};

} // namespace

TEST_F(FullDiskSaves, TheSaveDialogsThreeOptionsAndAMacroRun)
{
    CLNegImage neg;
    macro_test::FakeViewer viewer{neg};
    viewer.OpenImageFile(photo, false);
    struct Case {
        const char* name;
        const char* option;
        const char* prefix;
    };
    for (const Case& c : {Case{"0: a prefixed copy that exists", "0", "novo_"}, Case{"1: another name that exists", "1", ""},
                          Case{"2: over the file", "2", ""}}) {
        SCOPED_TRACE(c.name);
        disk.drain();
        WriteSysConfig(QStringLiteral("save_option"), QString::fromLatin1(c.option));
        WriteSysConfig(QStringLiteral("save_quality"), QStringLiteral("80"));
        WriteSysConfig(QStringLiteral("save_preview"), QStringLiteral("0"));
        WriteSysConfig(QStringLiteral("save_prefix"), QString::fromLatin1(c.prefix));
        Fill();
        neg.SetBrightness(40, false);
        viewer.changed = true;
        dialogs.shown.clear();
        dialogs.answers = {platform::Answer::Yes}; // replace the existing file
        if (std::string(c.option) == "1") {
            dialogs.files.push_back(copy);
            macro_test::WhenShown<TfrmSalvarComo>([](TfrmSalvarComo& d) { d.btnSalvar->click(); });
        }
        EXPECT_FALSE(TfrmSalvarComo::Execute(viewer, true));
        EXPECT_TRUE(dialogs.messages().contains(saveError)) << dialogs.messages().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(viewer.changed);
        ExpectUnchanged();
    }

    // A macro run over the basket: each photo left is saved through the
    // dialog's unattended use (option 2, over the file).
    disk.drain();
    WriteSysConfig(QStringLiteral("save_option"), QStringLiteral("2"));
    const QString macroFile = macro_test::WriteMacro(QStringLiteral("claro"), macro_test::MacroWith({{0, "30"}}));
    CLMacro macro;
    macro.SetNegImage(&neg);
    macro.SetHost(&viewer);
    viewer.onSaveUnattended = [&viewer] { TfrmSalvarComo::Execute(viewer, true); };
    viewer.basket = {photo, copy};
    viewer.basketVisible = true;
    viewer.OpenImageFile(copy, false);
    Fill();
    dialogs.shown.clear();
    const int savesBefore = viewer.unattendedSaves;
    macro.ApplyMacroToBasket(macroFile);
    viewer.OpenImageFile(photo, false); // leaving the last one saves it too
    EXPECT_EQ(viewer.unattendedSaves - savesBefore, 3);
    EXPECT_TRUE(dialogs.messages().contains(saveError));
    ExpectUnchanged();
    DestroyProgressWindows();
}

TEST_F(FullDiskSaves, SettingsCacheIndexHistoryAndMacros)
{
    WriteSysConfig(QStringLiteral("save_quality"), QStringLiteral("80"));
    CLCache cache;
    cache.Register(CLCache::CacheFolder() + QStringLiteral("a.jpg"));
    cache.SaveIndex();
    QDir().mkpath(home() + QStringLiteral("cache"));
    testing_support::writeHomeFile(QStringLiteral("history.txt"), "viagem|15/03/2005 10:20:30|/fotos/viagem/\r\n");
    CLHistorico history;
    history.SetMaxEntries(10);
    QListWidget list;
    history.LoadHistory(list);
    ASSERT_EQ(list.count(), 1);
    CLNegImage neg;
    macro_test::FakeViewer viewer{neg};
    viewer.OpenImageFile(photo, false);
    CLMacro macro;
    macro.SetNegImage(&neg);
    macro.SaveLastAdjustments();
    Fill();

    try {
        WriteSysConfig(QStringLiteral("save_quality"), QStringLiteral("95"));
        ADD_FAILURE() << "the settings write did not fail";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Não foi possível gravar no arquivo"))) << e.text().toStdString();
    }
    cache.Register(CLCache::CacheFolder() + QStringLiteral("b.jpg"));
    cache.SaveIndex(); // failures are not reported: the index is a cache
    history.AddOrMove(home() + QStringLiteral("fotos/"), list);
    history.SaveHistory(list); // the same for the history
    neg.SetBrightness(20, false);
    EXPECT_THROW(macro.SaveLastAdjustments(), AppError);
    ExpectUnchanged();
    EXPECT_EQ(ReadSysConfig(QStringLiteral("save_quality")), QStringLiteral("80"));
}

TEST_F(FullDiskSaves, RotatingATileKeepsTheFileAndTheTurnOnScreen)
{
    CLFacade::SetPopulate([](CLFacade& facade) {
        facade.Add(std::make_unique<CLLang>());
        facade.Add(std::make_unique<CLNegImage>());
        facade.Add(std::make_unique<CLHistorico>());
        facade.Add(std::make_unique<CLCache>());
    });
    {
        TdtmPrincipal dataModule;
        TfrmPhotoView window(nullptr, {QStringLiteral("pictrova")});
        window.show();
        QApplication::processEvents();
        window.GoToFolder(home() + QStringLiteral("fotos/"));
        window.OpenImageFile(photo, false);
        window.ShowFilesPage();
        Fill();
        dialogs.shown.clear();
        window.RotateTileFile(90);
        EXPECT_TRUE(dialogs.messages().contains(saveError));
        EXPECT_TRUE(window.ImageChanged); // the turn stays on screen, to be saved elsewhere
        ExpectUnchanged();
        disk.drain(); // the window's settings are written as it closes
        window.close();
    }
    CLFacade::SetPopulate(nullptr);
}
