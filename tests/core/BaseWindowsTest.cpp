#include "core/CLLang.h"
#include "core/ConfigStore.h"
#include "core/Frame.h"
#include "core/HandleAppException.h"
#include "core/Tags.h"
#include "core/TfrmMatrizDialog.h"
#include "core/TfrmPrincipal.h"
#include "core/TfrmToolMatriz.h"
#include "core/TranslateForm.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestHome.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using testing_support::readHomeFile;
using testing_support::writeHomeFile;

// The core tests run under the program's own application class.
QApplication* makeTestApplication(int& argc, char** argv)
{
    return new PictrovaApplication(argc, argv);
}

namespace {
struct ThrowOnKey : QObject {
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            throw std::runtime_error("Division by zero");
        return false;
    }
};

void useLanguageFile(const QByteArray& content)
{
    WriteSysConfig(QStringLiteral("Text_Path"), QStringLiteral("<APP_PATH>/lang.ini"));
    writeHomeFile(QStringLiteral("lang.ini"), content);
}
} // namespace

TEST(TranslateForm, WindowFramesCombosAndHints)
{
    useLanguageFile("[500]\n1=Janela\n3=Rótulo traduzido\n4=um#13#10dois\nh_3=Dica traduzida\n7=Do quadro\n9=Não deve\n");
    QWidget form;
    SetTag(&form, 500);
    form.setWindowTitle(QStringLiteral("Original"));
    auto* panel = new QWidget(&form);                    // a plain container: its controls belong to the window
    auto* label = Named(new QLabel(QStringLiteral("Rótulo"), panel), "lbA", 3);
    label->setToolTip(QStringLiteral("Dica"));
    auto* combo = Named(new QComboBox(&form), "cbB", 4);
    combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    auto* sameTag = Named(new QLabel(QStringLiteral("Igual"), &form), "lbSame", 500);
    auto* entered = new Frame(&form, 0);                 // Tag 0: entered
    auto* inFrame = Named(new QPushButton(QStringLiteral("Botão"), entered), "btnF", 7);
    auto* closed = new Frame(&form, 8);                  // another Tag: not entered
    auto* notEntered = Named(new QPushButton(QStringLiteral("Fica"), closed), "btnG", 9);
    auto* menu = new QMenu(&form);
    auto* item = menu->addAction(QStringLiteral("Item"));
    SetTag(item, 11);

    TranslateForm(&form);

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Janela"));
    EXPECT_EQ(label->text(), QStringLiteral("Rótulo traduzido"));
    EXPECT_EQ(label->toolTip(), QStringLiteral("Dica traduzida"));
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("dois"));
    EXPECT_EQ(sameTag->text(), QStringLiteral("Igual"));
    EXPECT_EQ(inFrame->text(), QStringLiteral("Do quadro"));
    EXPECT_EQ(notEntered->text(), QStringLiteral("Fica"));
    EXPECT_EQ(item->text(), QStringLiteral("Item"));
    // The missing menu text was written back with its design-time default.
    EXPECT_TRUE(readHomeFile(QStringLiteral("lang.ini")).contains("11=Item"));
}

TEST(TranslateForm, WindowWithTagZeroUsesSectionZero)
{
    useLanguageFile("[0]\n1=Seção zero\n");
    TfrmPrincipal form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Seção zero"));
    EXPECT_TRUE(form.Translated());
}

TEST(HandleAppException, QuietWordsAreSwallowedOthersNameTheControl)
{
    platform::ScriptedDialogs dialogs;
    QPushButton button;
    button.setObjectName(QStringLiteral("btnAbrir"));
    HandleAppException(&button, QStringLiteral("Access violation at address 0"));
    HandleAppException(&button, QStringLiteral("Invalid pointer operation"));
    HandleAppException(qApp, QStringLiteral("List index out of bounds (3)"));
    EXPECT_TRUE(dialogs.shown.isEmpty());
    HandleAppException(&button, QStringLiteral("List index out of bounds (3)"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("btnAbrir List index out of bounds (3)")});
}

TEST(HandleAppException, AnExceptionFromAHandlerNeverEndsTheProgram)
{
    platform::ScriptedDialogs dialogs;
    InstallAppExceptionHandler(true);
    QPushButton button;
    button.setObjectName(QStringLiteral("btnX"));
    button.installEventFilter(new ThrowOnKey(&button));
    QTest::keyClick(&button, Qt::Key_A);  // the event handler throws inside notify()
    button.setObjectName(QStringLiteral("btnY"));
    QTest::keyClick(&button, Qt::Key_B);  // the program goes on: a second one is handled too
    InstallAppExceptionHandler(false);
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("btnX Division by zero"), QStringLiteral("btnY Division by zero")}));
}

TEST(TfrmToolMatriz, CollapseAndCloseHeights)
{
    struct Case {
        int height;
        int afterDash;   // after "-"
        int afterClose;  // after a close request
    };
    // Each window was 120 px high when "-" first collapsed it.
    const Case cases[] = {{25, 19, 120}, {20, 120, 120}, {200, 19, 20}};
    auto toolAt = [](int height) {
        auto tool = std::make_unique<TfrmToolMatriz>();
        tool->resize(150, 120);
        tool->Panel3Click();
        tool->resize(150, height);
        return tool;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        auto dashed = toolAt(c.height);
        dashed->Panel3Click();
        EXPECT_EQ(dashed->height(), c.afterDash);
        auto closed = toolAt(c.height);
        EXPECT_FALSE(closed->close());
        EXPECT_EQ(closed->height(), c.afterClose);
    }
    // With the free-on-close flag a close request really closes.
    auto freed = toolAt(200);
    freed->FreeOnClose = true;
    EXPECT_TRUE(freed->close());
    freed.release();  // deleteLater owns it now
}

namespace {
// Counts the keys the window previews.
struct KeyCountingWindow : TfrmPrincipal {
    int previewed = 0;
    bool FormKeyDown(QKeyEvent*) override
    {
        ++previewed;
        return false;
    }
};
} // namespace

// A key that no control uses passes from the focused control to its parents
// (one of them standing in for it as its focus proxy) up to the window: the
// window still previews it once.
TEST(TfrmPrincipal, EachKeyIsPreviewedOnce)
{
    KeyCountingWindow window;
    window.SetPlacementEnabled(false);
    auto* outer = new QWidget(&window);
    auto* inner = new QWidget(outer);
    inner->setFocusPolicy(Qt::StrongFocus);
    outer->setFocusPolicy(Qt::StrongFocus);
    outer->setFocusProxy(inner);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(QApplication::activeWindow(), &window);
    inner->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), inner);
    QTest::keyClick(inner, Qt::Key_A);
    EXPECT_EQ(window.previewed, 1);
    // With no control focused the window itself gets the key, once.
    inner->clearFocus();
    QTest::keyClick(&window, Qt::Key_B);
    EXPECT_EQ(window.previewed, 2);
}

TEST(TfrmMatrizDialog, ButtonsCloseWithTheirResults)
{
    TfrmMatrizDialog dialog;
    QTimer::singleShot(0, [&] { QTest::mouseClick(dialog.btnSalvar, Qt::LeftButton); });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    QTimer::singleShot(0, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
}
