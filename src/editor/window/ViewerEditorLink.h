#pragma once
// Connects the viewer window with the layer editor: the viewer's editor hooks
// (hand a picture over, size the canvas, show the editor, hide its tool
// windows) and, back, "Exportar para o visualizador e sair", which makes the
// editor's picture the viewer's current one. One editor window per process,
// created on demand and freed when it closes.
#include <QPointer>

class TfrmFormPrinc;
class TfrmPhotoView;

class ViewerEditorLink {
public:
    explicit ViewerEditorLink(TfrmPhotoView& view);
    ~ViewerEditorLink();

    // The editor window, or nullptr when none is open.
    TfrmFormPrinc* Editor() const { return m_editor; }
    // Creates the editor when needed, shows it and brings it to the front.
    TfrmFormPrinc& ShowEditor();

private:
    TfrmPhotoView& m_view;
    QPointer<TfrmFormPrinc> m_editor;
};

// Opens the file as the viewer's current picture (even when the viewer shows
// a file of that name already) and shows its picture page.
void ShowInViewer(TfrmPhotoView& view, const QString& file);
