/*
 * Runs a real TfrmRepositorio and CLMacro against a fake viewer and scripted dialogs. The macro
 * and the viewer share the fixture's one CLNegImage, so a rotation or macro step acts on the image
 * the viewer opened. Calls from the window reach FakeBasketViewer, which records them for the
 * tests to check. The fixture wires the macro first, then builds the window, and last gives the
 * viewer its pointer to it.
 */
#pragma once
// The image basket window over a fake viewer: the viewer opens files through
// CLNegImage and, while the basket window is visible, saves the image it
// leaves over its file (FakeViewerT).
#include "MacroTestSupport.h"

#include "batch/BasketHost.h"
#include "batch/CLMacro.h"
#include "batch/ProgressWindows.h"
#include "batch/TfrmRepositorio.h"
#include "core/TdtmPrincipal.h"
#include "platform/ScriptedDialogs.h"

#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace basket_test {

// One object has to serve as both hosts, because the fixture passes the same viewer to the macro
// and to the window.
struct ViewerAsBothHosts : MacroHost, BasketHost {};

class FakeBasketViewer : public macro_test::FakeViewerT<ViewerAsBothHosts> {
public:
    using FakeViewerT::FakeViewerT;

    TfrmRepositorio* window = nullptr;
    QList<int> rotations;
    QList<bool> adjustmentsShown;
    int refreshes = 0, folderChanges = 0, emails = 0;

    void OpenImageFile(const QString& path, bool locate) override
    {
        // Brought up to date before the base class handles the open, since that is where the image
        // being left may be saved.
        basketVisible = window && window->isVisible();
        FakeViewerT::OpenImageFile(path, locate);
    }
    void RotateImage(int angle) override
    {
        m_neg.RotateImage(angle);
        rotations << angle;
    }
    void RefreshFileList() override { ++refreshes; }
    void FolderChanged() override { ++folderChanges; }
    void SetAdjustmentsShown(bool shown) override { adjustmentsShown << shown; }
    void SendByEmail() override { ++emails; }
    QStringList BasketFiles() const override { return window ? window->Files() : basket; }
};

class BasketFixture : public ::testing::Test {
protected:
    BasketFixture()
    {
        macro_test::UsePortugueseTexts();
        macro.SetNegImage(&neg);
        macro.SetHost(&viewer);
        window = std::make_unique<TfrmRepositorio>(macro, &viewer);
        viewer.window = window.get();
    }
    ~BasketFixture() override
    {
        // The window goes before the progress windows and before the macro and viewer it was built
        // on.
        window.reset();
        DestroyProgressWindows();
    }

    // Picture files under "fotos/" (BMP: the pixels stay exact).
    QStringList Pictures(const QStringList& names)
    {
        QStringList paths;
        // Seeds restart at 1 on each call, so pictures differ within one call but not between
        // calls.
        uint32_t seed = 1;
        for (const QString& name : names)
            paths << macro_test::WritePicture(QStringLiteral("fotos/") + name, 24, 16, seed++);
        return paths;
    }
    void Select(const QList<int>& rows)
    {
        window->lvFiles->clearSelection();
        for (int row : rows)
            window->lvFiles->topLevelItem(row)->setSelected(true);
    }

    platform::ScriptedDialogs dialogs;
    TdtmPrincipal dataModule;
    CLNegImage neg;
    CLMacro macro;
    FakeBasketViewer viewer{neg};
    std::unique_ptr<TfrmRepositorio> window;
};

} // namespace basket_test
