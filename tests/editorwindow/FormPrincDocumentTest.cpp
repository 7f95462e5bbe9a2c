// The editor window's document commands: "Novo...", closing, saving and
// opening project files, exporting the picture.
#include "FormPrincTestUtil.h"

#include "DialogTestUtil.h"
#include "editor/LayeredDocument.h"
#include "editor/window/dialogs/TfrmEditorImageSize.h"
#include "imaging/TImageFunctions.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QPushButton>

using namespace formprinc_test;
using testing_support::home;

namespace {

// Renders the layers into a bitmap of its own, so the result can still be compared after the
// window and its area are gone.
Bitmap24 Composed(CLayerArea& area)
{
    Bitmap24 picture;
    area.RenderTo(picture);
    return picture;
}

// Sizes are compared first, because the row loop reads b with the dimensions of a. Each row is
// compared over width × 3 bytes only, which leaves any padding at the row end out of the result.
bool SamePixels(const Bitmap24& a, const Bitmap24& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (memcmp(a.row(y), b.row(y), static_cast<size_t>(a.width()) * 3) != 0)
            return false;
    return true;
}

} // namespace

using FormPrincDocument = EditorWithTextsFixture;

TEST_F(FormPrincDocument, NewAsksAboutAModifiedDocumentAndStartsOneOfTheEnteredSize)
{
    TfrmFormPrinc& w = OpenEditor();
    // A file that cannot be read still adds a layer, which is a quick way to get a modified
    // document without a picture on disk.
    w.InsertImageFile(QStringLiteral("/nonexistent.jpg"));
    ASSERT_EQ(w.Area().layers.size(), 2u);
    EXPECT_FALSE(w.stStatus->text().isEmpty());

    // Cancel: nothing changes, no size dialog.
    dialogs.answers = {platform::Answer::Cancel};
    w.Action(QStringLiteral("mnuNovo"))->trigger();
    // Exactly one box, the question itself. The ASSERT also guards the index accesses below.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].buttons, platform::BoxButtons::YesNoCancel);
    EXPECT_EQ(dialogs.shown[0].text, GetText(QStringLiteral("6000"), QStringLiteral("2908")));
    EXPECT_EQ(w.Area().layers.size(), 2u);

    // No: the size dialog proposes the settings' size, without proportions.
    dialogs.answers = {platform::Answer::No};
    // Starts as false and is set inside the action, so the check after the command fails if the
    // size dialog never appeared.
    bool proportionLocked = false;
    dialog_test::WhenShown<TfrmEditorImageSize>([&](TfrmEditorImageSize& d) {
        proportionLocked = !d.ckbProporcao->isEnabled() && !d.ckbProporcao->isChecked();
        EXPECT_EQ(d.EnteredWidth(), 640);
        d.edtLargura->setValue(200);
        d.edtAltura->setValue(150);
        d.btnSalvar->click();
    });
    w.Action(QStringLiteral("mnuNovo"))->trigger();
    EXPECT_TRUE(proportionLocked);
    EXPECT_EQ(QSize(w.Area().canvas.width, w.Area().canvas.height), QSize(200, 150));
    EXPECT_EQ(w.Area().layers.size(), 1u);
    EXPECT_FALSE(w.Area().modified);
    EXPECT_TRUE(w.stStatus->text().isEmpty());
    // The entered size is also stored, and becomes the proposal for the next new document.
    EXPECT_EQ(Setting("frm_canvas_w"), QStringLiteral("200"));
    EXPECT_EQ(Setting("frm_canvas_h"), QStringLiteral("150"));
}

TEST_F(FormPrincDocument, ClosingAModifiedDocumentAsksAndSavesIt)
{
    const QString project = home() + QStringLiteral("doc.lmb");
    TfrmFormPrinc& w = OpenEditor();
    BuildLayeredDocument(w.Area());

    // Yes, but the save is cancelled: the window stays with its changes.
    dialogs.answers = {platform::Answer::Yes};
    w.close();
    Settle();
    // Checked before w is used again, since the reference would dangle if the window had been
    // deleted.
    ASSERT_TRUE(editor);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(QFile::exists(project));

    dialogs.answers = {platform::Answer::Yes};
    dialogs.files = {project};
    w.close();
    Settle();
    // Closing may either delete the window or just hide it; both count as closed.
    EXPECT_FALSE(editor && editor->isVisible());
    const QString question = GetText(QStringLiteral("6000"), QStringLiteral("2905"));
    // One question per closing attempt and nothing else: neither the cancelled save nor the
    // successful one shows a message.
    EXPECT_EQ(dialogs.messages(), QStringList({question, question}));
    EXPECT_TRUE(QFile::exists(project));
    // The working folder is emptied.
    EXPECT_TRUE(QDir(home() + QStringLiteral("lmbTemp")).entryList(QDir::Files).isEmpty());
}

TEST_F(FormPrincDocument, AThreeLayerDocumentSavedAndReopenedThroughTheWindowComposesTheSame)
{
    const QString project = home() + QStringLiteral("tres.lmb");
    TfrmFormPrinc& w = OpenEditor();
    BuildLayeredDocument(w.Area());
    const Bitmap24 before = Composed(w.Area());
    // Brings the status text up to date with the layers built directly on the area, before it is
    // read.
    w.UpdateModifiedMark();
    EXPECT_FALSE(w.stStatus->text().isEmpty());

    dialogs.files = {project};
    // Removes a leftover from an earlier run, so that finding the file afterwards proves this save
    // wrote it.
    QFile::remove(project);
    w.Action(QStringLiteral("mnuSalvar"))->trigger();
    EXPECT_TRUE(QFile::exists(project));
    EXPECT_TRUE(w.stStatus->text().isEmpty());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Lumebra Editor - tres.lmb"));
    // Saving again goes to the same file without asking.
    const qsizetype asked = dialogs.shown.size();
    w.Action(QStringLiteral("mnuSalvar"))->trigger();
    EXPECT_EQ(dialogs.shown.size(), asked);

    // A second window opens it.
    w.close();
    Settle();
    TfrmFormPrinc& other = OpenEditor();
    dialogs.files = {project};
    other.Action(QStringLiteral("mnuAbrir"))->trigger();
    EXPECT_EQ(other.projectFile, project);
    // Comparing the composed pictures covers layer order, position, visibility and transparency at
    // once; the checks below pin down single properties that survived the file.
    EXPECT_TRUE(SamePixels(Composed(other.Area()), before));
    ASSERT_EQ(other.Area().layers.size(), 5u); // the four and the empty bottom layer
    EXPECT_EQ(other.Area().layers[0]->name, QStringLiteral("Título"));
    EXPECT_DOUBLE_EQ(other.Area().layers[2]->transparency, 0.35);
    EXPECT_FALSE(other.Area().layers[3]->visible);
    EXPECT_FALSE(other.Area().modified);

    // "Salvar como..." forgets the name and asks for one.
    dialogs.files = {QString()};
    other.Action(QStringLiteral("mnuSalvarComo"))->trigger();
    EXPECT_TRUE(other.projectFile.isEmpty());
    EXPECT_EQ(other.windowTitle(), QStringLiteral("Lumebra Editor"));
}

TEST_F(FormPrincDocument, ExportWritesJpegAndBitmapFilesAndSaysSoForOtherNames)
{
    TfrmFormPrinc& w = OpenEditor();
    BuildLayeredDocument(w.Area());
    const Bitmap24 composed = Composed(w.Area());
    struct Case {
        const char* name;
        bool written;
    };
    // The ending decides: jpg and bmp are written, in upper case too, and a name without an ending
    // gets ".jpg", so "c" becomes "c.jpg". Other endings are refused, "jpeg" among them.
    for (const Case& c : {Case{"a.jpg", true}, Case{"b.BMP", true}, Case{"c", true}, Case{"d.jpeg", false},
                          Case{"e.png", false}}) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the message count below belongs to this export alone.
        dialogs.shown.clear();
        const QString target = home() + QLatin1String(c.name);
        dialogs.files = {target};
        w.Action(QStringLiteral("mnuExportarArquivo"))->trigger();
        const QString written = QFileInfo(target).suffix().isEmpty() ? target + QStringLiteral(".jpg") : target;
        EXPECT_EQ(QFile::exists(written), c.written);
        // A successful export is silent; a refused one shows exactly one message.
        EXPECT_EQ(dialogs.messages().size(), c.written ? 0 : 1);
    }
    // Pixels are compared for the bitmap only, because JPEG compression is lossy and would not
    // return them exactly.
    Bitmap24 bitmap;
    ASSERT_TRUE(LoadBitmapFile(bitmap, home() + QStringLiteral("b.BMP")));
    EXPECT_TRUE(SamePixels(bitmap, composed));
}
