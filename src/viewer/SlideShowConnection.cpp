/*
 * Connects the viewer to its slide show through one adapter object, which answers the slide show's
 * questions from the viewer's live file list and passes commands back to it. ConnectSlideShow puts
 * a lambda in the viewer's slideShow hook, and the shared pointer inside that lambda keeps the
 * adapter alive. Calling the hook opens a window on the given folder, or brings forward the one
 * already open.
 */
#include "viewer/SlideShowConnection.h"

#include "imaging/CLImageConfig.h"
#include "viewer/FileListWidget.h"
#include "viewer/SlideShowHost.h"
#include "viewer/TfrmPhotoView.h"
#include "viewer/TfrmSlideShow.h"

#include <QFileInfo>
#include <QPointer>
#include <algorithm>
#include <memory>

namespace {

// The viewer window as the slide show sees it. Lives as long as the viewer's
// hook; a slide show still open when it goes is freed with it.
class ViewerSlideShowHost : public SlideShowHost {
public:
    explicit ViewerSlideShowHost(TfrmPhotoView& view) : m_view(view) {}
    // The window was given a reference to this host, so it must not outlive it. If it has already
    // been destroyed, the QPointer is null and the delete does nothing.
    ~ViewerSlideShowHost() override { delete m_window.data(); }

    void Open(const QString& folder)
    {
        // The QPointer turns null when the window is destroyed, so the next call opens a new one.
        // While a window exists, the folder argument is ignored.
        if (m_window) {
            m_window->raise();
            m_window->activateWindow();
            return;
        }
        m_window = TfrmSlideShow::Open(*this, folder);
    }

    void ShowNext() override { m_view.ShowNext(); }
    void ShowPrior() override { m_view.ShowPrior(); }
    QString TreeFolder() const override { return m_view.TreeFolder(); }
    QString SelectedEntry() const override
    {
        const QTreeWidgetItem* row = m_view.gridFiles->currentItem();
        return row ? row->text(0) : QString();
    }
    int SelectedIndex() const override { return m_view.gridFiles->indexOfTopLevelItem(m_view.gridFiles->currentItem()); }
    int EntryCount() const override { return m_view.gridFiles->topLevelItemCount(); }
    QString NeighbourPicture(int step) const override
    {
        // As the viewer's own step: from the selected row (none counts as
        // the first), passing over folders.
        const FileListWidget* list = m_view.gridFiles;
        // With row 4 selected and step -1, rows 3, 2, 1 and 0 are tried until one is not a folder.
        // With nothing selected, -1 is raised to 0, so step 1 begins at row 1.
        for (int i = std::max(0, SelectedIndex()) + step; i >= 0 && i < list->topLevelItemCount(); i += step) {
            // The join adds no separator, so CurrentFolder has to end with one.
            const QString path = m_view.CurrentFolder + list->topLevelItem(i)->text(0);
            if (!QFileInfo(path).isDir())
                return path;
        }
        return {};
    }
    QString CurrentImage() const override { return m_view.CurrentImage; }
    const Bitmap24& RenderedPicture() const override { return m_view.ViewerImage().RenderBuffer(); }
    bool ImageCarriesAdjustments() const override { return m_view.ImageConfig().Adjusted(); }
    void SetViewerVisible(bool visible) override
    {
        if (!visible) {
            m_view.hide();
            return;
        }
        m_view.show();
        m_view.raise();
        m_view.activateWindow();
    }
    void OpenClarivo() override
    {
        // The hook is optional; while it is unset the command does nothing.
        if (m_view.Hooks.openClarivo)
            m_view.Hooks.openClarivo();
    }

private:
    TfrmPhotoView& m_view;
    QPointer<TfrmSlideShow> m_window;
};

} // namespace

void ConnectSlideShow(TfrmPhotoView& view)
{
    auto host = std::make_shared<ViewerSlideShowHost>(view);
    // The hook's second argument is not used. The host holds the view by reference, so no copy of
    // this hook may be called after the view is gone.
    view.Hooks.slideShow = [host](const QString& folder, const QString&) { host->Open(folder); };
}
