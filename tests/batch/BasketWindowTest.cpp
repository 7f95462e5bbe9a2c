// The image basket window: its controls, gathering and ordering files, and
// the rename, rotation, copy and macro commands over a fake viewer.
#include "BasketTestSupport.h"

#include "batch/RenamePattern.h"
#include "batch/TfrmProgress.h"
#include "core/ConfigStore.h"
#include "core/Tags.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

using namespace basket_test;
using macro_test::FileBytes;
using macro_test::Text6000;
using testing_support::home;
using testing_support::readHomeFile;
using testing_support::writeHomeFile;

namespace {

// Builds a path in the folder that Pictures() writes to; the file need not exist.
QString Fotos(const QString& name)
{
    return home() + QStringLiteral("fotos/") + name;
}

} // namespace

TEST_F(BasketFixture, HasItsNamedControlsCaptionsAndHints)
{
    EXPECT_EQ(Tag(window.get()), 1700);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Seleção de imagens"));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    const struct {
        const char* name;
        const char* hint;
    } buttons[] = {{"btnRotateLeft", "Girar para a esquerda"},
                   {"btnRotateRight", "Girar para a direita"},
                   {"btnExcluir", "Excluir selecionados"},
                   {"btnSelectAll", "Selecionar todos os arquivos"},
                   {"btnOtimizar", "Diminui o espaço em disco ocupado pelos arquivos"},
                   {"SpeedButton1", "Enviar por e-mail as imagens selecionadas"},
                   {"SpeedButton2", "Mover arquivo selecionado para cima"},
                   {"SpeedButton3", "Mover arquivo selecionado para baixo"},
                   {"btnMacroPlay", "Rodar ajuste pré-definido"}};
    // Looking the buttons up by object name checks the names too. The ASSERT ends the test before
    // a missing button is dereferenced.
    for (const auto& b : buttons) {
        auto* button = window->findChild<QAbstractButton*>(QLatin1String(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint)) << b.name;
        EXPECT_NE(Tag(button), 0) << b.name;
    }
    for (const char* name : {"pnScript", "cmbMacro", "pnRename", "edtFormato", "lbResult", "ComboBox1", "btnRenomear",
                             "lvFiles", "btnCancelar", "Label1", "Label2", "Label3"})
        EXPECT_NE(window->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(window->btnOtimizar->text(), QStringLiteral("Otimizar arquivos"));
    EXPECT_EQ(window->btnCancelar->text(), QStringLiteral("&Fechar"));
    EXPECT_EQ(window->btnRenomear->text(), QStringLiteral("&Renomear"));
    EXPECT_EQ(window->Rodarscript1->text(), QStringLiteral("Rodar script"));
    EXPECT_EQ(window->Ajustese1->text(), QStringLiteral("Renomear arquivos"));
    EXPECT_EQ(window->Copiarparaapasta1->text(), QStringLiteral("Copiar para a pasta..."));
    EXPECT_EQ(window->Sair1->text(), QStringLiteral("Sair"));
    EXPECT_EQ(window->ComboBox1->count(), 6);
    EXPECT_EQ(window->ComboBox1->currentIndex(), 0);
    // The window was never shown, so isVisible() would be false for any panel. isVisibleTo() asks
    // whether the panel would appear along with the window.
    EXPECT_FALSE(window->pnScript->isVisibleTo(window.get()));
    EXPECT_FALSE(window->pnRename->isVisibleTo(window.get()));
}

TEST_F(BasketFixture, ShowingFillsMacrosAndHidesTheAdjustmentsUntilClosed)
{
    macro_test::WriteMacro(QStringLiteral("Clarear"), macro_test::MacroWith({{0, "20"}}));
    window->AddFiles(Pictures({QStringLiteral("a.bmp")}));
    window->show();
    EXPECT_EQ(window->lvFiles->headerItem()->text(0), Text6000("208"));
    ASSERT_EQ(window->cmbMacro->count(), 1);
    EXPECT_EQ(window->cmbMacro->currentText(), QStringLiteral("Clarear"));
    // The events are processed so that the layout has followed the new size before positions are
    // read.
    window->resize(500, 300);
    QApplication::processEvents();
    // The box starts 4 pixels after its label but never left of 42: a label 60 wide puts it at 64,
    // one 30 wide at 42. At a window width of 500 the box is 350 wide.
    EXPECT_EQ(window->cmbMacro->x(), std::max(42, window->Label1->sizeHint().width() + 4));
    EXPECT_EQ(window->cmbMacro->width(), window->width() - 150);
    window->close();
    EXPECT_FALSE(window->isVisible());
    // Showing the window hid the adjustments and closing it brought them back. This is checked
    // before the second show, which could add to the list.
    EXPECT_EQ(viewer.adjustmentsShown, (QList<bool>{false, true}));
    window->show();
    EXPECT_EQ(window->Files().size(), 1) << "closing only hides the window";
}

TEST_F(BasketFixture, AddsFilesOnceAndFoldersByTheirImagesRecursively)
{
    QStringList pictures;
    // The upper-case extension checks that case does not matter. The names are listed in sorted
    // order, because the result is sorted before it is compared.
    for (const char* name : {"a.jpg", "sub/b.PNG", "sub/deep/c.bmp"})
        pictures << writeHomeFile(QStringLiteral("fotos/") + QLatin1String(name), "x");
    writeHomeFile(QStringLiteral("fotos/notas.txt"), "x");
    // Neither a text file nor a name without extension may be picked up when the folder is
    // searched.
    writeHomeFile(QStringLiteral("fotos/sub/semext"), "x");
    window->AddFiles({home() + QStringLiteral("fotos")});
    QStringList added = window->Files();
    std::sort(added.begin(), added.end());
    EXPECT_EQ(added, pictures);
    // A plain file is added whatever its extension; a path already there is not.
    window->AddFiles({Fotos(QStringLiteral("notas.txt")), pictures[0], Fotos(QStringLiteral("notas.txt"))});
    // Three images from the folder plus notas.txt make 4. The repeated picture is skipped, and so
    // is the second notas.txt within the same call.
    EXPECT_EQ(window->Files().size(), 4);
    EXPECT_EQ(window->Files().last(), Fotos(QStringLiteral("notas.txt")));
}

// The events go to the viewport, because that is the widget on which an item view receives its
// drops. The mime data stays alive throughout, as the events only point to it.
TEST_F(BasketFixture, DroppedFilesAreAdded)
{
    const QStringList pictures = Pictures({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    window->show();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(pictures[0]), QUrl::fromLocalFile(pictures[1])});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->lvFiles->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->lvFiles->viewport(), &drop);
    EXPECT_EQ(window->Files(), pictures);
}

TEST_F(BasketFixture, RemovesTheSelectedEntriesAndMovesOneEntry)
{
    // These files are never created: adding, removing and moving entries works on the paths in the
    // list alone.
    QStringList names;
    for (const char* n : {"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg"})
        names << Fotos(QLatin1String(n));
    window->AddFiles(names);
    window->show();
    window->activateWindow();
    // Keyboard focus needs an active window, so the test stops here if the window does not become
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Removing rows 0, 2 and 3 together leaves 2.jpg and 5.jpg. It would go wrong if rows were
    // removed from the top by their old indexes.
    Select({0, 2, 3});
    window->lvFiles->setFocus();
    QTest::keyClick(window->lvFiles, Qt::Key_Delete);
    EXPECT_EQ(window->Files(), (QStringList{names[1], names[4]}));

    window->AddFiles({names[0]});  // [2, 5, 1]
    Select({1});
    QTest::mouseClick(window->SpeedButton3, Qt::LeftButton);  // next-to-last down
    EXPECT_EQ(window->Files(), (QStringList{names[1], names[0], names[4]}));
    // The selection travels with the moved entry, so the next click acts on the same file, now in
    // the last row.
    EXPECT_TRUE(window->lvFiles->topLevelItem(2)->isSelected());
    QTest::mouseClick(window->SpeedButton3, Qt::LeftButton);  // the last: nothing
    Select({0});
    QTest::mouseClick(window->SpeedButton2, Qt::LeftButton);  // the first up: nothing
    EXPECT_EQ(window->Files(), (QStringList{names[1], names[0], names[4]}));
    // Row 0 is still selected after the click that did nothing, so [2, 1, 5] becomes [1, 2, 5].
    QTest::mouseClick(window->SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(window->Files(), (QStringList{names[0], names[1], names[4]}));
}

TEST(RenamePattern, TokensNumberingAndStartingPatterns)
{
    // The size is chosen for the %s token: 2500 bytes are about 2.44 KB and must come out as 2.
    const QString file = writeHomeFile(QStringLiteral("x.jpg"), QByteArray(2500, 'x'));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // A fixed modification time makes the date tokens predictable.
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2005, 3, 3), QTime(12, 0)), QFileDevice::FileModificationTime));
    f.close();
    // The second argument is the entry's index from 0 and the third the number of entries. %N is
    // the plain number.
    EXPECT_EQ(RenamedName(QStringLiteral("%yyyy-%mm-%dd %N (%s KB).jpg"), 0, 3, file), QStringLiteral("2005-03-03 1 (2 KB).jpg"));
    // %n is padded to the digits of the count: index 0 of 12 gives 01, while index 8 of 9 gives a
    // plain 9.
    EXPECT_EQ(RenamedName(QStringLiteral("Viagem %n.jpg"), 0, 12, file), QStringLiteral("Viagem 01.jpg"));
    EXPECT_EQ(RenamedName(QStringLiteral("Viagem %n.jpg"), 11, 12, file), QStringLiteral("Viagem 12.jpg"));
    EXPECT_EQ(RenamedName(QStringLiteral("Viagem %n.jpg"), 8, 9, file), QStringLiteral("Viagem 9.jpg"));
    // %n depends only on index and count, so it is filled in even though the file is missing.
    EXPECT_EQ(RenamedName(QStringLiteral("%n %dd %s"), 0, 1, home() + QStringLiteral("missing.jpg")),
              QStringLiteral("1 %dd %s")) << "an unreadable file keeps the date and size tokens";

    // The number goes before the last extension, or at the end when there is none. A doubled
    // extension is reduced to one, so a.jpg.jpg starts as "a %n.jpg", while ferias.tar.jpg keeps
    // its inner part.
    const struct {
        const char* path;
        const char* pattern;
    } starts[] = {{"/f/IMG_0042.JPG", "IMG_0042 %n.JPG"},
                  {"/f/ferias.tar.jpg", "ferias.tar %n.jpg"},
                  {"/f/a.jpg.jpg", "a %n.jpg"},
                  {"/f/semextensao", "semextensao %n"}};
    for (const auto& s : starts)
        EXPECT_EQ(StartingRenamePattern(QLatin1String(s.path)), QString::fromUtf8(s.pattern)) << s.path;
}

TEST_F(BasketFixture, RenamesInBasketOrderAndNeverOverAnExistingFile)
{
    // Basket order differs from name order.
    const QStringList three = Pictures({QStringLiteral("c.bmp"), QStringLiteral("a.bmp"), QStringLiteral("b.bmp")});
    // Read before the renaming, so that each content can be followed to its new name.
    const QList<QByteArray> bytes{FileBytes(three[0]), FileBytes(three[1]), FileBytes(three[2])};
    window->AddFiles(three);
    // The pattern has no extension and none is added, so the new names end at the number.
    window->edtFormato->setText(QStringLiteral("ferias_%n"));
    window->btnRenomearClick();
    EXPECT_EQ(window->Files(), (QStringList{Fotos(QStringLiteral("ferias_1")), Fotos(QStringLiteral("ferias_2")),
                                           Fotos(QStringLiteral("ferias_3"))}));
    // Entry i must still hold the content it had before, which shows that numbers follow the
    // basket's order: c.bmp becomes ferias_1, not a.bmp.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(FileBytes(window->Files()[i]), bytes[i]);
    EXPECT_EQ(viewer.folderChanges, 1);
    EXPECT_TRUE(dialogs.messages().size() == 1) << "only the question; every file was renamed";

    // Without "%n" the first is renamed and the user is told about the others.
    window->edtFormato->setText(QStringLiteral("igual.bmp"));
    // Cleared so that the counts below cover this run only: first the question, then the report.
    dialogs.shown.clear();
    window->btnRenomearClick();
    // The pattern gives all three entries the same name. The first takes it; the other two would
    // land on an existing file, so they keep their names and are the 2 in the report.
    EXPECT_EQ(window->Files()[0], Fotos(QStringLiteral("igual.bmp")));
    EXPECT_EQ(window->Files()[1], Fotos(QStringLiteral("ferias_2")));
    EXPECT_EQ(FileBytes(Fotos(QStringLiteral("igual.bmp"))), bytes[0]);
    EXPECT_EQ(FileBytes(Fotos(QStringLiteral("ferias_2"))), bytes[1]);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[1].startsWith(QStringLiteral("2 arquivo(s)"))) << dialogs.messages()[1].toStdString();

    // A name that would leave the folder is refused.
    window->edtFormato->setText(QStringLiteral("../fora %n"));
    window->btnRenomearClick();
    // Seen from fotos/, "../fora 1" would be a file directly in the home folder, so that is where
    // the test looks.
    EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("fora 1")));
}

TEST_F(BasketFixture, TenFilesAreNumberedWithTwoDigits)
{
    QStringList names;
    for (int i = 0; i < 10; ++i)
        names << QStringLiteral("f%1.bmp").arg(i);
    // The count of 10 has two digits, so index 0 becomes 01 and index 9 becomes 10.
    window->AddFiles(Pictures(names));
    window->edtFormato->setText(QStringLiteral("v%n.bmp"));
    window->btnRenomearClick();
    EXPECT_EQ(window->Files().first(), Fotos(QStringLiteral("v01.bmp")));
    EXPECT_EQ(window->Files().last(), Fotos(QStringLiteral("v10.bmp")));
}

TEST_F(BasketFixture, RenamePanelStartsFromTheEntryThenTheRememberedPatternAndPreviewsLive)
{
    window->AddFiles(Pictures({QStringLiteral("IMG_0042.bmp"), QStringLiteral("x.bmp")}));
    window->show();
    window->Ajustese1->trigger();
    EXPECT_TRUE(window->pnRename->isVisible());
    EXPECT_TRUE(window->Ajustese1->isChecked());
    // With nothing selected the pattern comes from the first entry, and the preview numbers it 1
    // of 2.
    EXPECT_EQ(window->edtFormato->text(), QStringLiteral("IMG_0042 %n.bmp"));
    EXPECT_EQ(window->lbResult->text(), QStringLiteral("IMG_0042 1.bmp"));
    // Typed key by key rather than set, to show that the preview follows each edit without a
    // further command.
    QTest::keyClicks(window->edtFormato, QStringLiteral("x"));
    EXPECT_EQ(window->lbResult->text(), QStringLiteral("IMG_0042 1.bmpx"));

    // "&Fechar" remembers the pattern; opening the panel again takes it.
    window->edtFormato->setText(QStringLiteral("  festa %n.bmp "));
    // The blanks around the pattern are dropped on the way, as the check after reopening shows.
    // Closing this way also has the viewer refresh its list once.
    QTest::mouseClick(window->btnCancelar, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(viewer.refreshes, 1);
    window->show();
    // The action toggles the panel, so whatever state it was in, two triggers include one opening,
    // and that is what fills in the remembered pattern.
    window->Ajustese1->trigger();
    window->Ajustese1->trigger();
    EXPECT_EQ(window->edtFormato->text(), QStringLiteral("festa %n.bmp"));
    window->lvFiles->topLevelItem(1)->setSelected(true);
    // Selecting a row from code is not a click, so the handler is called directly. Row 1 is then
    // previewed with number 2.
    window->lvFilesClick();
    EXPECT_EQ(window->lbResult->text(), QStringLiteral("festa 2.bmp"));
}

TEST_F(BasketFixture, RotatingAllSavesEachOnLeavingAndLeavesTheLastOpenAndChanged)
{
    const QStringList files = Pictures({QStringLiteral("a.bmp"), QStringLiteral("b.bmp"), QStringLiteral("c.bmp")});
    const QByteArray lastBefore = FileBytes(files[2]);
    window->AddFiles(files);
    // The window has to be visible, because the fake viewer saves the image it leaves only while
    // the basket is on screen.
    window->show();
    window->btnRotateLeftClick();
    // One rotation per file. Opening b saves a and opening c saves b, but nothing is opened after
    // c, so its change stays in memory and its file keeps the old bytes.
    EXPECT_EQ(viewer.rotations, (QList<int>{90, 90, 90}));
    EXPECT_EQ(viewer.current, files[2]);
    EXPECT_TRUE(viewer.changed);
    EXPECT_EQ(FileBytes(files[2]), lastBefore);
    // The first two were saved when left: rotated a quarter turn they are 16 x 24.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(QImage(files[i]).size(), QSize(16, 24)) << i;
    window->btnRotateRightClick();
    // Both directions use the same angle scale: left is 90 and right is 270, a quarter turn the
    // other way.
    EXPECT_EQ(viewer.rotations.last(), 270);
}

TEST_F(BasketFixture, CopiesAllAskingBeforeReplacingAndStopsWhenAsked)
{
    const QStringList files = Pictures({QStringLiteral("a.bmp"), QStringLiteral("b.bmp"), QStringLiteral("c.bmp")});
    const QString target = home() + QStringLiteral("destino/");
    writeHomeFile(QStringLiteral("destino/b.bmp"), "antigo");
    window->AddFiles(files);

    dialogs.files.push_back(home() + QStringLiteral("destino"));
    // Answers are used in order: Yes starts the copy and No keeps the existing b.bmp. The other
    // two names are free in the target, so they raise no question.
    dialogs.answers = {platform::Answer::Yes, platform::Answer::No};
    window->Copiarparaapasta1->trigger();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Deseja copiar os arquivos da cesta de imagens para a pasta: \n")));
    EXPECT_EQ(dialogs.messages()[1], QStringLiteral("Já existe um arquivo em ") + target + QStringLiteral("com o nome b.bmp. Deseja sobrepor?"));
    EXPECT_EQ(dialogs.shown[2].caption, QStringLiteral("Pergunta"));
    EXPECT_EQ(FileBytes(target + QStringLiteral("b.bmp")), QByteArray("antigo"));
    EXPECT_EQ(FileBytes(target + QStringLiteral("a.bmp")), FileBytes(files[0]));
    EXPECT_EQ(FileBytes(target + QStringLiteral("c.bmp")), FileBytes(files[2]));

    // Yes replaces; the folder holds no temporary file afterwards.
    dialogs.files.push_back(target);
    // All three names exist by now, so one Yes starts the copy and three more allow the
    // replacements.
    dialogs.answers = {platform::Answer::Yes, platform::Answer::Yes, platform::Answer::Yes, platform::Answer::Yes};
    window->Copiarparaapasta1->trigger();
    EXPECT_EQ(FileBytes(target + QStringLiteral("b.bmp")), FileBytes(files[1]));
    // Exactly the three pictures: a leftover temporary file would raise the count.
    EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), 3);

    // "&Parar" before the first file: No goes on and asks again, Yes stops.
    QDir(target).removeRecursively();
    // An empty target raises no replace questions, which would otherwise use up the answers meant
    // for the stop question.
    QDir().mkpath(target);
    dialogs.shown.clear();
    dialogs.files.push_back(target);
    dialogs.answers = {platform::Answer::Yes, platform::Answer::No, platform::Answer::Yes};
    // Queued rather than called, so the press arrives once the copy lets events through, with the
    // progress window already in use.
    QTimer::singleShot(0, [] { frmProgress().btnPararClick(); });
    window->Copiarparaapasta1->trigger();
    // The first message, about starting the copy, is skipped. No lets a.bmp through but does not
    // cancel the request, so the question returns and Yes stops before b.bmp.
    EXPECT_EQ(dialogs.messages().mid(1), (QStringList{QStringLiteral("Deseja parar de copiar os arquivos?"),
                                                      QStringLiteral("Deseja parar de copiar os arquivos?")}));
    EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList{QStringLiteral("a.bmp")});
    EXPECT_FALSE(frmProgress().isVisible());
}

TEST_F(BasketFixture, MacroRunAsksPerSaveOptionAndRunsOnEveryEntry)
{
    macro_test::WriteMacro(QStringLiteral("Clarear"), macro_test::MacroWith({{0, "30"}}));
    const QStringList files = Pictures({QStringLiteral("a.bmp"), QStringLiteral("b.bmp")});
    window->AddFiles(files);
    window->show();

    // Overwrite: Cancel runs nothing; No switches to asking a name each time.
    WriteSysConfig(QStringLiteral("save_option"), QStringLiteral("2"));
    dialogs.answers = {platform::Answer::Cancel};
    window->btnMacroPlayClick();
    // Cancel must take effect before the first file is opened.
    EXPECT_TRUE(viewer.opened.isEmpty());
    EXPECT_EQ(dialogs.shown.last().caption, Text6000("1703"));
    EXPECT_EQ(dialogs.shown.last().text, Text6000("1702"));
    EXPECT_EQ(dialogs.shown.last().buttons, platform::BoxButtons::YesNoCancel);
    dialogs.answers = {platform::Answer::No};
    window->btnMacroPlayClick();
    // The answer No is stored as a changed setting, from 2 to 1, and the run still goes ahead.
    EXPECT_EQ(ReadSysConfig(QStringLiteral("save_option")), QStringLiteral("1"));
    // The list was empty until now, so equality means one open per entry, in basket order.
    EXPECT_EQ(viewer.opened, files);
    EXPECT_EQ(viewer.unattendedSaves, 2) << "the first when left, the last at the end";

    // Prefix: an OK / Cancel warning naming the prefix.
    WriteSysConfig(QStringLiteral("save_option"), QStringLiteral("0"));
    WriteSysConfig(QStringLiteral("save_prefix"), QStringLiteral("novo_"));
    dialogs.answers = {platform::Answer::Cancel};
    window->btnMacroPlayClick();
    EXPECT_EQ(dialogs.shown.last().caption, QStringLiteral("Pergunta"));
    EXPECT_EQ(dialogs.shown.last().buttons, platform::BoxButtons::OkCancel);
    EXPECT_TRUE(dialogs.shown.last().text.contains(QStringLiteral("novo_")));
    // Still 2 from the earlier run, so cancelling the warning saved nothing.
    EXPECT_EQ(viewer.unattendedSaves, 2);
}

TEST_F(BasketFixture, StopOnTheSecondOfThreeFinishesItAndLeavesTheThird)
{
    macro_test::WriteMacro(QStringLiteral("Clarear"), macro_test::MacroWith({{0, "30"}}));
    const QStringList files = Pictures({QStringLiteral("a.bmp"), QStringLiteral("b.bmp"), QStringLiteral("c.bmp")});
    const QByteArray third = FileBytes(files[2]);
    const QByteArray second = FileBytes(files[1]);
    window->AddFiles(files);
    window->show();
    WriteSysConfig(QStringLiteral("save_option"), QStringLiteral("1"));
    // Pressing the button from inside the open puts the stop request in the middle of the second
    // file's turn.
    viewer.onOpen = [&](const QString& path) {
        if (path == files[1])
            frmProgress().btnPararClick();
    };
    window->btnMacroPlayClick();
    // The request is honoured between files: the macro completes on b.bmp, and c.bmp is not even
    // opened.
    EXPECT_EQ(viewer.opened, files.mid(0, 2));
    EXPECT_NE(FileBytes(files[1]), second) << "the second is finished and saved";
    EXPECT_EQ(FileBytes(files[2]), third);
    // Unlike a rotation of all entries, a macro run also saves its last image, so nothing is left
    // pending.
    EXPECT_FALSE(viewer.changed);
}

TEST_F(BasketFixture, EmptyBasketOptimisationIsRefusedAndEmailClosesTheWindow)
{
    window->show();
    QTest::mouseClick(window->btnOtimizar, Qt::LeftButton);
    // With no entries the command ends in this one message.
    EXPECT_EQ(dialogs.messages(), QStringList{Text6000("1705")});
    QTest::mouseClick(window->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(viewer.emails, 1);
    // Sending by e-mail hands over to the viewer and hides the basket, even when it is empty.
    EXPECT_FALSE(window->isVisible());
}
