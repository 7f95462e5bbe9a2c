// The settings dialog: every control stores at once, opening re-stores the
// settings it covers, closing refreshes the viewer's copies.
#include "core/CLFacade.h"
#include "core/CLLang.h"
#include "core/ConfigStore.h"
#include "core/TdtmPrincipal.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestHome.h"
#include "thumbnails/CLCache.h"
#include "core/Tags.h"
#include "viewer/TfrmBrowseDir.h"
#include "viewer/TfrmConfig.h"
#include "viewer/TfrmDicasDeUso.h"
#include "viewer/TfrmFileExtensions.h"
#include "viewer/TfrmSurvey.h"
#include "viewer/TfrmTips.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

using testing_support::readHomeFile;
using testing_support::writeHomeFile;

namespace {

class SettingsDialog : public ::testing::Test {
protected:
    SettingsDialog()
    {
        // Set before the data module is made below, with just the language and cache services that
        // these tests need.
        CLFacade::SetPopulate([](CLFacade& facade) {
            facade.Add(std::make_unique<CLLang>());
            facade.Add(std::make_unique<CLCache>());
        });
        writeHomeFile(QStringLiteral("config.ini"),
                      "[SYS CONFIG]\r\nCACHE_SIZE=100\r\nHISTORY_QTD=3\r\nHISTORY_MAX=20\r\nMINIATURES_COLUMNS=1\r\n"
                      "GENERATE_MINIATURES=-1\r\nCHECK_UPDATES=0\r\nSHOW_HOTKEYS=-1\r\nSHOW_TIPS=-1\r\n"
                      "SHOW_FULL_SCREEN=0\r\n");
        dm = std::make_unique<TdtmPrincipal>();
        // These values are set after the data module exists and differ from the file in several
        // places: 3 columns against 1, history 5 and 30 against 3 and 20. A test can so tell
        // whether a stored value came from the running program or was left over from the file.
        SettingsCacheData& cache = dm->SettingsCache;
        cache.miniatures_columns = QStringLiteral("3");
        cache.SHOW_TIPS = QStringLiteral("-1");
        cache.check_updates = QStringLiteral("0");
        cache.generate_miniatures = QStringLiteral("0");
        cache.show_full_screen = QStringLiteral("0");
        cache.history_qtd = 5;
        cache.history_max = 30;
    }
    ~SettingsDialog() override
    {
        // The data module goes while its services are still registered; without this line it would
        // outlive the registration, since members are destroyed after the destructor's body.
        dm.reset();
        CLFacade::SetPopulate(nullptr);
    }

    // Leaves a box as a change of focus would.
    static void TypeAndLeave(QLineEdit* box, const QString& text)
    {
        // setText alone does not count as leaving the box, so a focus-out event follows. sendEvent
        // delivers it before returning, so the setting can be read straight afterwards, and the
        // dialog need not be visible.
        box->setText(text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
    // The tests ask for "history_qtd" where the file has HISTORY_QTD, so they rely on a lookup
    // that ignores case.
    static QString Setting(const char* key) { return ReadSysConfig(QString::fromLatin1(key)); }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TdtmPrincipal> dm;
};

TEST_F(SettingsDialog, OpeningStoresTheProgramsCurrentValues)
{
    TfrmConfig dialog(*dm);
    // The first values come from the data module's copies. "show_hotkeys" and "cache_size" have no
    // copy set in the fixture and must keep what the file holds, -1 and 100.
    const std::pair<const char*, const char*> stored[] = {
        {"miniatures_columns", "3"}, {"generate_miniatures", "0"}, {"check_updates", "0"}, {"show_hotkeys", "-1"},
        {"SHOW_TIPS", "-1"},         {"show_full_screen", "0"},    {"history_qtd", "5"},   {"history_max", "30"},
        {"cache_size", "100"}};
    for (const auto& [key, value] : stored)
        EXPECT_EQ(Setting(key), QLatin1String(value)) << key;
    // A setting of -1 shows as a ticked box and 0 as an empty one.
    EXPECT_TRUE(dialog.ckbDicas->isChecked());
    EXPECT_FALSE(dialog.ckSlide->isChecked());
    EXPECT_EQ(dialog.pnPaginas->currentWidget(), dialog.pnExtensoes);
    EXPECT_EQ(dialog.tvOpcoes->topLevelItemCount(), 3);
    EXPECT_EQ(dialog.tvOpcoes->topLevelItem(1)->text(0), QStringLiteral("Configurações gerais"));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(SettingsDialog, NumberBoxesStoreWhenLeft)
{
    TfrmConfig dialog(*dm);
    // The order of the rows matters, because the settings carry over. The -5 row expects the 250
    // stored by the row before it, with the typed text left in the box. Text that is no number
    // makes the history boxes fall back to 2 and 20, not to the 5 and 30 they opened with, and
    // blanks around a number are dropped.
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* key;
        const char* stored;
        const char* shown;
    } cases[] = {
        {dialog.edtHistoricoQtd, "abc", "history_qtd", "2", "2"},
        {dialog.edtHistoricoMax, "abc", "history_max", "20", "20"},
        {dialog.edtHistoricoQtd, "7", "history_qtd", "7", "7"},
        {dialog.edtHistoricoMax, " 45 ", "history_max", "45", "45"},
        {dialog.edtCache, "250", "cache_size", "250", "250"},
        {dialog.edtCache, "-5", "cache_size", "250", "-5"}, // a negative size changes nothing
        {dialog.edtCache, "0", "cache_size", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeAndLeave(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(Setting(c.key), QLatin1String(c.stored));
        EXPECT_EQ(c.box->text(), QLatin1String(c.shown));
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // Unlike a negative number, text in the cache box brings up a message. The setting stays at
    // the 0 stored by the last row above.
    TypeAndLeave(dialog.edtCache, QStringLiteral("muito"));
    EXPECT_EQ(Setting("cache_size"), QStringLiteral("0"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("O valor deve ser um número inteiro positivo.")});
}

TEST_F(SettingsDialog, CheckBoxesStoreAtOnceAndClosingRefreshesOnlyTheLiveCopies)
{
    // Made with new because closing deletes it. After the Escape key below the pointer must not be
    // used, so the remaining checks read the data module alone.
    auto* dialog = new TfrmConfig(*dm);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->SelectNode(1);
    dialog->ckbDicas->click();
    EXPECT_EQ(Setting("SHOW_TIPS"), QStringLiteral("0"));
    dialog->ckSlide->click();
    EXPECT_EQ(Setting("show_full_screen"), QStringLiteral("-1"));
    // Written past the dialog, which opened with 3. Finding 4 in the live copy afterwards shows
    // that closing reads the stored settings again.
    WriteSysConfig(QStringLiteral("miniatures_columns"), QStringLiteral("4"));

    QTest::keyClick(dialog->tvOpcoes, Qt::Key_Escape);
    EXPECT_EQ(dm->SettingsCache.SHOW_TIPS, QStringLiteral("0"));
    EXPECT_EQ(dm->SettingsCache.miniatures_columns, QStringLiteral("4"));
    // Full screen on double click takes effect at the next start.
    EXPECT_EQ(dm->SettingsCache.show_full_screen, QStringLiteral("0"));
}

TEST_F(SettingsDialog, GeneralPageShowsTheCacheSizeInKilobytes)
{
    // The two files have 5130 and 2048 bytes, together 7178, a little over 7 × 1024. The label
    // must show 7, so the odd 10 bytes do not round it up.
    writeHomeFile(QStringLiteral("cache/a.jpg"), QByteArray(5 * 1024 + 10, 'x'));
    writeHomeFile(QStringLiteral("cache/b.jpg"), QByteArray(2048, 'y'));
    TfrmConfig dialog(*dm);
    EXPECT_TRUE(dialog.lbCacheSize->text().isEmpty());
    // The size is filled in when the general page is chosen; until then the label is empty.
    dialog.tvOpcoes->setCurrentItem(dialog.tvOpcoes->topLevelItem(1));
    EXPECT_EQ(dialog.pnPaginas->currentWidget(), dialog.pnGeral);
    EXPECT_EQ(dialog.lbCacheSize->text(), QStringLiteral("7"));
    dialog.tvOpcoes->setCurrentItem(dialog.tvOpcoes->topLevelItem(2));
    EXPECT_EQ(dialog.pnPaginas->currentWidget(), dialog.pnHistorico);

    // "Ajustar a cache agora" brings the cache under its limit, dropping the
    // files the index does not list.
    TypeAndLeave(dialog.edtCache, QStringLiteral("0"));
    // The button works with the limit of 0 that leaving the box has just stored, so both files
    // have to go and the label must be counted anew.
    dialog.BitBtn1->click();
    EXPECT_TRUE(readHomeFile(QStringLiteral("cache/a.jpg")).isEmpty());
    EXPECT_EQ(dialog.lbCacheSize->text(), QStringLiteral("0"));
}

// Key "1" of a window's section is its caption, and a control's Tag is the key
// of its own text: a control tagged 1, or two controls sharing a Tag, would
// show another text once the window is translated.
TEST_F(SettingsDialog, SmallWindowsGiveEveryTextAKeyOfItsOwn)
{
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.push_back(std::make_unique<TfrmConfig>(*dm));
    windows.push_back(std::make_unique<TfrmFileExtensions>());
    windows.push_back(std::make_unique<TfrmTips>());
    windows.push_back(std::make_unique<TfrmDicasDeUso>());
    windows.push_back(std::make_unique<TfrmSurvey>());
    windows.push_back(std::make_unique<TfrmBrowseDir>());
    for (const auto& window : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        // A new set for each window: the keys belong to a window's own section, so two windows may
        // use the same number.
        std::set<int> seen;
        // Searching for QObject rather than QWidget also brings in children that are no widgets,
        // such as actions, which can carry a Tag too.
        for (const QObject* control : window->findChildren<QObject*>()) {
            const int tag = Tag(control);
            // A Tag of 0 marks a control without a translated text, and many controls may share
            // it.
            if (tag == 0)
                continue;
            EXPECT_NE(tag, 1) << control->objectName().toStdString();
            // insert reports false in second when the number is already in the set, which is how a
            // repeated Tag shows up.
            EXPECT_TRUE(seen.insert(tag).second) << control->objectName().toStdString();
        }
    }
}

} // namespace
