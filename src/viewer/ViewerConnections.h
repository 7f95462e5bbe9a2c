#pragma once
// Connects the viewer window with the windows and services that live in
// other libraries (adjustment macros, save and resize dialogs, the photo
// doctor, the image basket, e-mail), so the viewer library does not depend
// on them.
#include <memory>

class BasketHost;
class CLFacade;
class TfrmPhotoView;
class TfrmRepositorio;

class ViewerConnections {
public:
    ViewerConnections(TfrmPhotoView& view, CLFacade& facade);
    ~ViewerConnections();

    // The viewer as the image basket reaches it.
    BasketHost* ViewerAsBasketHost() const;
    // Connects the basket window (created hidden at start-up, outliving
    // nothing it is attached to) with the viewer's basket hooks.
    void AttachBasket(TfrmRepositorio* basket);

private:
    TfrmPhotoView& m_view;
    class Host;
    std::unique_ptr<Host> m_host;
};
