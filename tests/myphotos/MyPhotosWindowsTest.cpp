// The catalog wizard, the filter dialog and the "Minhas Fotos" page in the
// running viewer.
#include "MyPhotosTestSupport.h"
#include "catalog/myphotos/TfrmAssistenteCrawler.h"
#include "catalog/myphotos/TfrmMyPicsFilter.h"
#include "core/TextCodec.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace myphotos_test;
using testing_support::home;
using testing_support::readHomeFile;
using testing_support::writeHomeFile;

namespace {

// The text after the last line break counts as an entry too, so a file ending in a line break
// gives a final empty string.
QStringList ConfigLines()
{
    return QString::fromUtf8(readHomeFile("mypicsconfig.txt")).split("\r\n");
}

void Tick(QListWidget* list, int row, bool ticked)
{
    list->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// Runs action on the modal dialog of type T once it shows.
template <class T>
void WhenShown(std::function<void(T&)> action)
{
    // The caller is about to block in a modal dialog, so the action has to be queued first. The
    // zero timer then fires inside the dialog's own event loop, and the lambda keeps its own copy
    // of the action.
    QTimer::singleShot(0, [action] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<T*>(w); dialog && dialog->isVisible()) {
                action(*dialog);
                return;
            }
        ADD_FAILURE() << "no dialog shown";
    });
}

using MyPhotosWizard = MyPhotosWindow;

} // namespace

// Cancelling still saves, and saves the raw text: "7x" is written although it is no number. Each
// memo line is written with a space before it and joined with semicolons, so "lixo", an empty line
// and " rascunho " become " lixo; ;  rascunho ".
TEST_F(MyPhotosWizard, CancelWritesWhatWasEdited)
{
    // The fourth line feeds the drive boxes, the fifth the file types, the sixth the memo and the
    // seventh the idle box. The stray spaces are deliberate: entries must be recognised without
    // them.
    writeHomeFile("mypicsconfig.txt", "5\r\n30\r\n/uma/pasta \r\n" + QFile::encodeName(" /") + "\r\n GIF\r\n lixo; velho\r\n1\r\n");
    QPointer<TfrmAssistenteCrawler> wizard = TfrmAssistenteCrawler::Start(false);
    EXPECT_EQ(wizard->edtQtd->text(), "5");
    EXPECT_EQ(wizard->mmoDiscard->toPlainText(), "lixo\nvelho");
    EXPECT_TRUE(wizard->ckbOcioso->isChecked());
    EXPECT_EQ(wizard->ckbFileTypes->item(1)->checkState(), Qt::Checked);
    ASSERT_GT(wizard->ckbDrives->count(), 0);
    EXPECT_EQ(wizard->ckbDrives->item(0)->text(), "/");
    EXPECT_EQ(wizard->ckbDrives->item(0)->checkState(), Qt::Checked);

    wizard->edtQtd->setText("7x");
    Tick(wizard->ckbFileTypes, 0, true);
    wizard->ckbOcioso->setChecked(false);
    wizard->mmoDiscard->setPlainText("lixo\n\n rascunho ");
    wizard->btnCancelar->click();
    QApplication::processEvents(QEventLoop::AllEvents);
    // Qt holds back deferred deletions from a plain processEvents call at this level, so they are
    // delivered explicitly before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(wizard.isNull());
    EXPECT_EQ(ConfigLines(), QStringList({"7x", "30", "/uma/pasta", " /", " JPG / JPEG; GIF", " lixo; ;  rascunho ", "0", ""}));
}

TEST_F(MyPhotosWizard, RestoringDefaultsKeepsTypesAndIdleBox)
{
    QPointer<TfrmAssistenteCrawler> wizard = TfrmAssistenteCrawler::Start(true);
    // No settings yet: the memo starts with the default exclusions.
    EXPECT_TRUE(wizard->mmoDiscard->toPlainText().contains("/proc/"));
    wizard->edtQtd->setText("9");
    wizard->edtTamanho->setText("99");
    wizard->mmoDiscard->setPlainText("outra");
    Tick(wizard->ckbFileTypes, 2, true);
    wizard->ckbOcioso->setChecked(true);

    // This answer serves the first click only. The second click has none queued, and there the
    // restore goes ahead.
    dialogs.answers.push_back(platform::Answer::No);
    wizard->BitBtn2->click();
    EXPECT_EQ(wizard->edtQtd->text(), "9");

    wizard->BitBtn2->click();
    EXPECT_EQ(dialogs.messages().last(), "Deseja restaurar as configurações originais do catalogador de imagens?");
    EXPECT_EQ(wizard->edtQtd->text(), "3");
    EXPECT_EQ(wizard->edtTamanho->text(), "20");
    EXPECT_EQ(wizard->mmoDiscard->toPlainText(),
              "/proc/\n/sys/\n/dev/\n/run/\n/usr/\n/var/\n/tmp/\n/snap/\n/.cache/\n/trash/");
    for (int i = 0; i < wizard->ckbDrives->count(); ++i)
        EXPECT_EQ(wizard->ckbDrives->item(i)->checkState(), Qt::Checked);
    // Only row 2, ticked above, stays ticked: restoring touches the numbers, the memo and the
    // drives but not the types.
    for (int i = 0; i < wizard->ckbFileTypes->count(); ++i)
        EXPECT_EQ(wizard->ckbFileTypes->item(i)->checkState(), i == 2 ? Qt::Checked : Qt::Unchecked);
    EXPECT_TRUE(wizard->ckbOcioso->isChecked());
    wizard->close();
    // Closing the window saves as well; index 4 is the file types line.
    EXPECT_EQ(ConfigLines().value(4), " BMP");
}

// Runs the dialog four times over one filter file, each run starting from what the previous one
// left there.
TEST_F(MyPhotosWindow, FilterDialogSavesNewFiltersAndRemovesChosenOnes)
{
    writeHomeFile("myPicsFilters.txt", "#1#2praia\r\n");
    {
        WhenShown<TfrmMyPicsFilter>([](TfrmMyPicsFilter& d) {
            EXPECT_EQ(d.pgcFiltros->tabText(0), "Usar um filtro já criado");
            EXPECT_EQ(d.ltbFiltros->item(0)->text(), "Contendo o texto \"praia\".");
            EXPECT_EQ(d.dataI->date(), QDate::currentDate());
            d.pgcFiltros->setCurrentWidget(d.tbsCriar);
            d.ckbCreated->setChecked(true);
            // Each check box enables only its own fields, so the text field stays disabled until
            // ckbContendo is ticked.
            EXPECT_TRUE(d.dataF->isEnabled());
            EXPECT_FALSE(d.edtContendo->isEnabled());
            d.dataI->setDate(QDate(2005, 1, 1));
            d.dataF->setDate(QDate(2005, 12, 31));
            d.ckbContendo->setChecked(true);
            d.edtContendo->setText("Viagem");
            d.btnSalvar->click();
        });
        // The start date ends at "#1" and the end date at "#2", with the text last. So
        // "#131/12/2005" is the marker "#1" followed by 31/12/2005, not a number 131.
        EXPECT_EQ(TfrmMyPicsFilter::Execute(), "01/01/2005#131/12/2005#2Viagem");
    }
    // The new filter is put ahead of the older one, which is why "praia" is row 1 in the removal
    // below.
    EXPECT_EQ(readHomeFile("myPicsFilters.txt"), "01/01/2005#131/12/2005#2Viagem\r\n#1#2praia\r\n");

    // Ticking the text box with nothing typed chooses the empty filter, never saved.
    WhenShown<TfrmMyPicsFilter>([](TfrmMyPicsFilter& d) {
        d.pgcFiltros->setCurrentWidget(d.tbsCriar);
        d.ckbContendo->setChecked(true);
        d.btnSalvar->click();
    });
    // "#1#2" is a chosen filter without conditions, distinct from the empty string that the last
    // case returns when nothing was chosen.
    EXPECT_EQ(TfrmMyPicsFilter::Execute(), "#1#2");

    WhenShown<TfrmMyPicsFilter>([](TfrmMyPicsFilter& d) {
        d.ltbFiltros->setCurrentRow(1);
        d.ltbFiltros->setFocus();
        QTest::keyClick(d.ltbFiltros, Qt::Key_Delete);
        EXPECT_EQ(d.ltbFiltros->count(), 1);
        d.ltbFiltros->setCurrentRow(0);
        d.btnSalvar->click();
    });
    EXPECT_EQ(TfrmMyPicsFilter::Execute(), "01/01/2005#131/12/2005#2Viagem");
    EXPECT_EQ(readHomeFile("myPicsFilters.txt"), "01/01/2005#131/12/2005#2Viagem\r\n");

    // Switching to this tab is enough to end the dialog; no button is clicked.
    WhenShown<TfrmMyPicsFilter>([](TfrmMyPicsFilter& d) { d.pgcFiltros->setCurrentWidget(d.tbsRemover); });
    EXPECT_EQ(TfrmMyPicsFilter::Execute(), "");
}

TEST_F(MyPhotosWindow, PageShowsNewestFoldersOfTickedDrivesThroughTheFilter)
{
    const QString c = home() + "C/", d = home() + "D/";
    QDir().mkpath(c + "Fotos");
    QDir().mkpath(d + "Velhas");
    writeHomeFile("mypicslist.txt", ("2004/01/02 -> #" + d + "Velhas/\r\n2005/03/27 -> #" + c + "Fotos/\r\n").toUtf8());
    OpenViewer();
    // Must come after OpenViewer, which finds the page, and before the tab is shown, which fills
    // the grid from the ticked boxes. "/" is unticked, yet the folders appear because the longer
    // roots C/ and D/ decide.
    SetDrives({{"/", false}, {c, true}, {d, true}});
    view->pgcPrincipal->setCurrentWidget(view->tbsMinhasFotos);
    // The file lists Velhas (2004) first, but the page puts the newer Fotos (2005) ahead of it.
    EXPECT_EQ(TileHints(), QStringList({c + "Fotos/", d + "Velhas/"}));
    EXPECT_TRUE(view->scroll->FromMyPhotos);
    EXPECT_EQ(view->PreviousFolder, TfrmPhotoView::kMyPhotosStart);

    Tick(page->ckbDrives, 2, false);
    page->btnShowMyPics->click();
    EXPECT_EQ(TileHints(), QStringList({c + "Fotos/"}));

    // A filter chosen in the dialog is described and remembered; undoing it
    // empties the description and the setting.
    Tick(page->ckbDrives, 2, true);
    // Queued before the click, which blocks until the dialog closes. "VELHAS" also shows that case
    // is ignored, since the folder is "Velhas/".
    WhenShown<TfrmMyPicsFilter>([](TfrmMyPicsFilter& dialog) {
        dialog.pgcFiltros->setCurrentWidget(dialog.tbsCriar);
        dialog.ckbContendo->setChecked(true);
        dialog.edtContendo->setText("VELHAS");
        dialog.btnSalvar->click();
    });
    page->BitBtn1->click();
    EXPECT_EQ(TileHints(), QStringList({d + "Velhas/"}));
    EXPECT_EQ(page->lbMyPicsFilter->text(), "Contendo o texto \"VELHAS\".");
    // The setting keeps the encoded filter, while the label shows its description.
    EXPECT_EQ(ReadSysConfig("last_my_pic_filter"), "#1#2VELHAS");

    page->btnSemFiltro->click();
    EXPECT_EQ(page->lbMyPicsFilter->text(), "");
    EXPECT_EQ(ReadSysConfig("last_my_pic_filter"), "");
    EXPECT_EQ(TileHints().size(), 2);
}

// The list file has to exist beforehand, as AppendVisitedFolders writes nothing without one. The
// visited folder goes at the end with its modification date, after the existing line, which is
// kept unchanged.
TEST_F(MyPhotosWindow, FoldersVisitedEnterTheListWhenTheViewerCloses)
{
    const QString visited = home() + "visitada/";
    QDir().mkpath(visited);
    SetFolderDate(visited, QDate(2008, 8, 8));
    writeHomeFile("mypicslist.txt", "2005/03/27 -> #/fotos/\r\n");
    OpenViewer();
    view->Hooks.addMyPhotosFolder(visited);
    view->close();
    EXPECT_EQ(readHomeFile("mypicslist.txt"), "2005/03/27 -> #/fotos/\r\n2008/08/08 -> #" + visited.toUtf8() + "\r\n");
}

TEST_F(MyPhotosWindow, CatalogIsOfferedOnce)
{
    // SetUp wrote this marker to suppress the offer, so it is removed before the viewer opens.
    QFile::remove(home() + "catalog.txt");
    OpenViewer();
    dialogs.answers.push_back(platform::Answer::No);
    view->pgcPrincipal->setCurrentWidget(view->tbsMinhasFotos);
    // The marker is written even though the offer was declined, so a refusal also counts as having
    // been asked.
    EXPECT_EQ(readHomeFile("catalog.txt"), "ok\r\n");
    ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join("|").toStdString();
    EXPECT_TRUE(dialogs.messages().at(1).startsWith("A catalogação pode ser feita posteriormente"));
    view->pgcPrincipal->setCurrentWidget(view->tbsPastas);
    view->pgcPrincipal->setCurrentWidget(view->tbsMinhasFotos);
    // Still the offer and the note that followed it: coming back to the tab adds no third message.
    EXPECT_EQ(dialogs.messages().size(), 2);
}
