#pragma once
// The editor window under test: a data module whose facade holds what the
// editor and its tool windows use, scripted dialogs, and the real window
// offscreen.
#include "batch/CLMacro.h"
#include "core/CLFacade.h"
#include "core/CLLang.h"
#include "core/ConfigStore.h"
#include "core/TdtmPrincipal.h"
#include "editor/window/TfrmFormPrinc.h"
#include "imaging/CLNegImage.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace formprinc_test {

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLFacade::SetPopulate([](CLFacade& facade) {
            facade.Add(std::make_unique<CLMacro>());
            facade.Add(std::make_unique<CLLang>());
            facade.Add(std::make_unique<CLNegImage>());
        });
        dataModule = std::make_unique<TdtmPrincipal>();
    }
    void TearDown() override
    {
        delete editor.data();
        dataModule.reset();
        CLFacade::SetPopulate(nullptr);
    }

    // A new editor window, shown (its settings are read then).
    TfrmFormPrinc& OpenEditor()
    {
        editor = new TfrmFormPrinc();
        editor->show();
        QApplication::processEvents();
        return *editor;
    }

    // Lets a window closed with WA_DeleteOnClose go.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }

    static QString Setting(const char* key) { return ReadString(QStringLiteral("EDITOR"), QLatin1String(key), QString()); }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TdtmPrincipal> dataModule;
    QPointer<TfrmFormPrinc> editor;
};

// The same with the shipped settings and texts (the status mark and the
// questions are texts of the language file).
class EditorWithTextsFixture : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        ASSERT_TRUE(testing_support::installShippedFile(QStringLiteral("config.ini")));
        ASSERT_TRUE(testing_support::installShippedFile(QStringLiteral("lang/pt_BR.ini")));
    }
};

} // namespace formprinc_test
