// The viewer's layout values: each operation stores its value, applies it and
// writes its setting at once.
#include "core/ConfigStore.h"
#include "core/Conversions.h"
#include "viewer/TfrmPhotoView.h"

#include <QAction>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTimer>

namespace {
void writeBool(const char* key, bool value)
{
    WriteSysConfig(QLatin1String(key), BoolToText(value));
}
void writeInt(const char* key, int value)
{
    WriteSysConfig(QLatin1String(key), QString::number(value));
}
} // namespace

void TfrmPhotoView::SetShowEffects(bool show)
{
    ShowEffects = show;
    // setChecked() emits toggled, not triggered, and ConnectCommands listens to triggered, so
    // ticking the entry here does not call this setter again.
    Action(QStringLiteral("mnuAjustes"))->setChecked(show);
    writeBool("show_effects", show);
}

void TfrmPhotoView::SetShowNavigation(bool show)
{
    ShowNavigation = show;
    Action(QStringLiteral("mnuNavegacao"))->setChecked(show);
    splNavigate->handle(1)->setVisible(show);
    writeBool("show_navigation", show);
}

void TfrmPhotoView::SetShowPreview(bool show)
{
    ShowPreview = show;
    Action(QStringLiteral("mnuPreVisualizacao"))->setChecked(show);
    // The pane and its splitter handle; the pane stays at the bottom.
    pnPreview->setVisible(show);
    splPreview->handle(1)->setVisible(show);
    writeBool("show_preview", show);
}

// Only stored and written; no widget is resized here.
void TfrmPhotoView::SetEffectsSize(int size)
{
    EffectsSize = size;
    writeInt("spl_effets_size", size);
}

void TfrmPhotoView::SetFileSize(int size)
{
    FileSize = size;
    const int total = splPreview->height();
    // With a height of 900 and a size of 200 the panes get 700 and 200. If the pane does not fit,
    // or the splitter has no height yet, the upper one still gets at least 1, because a size of 0
    // could collapse it.
    if (total > size)
        splPreview->setSizes({total - size, size});
    else
        splPreview->setSizes({std::max(1, total / 2), size});
    writeInt("spl_file_size", size);
}

void TfrmPhotoView::SetMacroSize(int size)
{
    MacroSize = size;
    writeInt("spl_macro_size", size);
}

void TfrmPhotoView::SetNavigateSize(int size)
{
    NavigateSize = size;
    SetLeftPaneWidth(size);
    writeInt("spl_navigate_size", size);
}

void TfrmPhotoView::SetPreviewSize(int size)
{
    PreviewSize = size;
    writeInt("spl_preview_size", size);
}

void TfrmPhotoView::SetLeftPaneWidth(int width)
{
    auto apply = [this, width] {
        // In a splitter 1200 wide with a pane of 250 and a handle of 5, 945 is left for the right
        // side. In a narrow window the floor of 100 keeps that side from getting nothing or a
        // negative size.
        const int rest = splNavigate->width() - width - splNavigate->handleWidth();
        splNavigate->setSizes({width, std::max(100, rest)});
    };
    apply();
    // Again once pending layout changes (pages shown or hidden) have run.
    QTimer::singleShot(0, this, apply);
}
