/*
 * Joins the viewer window to the windows and services around it, in both directions. Calls into
 * the viewer go through Host, one object that serves as both ClarivoHost and BasketHost and
 * forwards to the view; calls out of it go through the functions stored in view.Hooks. The
 * constructor fills the hooks that need no basket window, and AttachBasket adds the basket ones
 * later, so Host tests those before use. The hooks and the macro service keep plain pointers and
 * references, so the view, the services and this object must live as long as those can be called.
 */
#include "viewer/ViewerConnections.h"

#include "batch/BasketHost.h"
#include "batch/CLMacro.h"
#include "batch/MacroScriptsTab.h"
#include "batch/SendByEmail.h"
#include "batch/TfrmGravarScript.h"
#include "batch/TfrmRepositorio.h"
#include "catalog/myphotos/CLMyPhotos.h"
#include "core/AppError.h"
#include "core/CLFacade.h"
#include "imaging/CLNegImage.h"
#include "viewer/AdjustSlider.h"
#include "viewer/ClarivoHost.h"
#include "viewer/MyPhotosConnection.h"
#include "viewer/SettingsWindows.h"
#include "viewer/SlideShowConnection.h"
#include "viewer/TfrEfeitos.h"
#include "viewer/TfrmAlterarTamanho.h"
#include "viewer/TfrmClarivo.h"
#include "viewer/TfrmPhotoView.h"
#include "viewer/TfrmSalvarComo.h"

#include <QFileInfo>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>

// The viewer window as the macros, the photo doctor and the image basket see
// it. Until the basket window is attached it counts as hidden and empty.
class ViewerConnections::Host : public ClarivoHost, public BasketHost {
public:
    explicit Host(TfrmPhotoView& view) : m_view(view) {}

    // The viewer's selection, one path per entry.
    QStringList Selection() const
    {
        QStringList paths;
        // SelectedFiles ends each path with "\r\n". Splitting at "\n" leaves "a.jpg\r", and
        // trimming takes off the "\r".
        for (const QString& line : m_view.SelectedFiles().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.trimmed().isEmpty())
                paths << line.trimmed();
        return paths;
    }
    // The selected entries that are files (a selected folder is not run through).
    QStringList SelectedFilesOnly() const
    {
        QStringList files;
        for (const QString& path : Selection())
            if (QFileInfo(path).isFile())
                files << path;
        return files;
    }

    void OpenImageFile(const QString& path, bool locate) override { m_view.OpenImageFile(path, locate); }
    void SetImageChanged(bool changed) override { m_view.SetImageChanged(changed); }
    bool IsImageChanged() const override { return m_view.ImageChanged; }
    // Selected folders count here too, while FillBasketFromSelection passes on files only.
    int SelectedCount() const override
    {
        return static_cast<int>(Selection().size());
    }
    bool FillBasketFromSelection() override
    {
        const QStringList files = SelectedFilesOnly();
        if (files.isEmpty() || !m_view.Hooks.fillBasket)
            return false;
        // The first file opens while the basket is still hidden, so the image
        // shown now is left by the usual rule (asked about when changed)
        // instead of being saved unattended. Cancel, or a save that did not
        // happen, keeps that image and nothing runs.
        m_view.OpenImageFile(files.first(), false);
        // Both tests are needed. If the first file did not become current but no changes are
        // pending, nothing can be lost and the basket is still filled.
        if (m_view.CurrentImage != files.first() && m_view.ImageChanged)
            return false;
        m_view.Hooks.fillBasket(files);
        return true;
    }
    QStringList BasketFiles() const override
    {
        return m_view.Hooks.basketFiles ? m_view.Hooks.basketFiles() : QStringList();
    }
    bool BasketVisible() const override { return m_view.Hooks.basketVisible && m_view.Hooks.basketVisible(); }
    void ShowBasket() override
    {
        if (m_view.Hooks.showBasket)
            m_view.Hooks.showBasket();
    }
    // Nothing to save before the first image is shown.
    void SaveUnattended() override
    {
        // The same dialog class serves the saveAsDialog hook, which passes true only while the
        // basket is visible; here it is true regardless.
        if (!m_view.ImageFileName().isEmpty())
            TfrmSalvarComo::Execute(m_view, true, &m_view);
    }
    void RotateImage(int angle) override { m_view.frameEfeitos->RotateImage(angle); }
    void RefreshFileList() override { m_view.FillFileList(m_view.TreeFolder()); }
    void FolderChanged() override { m_view.FolderChanged(); }
    void SetAdjustmentsShown(bool shown) override { m_view.SetShowEffects(shown); }
    void SendByEmail() override
    {
        if (m_view.Hooks.sendEmail)
            m_view.Hooks.sendEmail(m_view.SelectedPaths());
    }
    bool ShowsThumbnails() const override { return !m_view.FileListShown(); }
    void ShowThumbnails() override { m_view.RebuildThumbnails(); }
    void ShowImagePage() override { m_view.ShowImagePage(); }
    void SetAdjustmentsTab(int index) override { m_view.frameEfeitos->pgcAjustes->setCurrentIndex(index); }

    void ShowPrior() override { m_view.ShowPrior(); }
    void ShowNext() override { m_view.ShowNext(); }
    void RotateLeft() override { m_view.frameEfeitos->RotateImage(90); }
    // Angles run counter-clockwise, as the 90 for a left turn shows, so a quarter turn to the
    // right is 270.
    void RotateRight() override { m_view.frameEfeitos->RotateImage(270); }
    void RestoreOriginal() override { m_view.frameEfeitos->Restore(); }
    void SaveAs() override { m_view.SaveAs(); }
    int SaturationSlider() const override { return m_view.frameEfeitos->trSaturation->value(); }
    void AdjustLayoutOn() override { m_view.AdjustLayoutOn(); }
    void SetAdjustmentsHeight(int height) override
    {
        // The second pane is asked for at least 100. In a splitter 600 high, 200 gives 200 and
        // 400; 550 would leave 50, so 100 is passed and QSplitter scales the two sizes to fit.
        m_view.splEfeitos->setSizes({height, std::max(100, m_view.splEfeitos->height() - height)});
    }
    void ShowViewer() override
    {
        m_view.show();
        m_view.raise();
    }

private:
    TfrmPhotoView& m_view;
};

// m_host is built before the body runs, because the macro service, the scripts tab and several
// hooks take its address. It keeps that address until this object is destroyed, so the captured
// pointers stay usable for that long.
ViewerConnections::ViewerConnections(TfrmPhotoView& view, CLFacade& facade)
    : m_view(view), m_host(std::make_unique<Host>(view))
{
    CLMacro& macro = facade.Get<CLMacro>();
    CLNegImage& negImage = facade.Get<CLNegImage>();
    macro.SetHost(m_host.get());

    // The "Scripts" tab and "Replicar ajustes" of the panel; owned by the panel.
    auto* scripts = new MacroScriptsTab(view.frameEfeitos, macro, m_host.get());

    ViewerHooks& hooks = view.Hooks;
    // An AppError while storing the last adjustments is dropped here and does not reach the viewer
    // code that calls the hook.
    hooks.writeLastAdjusts = [&macro] {
        try {
            macro.SaveLastAdjustments();
        } catch (const AppError&) {
        }
    };
    hooks.saveAsDialog = [&view, host = m_host.get()] { return TfrmSalvarComo::Execute(view, host->BasketVisible(), &view); };
    hooks.unattendedSave = [host = m_host.get()] { host->SaveUnattended(); };
    hooks.resizeDialog = [&negImage, &view](QString& height, QString& width) {
        return TfrmAlterarTamanho::Execute(negImage, height, width, &view);
    };
    hooks.openClarivo = [&negImage, &macro, host = m_host.get()] { TfrmClarivo::Open(negImage, macro, *host); };
    hooks.fillMacroList = [scripts] { scripts->FillList(); };
    hooks.refreshScriptButtons = [scripts] { scripts->UpdateButtons(); };
    hooks.sendEmail = [&view, host = m_host.get()](const QStringList& selection) {
        // A hidden basket is passed as an empty list, whatever it holds. The visibility, the
        // selection and the current image go along too, and EmailAttachments works out the files
        // from them.
        const QStringList basket = host->BasketVisible() ? host->BasketFiles() : QStringList();
        ::SendByEmail(EmailAttachments(host->BasketVisible(), basket, selection, view.CurrentImage), &view);
    };
    ConnectSettingsWindows(view);
    ConnectSlideShow(view);
    // Find gives a pointer that may be null, unlike the references Get returns above, so this
    // service is optional.
    if (CLMyPhotos* myPhotos = facade.Find<CLMyPhotos>())
        ConnectMyPhotos(view, *myPhotos);
}

BasketHost* ViewerConnections::ViewerAsBasketHost() const
{
    return m_host.get();
}

// Sets the five basket hooks; a second call replaces them. Each tests the guarded pointer first,
// so after the basket window is destroyed, or when it is null, it counts as hidden and empty and
// requests to it do nothing.
void ViewerConnections::AttachBasket(TfrmRepositorio* window)
{
    // The basket may go before the viewer at the end of the run.
    QPointer<TfrmRepositorio> basket(window);
    ViewerHooks& hooks = m_view.Hooks;
    hooks.basketVisible = [basket] { return basket && basket->isVisible(); };
    hooks.showBasket = [basket] {
        if (!basket)
            return;
        basket->show();
        basket->raise();
        basket->activateWindow();
    };
    hooks.addToBasket = [basket](const QStringList& paths) {
        if (basket)
            basket->AddFiles(paths);
    };
    // "Executar" on several files: the basket holds exactly those files.
    hooks.fillBasket = [basket, show = hooks.showBasket](const QStringList& files) {
        // The hook captures a copy of showBasket, so that one must be assigned first. The old
        // content is cleared before the window appears, and the new files are added once it is
        // visible.
        if (!basket)
            return;
        basket->Clear();
        show();
        basket->AddFiles(files);
    };
    hooks.basketFiles = [basket] { return basket ? basket->Files() : QStringList(); };
}

// Defined here because unique_ptr needs the complete Host type to delete it, and the header only
// declares that class.
ViewerConnections::~ViewerConnections() = default;
