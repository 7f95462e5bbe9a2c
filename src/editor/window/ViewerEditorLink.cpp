/*
 * Lets the viewer and the editor call each other without either creating the other itself. The
 * viewer's hooks point into this object: two of them create the editor on demand, while the canvas
 * size and the hiding of tool windows do nothing when no editor is open. In return the editor gets
 * a receiver that opens its exported file in the viewer. The hooks capture this object, so the
 * destructor clears them, and the viewer must outlive it.
 */
#include "editor/window/ViewerEditorLink.h"

#include "editor/window/TfrmFormPrinc.h"
#include "viewer/TfrmPhotoView.h"

ViewerEditorLink::ViewerEditorLink(TfrmPhotoView& view) : m_view(view)
{
    ViewerHooks& hooks = view.Hooks;
    // The viewer removes the file after the call: the layer reads it now.
    hooks.handToEditor = [this](const QString& file) { ShowEditor().InsertImageFile(file); };
    hooks.editorCanvasSize = [this](int width, int height) {
        if (m_editor)
            m_editor->SetCanvasSize(width, height);
    };
    hooks.showEditor = [this] { ShowEditor(); };
    hooks.hideEditorToolWindows = [this] {
        if (m_editor)
            m_editor->HideToolWindows();
    };
}

ViewerEditorLink::~ViewerEditorLink()
{
    ViewerHooks& hooks = m_view.Hooks;
    hooks.handToEditor = nullptr;
    hooks.editorCanvasSize = nullptr;
    hooks.showEditor = nullptr;
    hooks.hideEditorToolWindows = nullptr;
    // The program ends: an open editor asks about its unsaved document first.
    if (m_editor)
        m_editor->close();
    delete m_editor.data();
}

TfrmFormPrinc& ViewerEditorLink::ShowEditor()
{
    if (!m_editor) {
        m_editor = new TfrmFormPrinc(nullptr);
        // Closing frees the editor and thereby empties m_editor, so the next request builds a new
        // one.
        m_editor->setAttribute(Qt::WA_DeleteOnClose);
        m_editor->SetViewerReceiver([view = &m_view](const QString& file) { ShowInViewer(*view, file); });
    }
    m_editor->show();
    m_editor->raise();
    m_editor->activateWindow();
    return *m_editor;
}

void ShowInViewer(TfrmPhotoView& view, const QString& file)
{
    view.CurrentImage.clear();
    view.OpenImageFile(file, false);
    view.ShowImagePage();
    view.show();
    view.raise();
    view.activateWindow();
}
