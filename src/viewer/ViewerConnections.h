#pragma once
// Connects the viewer window with the windows and services that live in
// other libraries (adjustment macros, save and resize dialogs, the photo
// doctor), so the viewer library does not depend on them.
#include <memory>

class CLFacade;
class TfrmPhotoView;

class ViewerConnections {
public:
    ViewerConnections(TfrmPhotoView& view, CLFacade& facade);
    ~ViewerConnections();

private:
    class Host;
    std::unique_ptr<Host> m_host;
};
