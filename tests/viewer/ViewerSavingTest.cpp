// What the running viewer writes to disk, and when: leaving a changed image
// after "Sim", a macro run on several selected files, and the save dialog's
// compressed size. The program's services, the real save dialog and the
// macro commands are connected as in the program.
#include "ViewerTestUtil.h"

#include "batch/ProgressWindows.h"
#include "viewer/ProgramServices.h"
#include "viewer/TfrEfeitos.h"
#include "viewer/TfrmSalvarComo.h"
#include "viewer/ViewerConnections.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using namespace viewer_test;
using testing_support::readHomeFile;

namespace {

class ViewerSaving : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        CLFacade::SetPopulate(PopulateProgramServices);
        InstallSettings({{QStringLiteral("SAVE_OPTION"), QStringLiteral("0")},
                         {QStringLiteral("SAVE_PREFIX"), QStringLiteral("novo_")},
                         {QStringLiteral("SAVE_PREVIEW"), QStringLiteral("0")},
                         {QStringLiteral("SHOW_TIPS"), QStringLiteral("0")}});
        // The basket's first show gives a usage tip.
        ASSERT_TRUE(testing_support::installShippedFile(QStringLiteral("usagetips.txt")));
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            WritePicture(photos + QLatin1String(name), 40, 30);
        // Line 0 is the brightness step; the other adjustments are neutral.
        QByteArray macro = "40\r\n";
        for (int line = 1; line < 17; ++line)
            macro += "0\r\n";
        testing_support::writeHomeFile(QStringLiteral("macros/Clarear"), macro + "Clareia a foto\r\n");
        CreateProgressWindows();
        configureWindow = [this](TfrmPhotoView& w) {
            connections = std::make_unique<ViewerConnections>(w, dataModule->Facade());
        };
    }
    void TearDown() override
    {
        connections.reset();
        ViewerFixture::TearDown();
        DestroyProgressWindows();
    }

    void Open()
    {
        OpenWindow();
        window->GoToFolder(photos);
    }
    // Runs `answer` on the save dialog once it shows (it is modal).
    void WhenSaveDialogShows(std::function<void(TfrmSalvarComo&)> answer)
    {
        auto* poll = new QTimer(window.get());
        QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<TfrmSalvarComo*>(w); dialog && dialog->isVisible()) {
                    poll->deleteLater();
                    poll->stop();
                    answer(*dialog);
                    return;
                }
        });
        poll->start(10);
    }
    QStringList FilesOfPhotos() const { return QDir(photos).entryList(QDir::Files, QDir::Name); }
    // Brightness of the middle pixel of a picture file.
    static int MiddleBlue(const QString& path)
    {
        Picture picture;
        if (!TImageFunctions().LoadImageFile(picture, path))
            return -1;
        const Bitmap24 pixels = picture.to24Bit();
        return pixels.row(pixels.height() / 2)[3 * (pixels.width() / 2)];
    }
    void SelectRows(const QStringList& names)
    {
        window->gridFiles->clearSelection();
        for (int i = 0; i < window->gridFiles->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = window->gridFiles->topLevelItem(i);
            row->setSelected(names.contains(row->text(0)));
        }
    }
    // A double click on a macro of the "Scripts" tab runs it ("Executar").
    void RunMacro(const QString& name)
    {
        window->ShowImagePage();
        window->frameEfeitos->pgcAjustes->setCurrentWidget(window->frameEfeitos->tbsScript);
        auto* list = window->frameEfeitos->findChild<QListWidget*>(QStringLiteral("lstMacro"));
        ASSERT_NE(list, nullptr);
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found[0]);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    }

    std::unique_ptr<ViewerConnections> connections;
};

} // namespace

// "Sim" to the question saves first; the next image opens only once the
// changes are in a file.
TEST_F(ViewerSaving, TheNextImageOpensOnlyWhenTheChangesWereSaved)
{
    Open();
    const QString a = photos + QStringLiteral("a.jpg");
    const QString b = photos + QStringLiteral("b.jpg");
    struct Case {
        const char* what;
        std::function<void(TfrmSalvarComo&)> answer;
        bool saved;
    };
    const Case cases[] = {
        {"dialog cancelled", [](TfrmSalvarComo& d) { QTest::mouseClick(d.btnCancelar, Qt::LeftButton); }, false},
        {"save failed (no quality)",
         [](TfrmSalvarComo& d) {
             d.edtQualidade->clear();
             QTest::mouseClick(d.btnSalvar, Qt::LeftButton);
         },
         false},
        // (The failed save stored its empty quality, which stops the reading
        // of the settings after it.)
        {"saved",
         [](TfrmSalvarComo& d) {
             d.edtQualidade->setText(QStringLiteral("90"));
             d.edtPrefixo->setText(QStringLiteral("novo_"));
             QTest::mouseClick(d.btnSalvar, Qt::LeftButton);
         },
         true},
    };
    window->OpenImageFile(a, true);
    QTest::mouseClick(window->frameEfeitos->btnBrightPlus, Qt::LeftButton);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(window->CurrentImage, a);
        ASSERT_TRUE(window->ImageChanged);
        dialogs.answers.push_back(platform::Answer::Yes);
        WhenSaveDialogShows(c.answer);
        window->OpenImageFile(b, false);
        EXPECT_EQ(QFileInfo::exists(photos + QStringLiteral("novo_a.jpg")), c.saved);
        if (c.saved) {
            EXPECT_EQ(window->CurrentImage, b);
            EXPECT_FALSE(window->ImageChanged);
        } else {
            EXPECT_EQ(window->CurrentImage, a);
            EXPECT_TRUE(window->ImageChanged);
            EXPECT_EQ(window->ViewerImage().Options().Lightness, 20);
        }
    }
}

// "Executar" with several files selected runs the macro through the basket
// over exactly those files and saves only what it processed; without a
// basket it runs nothing and saves nothing.
TEST_F(ViewerSaving, AMacroOnSeveralFilesSavesOnlyTheFilesItRanOn)
{
    Open();
    const QString a = photos + QStringLiteral("a.jpg");
    const QByteArray originalA = readHomeFile(QStringLiteral("fotos/a.jpg"));
    const int plainBlue = MiddleBlue(photos + QStringLiteral("b.jpg"));
    window->OpenImageFile(a, true);

    // No basket yet: the question, then nothing at all.
    SelectRows({QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    RunMacro(QStringLiteral("Clarear"));
    EXPECT_EQ(dialogs.messages(), QStringList{GetText(QStringLiteral("6000"), QStringLiteral("203"))});
    EXPECT_EQ(FilesOfPhotos(), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_EQ(readHomeFile(QStringLiteral("fotos/a.jpg")), originalA);
    EXPECT_EQ(window->CurrentImage, a);

    // A basket: it gets exactly the selected files, each is saved brighter
    // beside itself, and the image shown before is not saved.
    QStringList basket;
    bool basketShown = false;
    window->Hooks.fillBasket = [&](const QStringList& files) {
        basket = files;
        basketShown = true;
    };
    window->Hooks.basketFiles = [&] { return basket; };
    window->Hooks.basketVisible = [&] { return basketShown; };
    // A selected folder is not run through.
    QDir().mkpath(photos + QStringLiteral("pasta"));
    window->FillFileList(photos);
    SelectRows({QStringLiteral("b.jpg"), QStringLiteral("c.jpg"), QStringLiteral("pasta")});
    RunMacro(QStringLiteral("Clarear"));
    EXPECT_EQ(basket, (QStringList{photos + QStringLiteral("b.jpg"), photos + QStringLiteral("c.jpg")}));
    EXPECT_EQ(FilesOfPhotos(), (QStringList{"a.jpg", "b.jpg", "c.jpg", "novo_b.jpg", "novo_c.jpg"}));
    EXPECT_GT(MiddleBlue(photos + QStringLiteral("novo_b.jpg")), plainBlue + 10);
    EXPECT_GT(MiddleBlue(photos + QStringLiteral("novo_c.jpg")), plainBlue + 10);
    EXPECT_EQ(readHomeFile(QStringLiteral("fotos/a.jpg")), originalA);
    EXPECT_EQ(window->CurrentImage, photos + QStringLiteral("c.jpg"));
    EXPECT_FALSE(window->ImageChanged);
}

// The compressed size follows a typed quality as it follows the slider.
TEST_F(ViewerSaving, ATypedQualityUpdatesTheCompressedSize)
{
    WritePicture(photos + QStringLiteral("grande.jpg"), 400, 300);
    Open();
    window->OpenImageFile(photos + QStringLiteral("grande.jpg"), false);
    QString atFirst, afterTyping;
    WhenSaveDialogShows([&](TfrmSalvarComo& d) {
        d.edtQualidade->setText(QStringLiteral("100"));
        d.ckbPreview->click();
        atFirst = d.lbTamanhoCompact->text();
        d.edtQualidade->selectAll();
        QTest::keyClicks(d.edtQualidade, QStringLiteral("10"));
        QElapsedTimer waited;
        waited.start();
        while (d.lbTamanhoCompact->text() == atFirst && waited.elapsed() < 5000)
            QTest::qWait(20);
        afterTyping = d.lbTamanhoCompact->text();
        QTest::mouseClick(d.btnCancelar, Qt::LeftButton);
    });
    window->SaveAs();
    ASSERT_FALSE(atFirst.isEmpty());
    EXPECT_NE(afterTyping, atFirst);
    // The sizes are whole kilobytes: quality 10 is the smaller file.
    auto kilobytes = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("[^0-9]"))).toLongLong(); };
    EXPECT_LT(kilobytes(afterTyping), kilobytes(atFirst));
}
