// The editor and the viewer, connected as the program connects them: a
// picture handed over arrives as a layer on a canvas of its size, and
// "Exportar para o visualizador e sair" gives the viewer the editor's picture.
#include "batch/CLMacro.h"
#include "core/ConfigStore.h"
#include "editor/window/TfrmFormPrinc.h"
#include "editor/window/ViewerEditorLink.h"
#include "viewer/ViewerTestUtil.h"

#include <QAction>

using namespace viewer_test;
using testing_support::home;

namespace {

class FormPrincHandOver : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        // The editor's effects window also takes the adjustment macros.
        CLFacade::SetPopulate([](CLFacade& facade) {
            facade.Add(std::make_unique<CLMacro>());
            facade.Add(std::make_unique<CLLang>());
            facade.Add(std::make_unique<CLNegImage>());
            facade.Add(std::make_unique<CLHistorico>());
            facade.Add(std::make_unique<CLCache>());
        });
        InstallSettings();
    }
    void TearDown() override
    {
        link.reset();
        ViewerFixture::TearDown();
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }
    std::unique_ptr<ViewerEditorLink> link;
};

} // namespace

TEST_F(FormPrincHandOver, APictureGoesToTheEditorAndTheEditorsPictureComesBack)
{
    WritePicture(photos + QStringLiteral("a.jpg"), 120, 90);
    TfrmPhotoView* view = OpenWindow();
    link = std::make_unique<ViewerEditorLink>(*view);
    view->GoToFolder(photos);
    view->OpenImageFile(photos + QStringLiteral("a.jpg"), false);
    view->gridFiles->clearSelection();

    // "Enviar para o Editor de imagens": a layer of the picture on a canvas of its size.
    view->findChild<QAction*>(QStringLiteral("mnuEnviarEditor"))->trigger();
    TfrmFormPrinc* editor = link->Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    ASSERT_EQ(editor->Area().layers.size(), 2u);
    const CLayer& handed = *editor->Area().layers[0];
    EXPECT_EQ(QSize(handed.Width(), handed.Height()), QSize(120, 90));
    EXPECT_EQ(editor->Area().canvas.width, 120);
    EXPECT_EQ(editor->Area().canvas.height, 90);
    EXPECT_FALSE(QFile::exists(AppFolder() + QStringLiteral("tmp_pic.bmp")));
    // Same editor for a second hand-over.
    view->findChild<QAction*>(QStringLiteral("mnuEnviarEditor"))->trigger();
    EXPECT_EQ(link->Editor(), editor);
    EXPECT_EQ(editor->Area().layers.size(), 3u);

    // Back to the viewer: the file, the viewer shows it, the editor closes.
    QAction* back = editor->Action(QStringLiteral("mnuExportarVisualizador"));
    ASSERT_TRUE(back->isEnabled());
    editor->Area().SetCanvasSize(60, 40);
    back->trigger();
    Settle();
    const QString file = AppFolder() + QStringLiteral("temp/editor_pic.jpg");
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(link->Editor(), nullptr);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(view->CurrentImage, file);
    EXPECT_EQ(view->pgcImage->currentWidget(), view->tbsImagem);
    EXPECT_EQ(view->ViewerImage().picture().width(), 60);
    EXPECT_EQ(view->ViewerImage().picture().height(), 40);
}
