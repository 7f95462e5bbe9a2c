// The catalog end to end with the real programs: the wizard starts the real
// crawler on a generated tree, the page lists what it found, newest first,
// and a double click opens a folder in the viewer.
#include "MyPhotosTestSupport.h"
#include "catalog/myphotos/TfrmAssistenteCrawler.h"
#include "imaging/TImageFunctions.h"
#include "thumbnails/tbi_thumb.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace myphotos_test;
using testing_support::home;
using testing_support::readHomeFile;
using testing_support::writeHomeFile;

namespace {

// An environment variable set for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QString& value) : m_name(name) { qputenv(name, QFile::encodeName(value)); }
    ~ScopedEnv() { qunsetenv(m_name); }

private:
    const char* m_name;
};

void Photos(const QString& folder, int count)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(TImageFunctions().SaveImageFile(Bitmap24(40, 30), folder + QStringLiteral("f%1.jpg").arg(i), 90,
                                                    TImageFunctions::SaveNotice::Quiet));
}

} // namespace

TEST_F(MyPhotosWindow, WizardStartsTheCrawlerAndThePageOpensWhatItFound)
{
    const QString tree = home() + "arvore/";
    Photos(tree + "antigas/", 2);
    Photos(tree + "novas/", 3);
    Photos(tree + "meio/sub/", 2);
    Photos(tree + "poucas/", 1);
    SetFolderDate(tree + "antigas", QDate(2003, 2, 1));
    SetFolderDate(tree + "novas", QDate(2010, 5, 6));
    SetFolderDate(tree + "meio/sub", QDate(2007, 7, 7));
    // The search folder has no control of its own: it comes from the file.
    writeHomeFile("mypicsconfig.txt", ("3\r\n20\r\n" + tree + "\r\n\r\n\r\n\r\n0\r\n").toUtf8());
    const ScopedEnv dialogLog("PICTROVA_DIALOG_LOG", home() + "crawler-dialogs.log");

    OpenViewer();
    view->pgcPrincipal->setCurrentWidget(view->tbsMinhasFotos);
    EXPECT_TRUE(view->scroll->Tiles.isEmpty());
    page->btnAssistenteCatalog->click();
    TfrmAssistenteCrawler* wizard = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TfrmAssistenteCrawler*>(w); found && found->isVisible())
            wizard = found;
    ASSERT_NE(wizard, nullptr);
    wizard->edtQtd->setText("2");
    wizard->edtTamanho->setText("0");
    wizard->ckbFileTypes->item(0)->setCheckState(Qt::Checked);
    // The tree lies in the temporary folder, which the default exclusions skip.
    wizard->mmoDiscard->setPlainText("lixeira");
    for (int i = 0; i < wizard->ckbDrives->count(); ++i)
        wizard->ckbDrives->item(i)->setCheckState(Qt::Checked);
    wizard->btnSalvar->click();
    EXPECT_TRUE(dialogs.messages().last().startsWith("A catalogação vai começar."));

    // The crawler writes its list after its completion message.
    ASSERT_TRUE(WaitFor([] { return readHomeFile("crawler-dialogs.log").contains("A catalogação foi concluída"); }, 60000));
    ASSERT_TRUE(WaitFor([] { return readHomeFile("mypicslist.txt").count("\r\n") == 3; }, 10000));

    // The page's drive boxes were read when it was first opened: tick them now.
    for (int i = 0; i < page->ckbDrives->count(); ++i)
        page->ckbDrives->item(i)->setCheckState(Qt::Checked);
    page->btnShowMyPics->click();
    ASSERT_EQ(TileHints(), QStringList({tree + "novas/", tree + "meio/sub/", tree + "antigas/"}));

    // The first double click on the page only marks it touched; a click and
    // a double click open the folder.
    tbi_thumb* tile = view->scroll->Tiles.at(1);
    view->scroll->TileDblClick(tile);
    EXPECT_EQ(view->pgcPrincipal->currentWidget(), view->tbsMinhasFotos);
    QTest::mouseClick(tile, Qt::LeftButton);
    QTest::mouseDClick(tile, Qt::LeftButton);
    EXPECT_EQ(view->pgcPrincipal->currentWidget(), view->tbsPastas);
    ASSERT_TRUE(WaitFor([&] { return view->TreeFolder() == tree + "meio/sub/"; }));
}
