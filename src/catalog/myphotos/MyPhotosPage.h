#pragma once
// The "Minhas Fotos" page of the viewer's left pane: drive boxes, the button
// that shows the grid of photo folders the crawler found (newest first, on
// the ticked drives, through the filter in force), the filter buttons and the
// catalog wizard's buttons.
#include <QWidget>

class CLMyPhotos;
class MyPhotosHost;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

class MyPhotosPage : public QWidget {
    Q_OBJECT
public:
    MyPhotosPage(CLMyPhotos& myPhotos, MyPhotosHost& host, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QPushButton* btnAssistenteCatalog = nullptr;
    QListWidget* ckbDrives = nullptr;
    QPushButton* btnShowMyPics = nullptr;
    QPushButton* BitBtn1 = nullptr;        // "Filtro..."
    QToolButton* btnSemFiltro = nullptr;   // "Desfazer a filtragem atual"
    QLabel* lbMyPicsFilter = nullptr;
    QPushButton* BitBtn4 = nullptr;        // "Configurar"

    // The page was chosen in the viewer's left page control.
    void PageChosen();
    // "Visualizar pastas": the folder grid.
    void ShowMyPics();
    void BitBtn1Click();
    void btnSemFiltroClick();
    // Offers the catalog wizard the first time ("catalog.txt" marks it made).
    void OfferCatalogOnce();

    // The drive roots of the boxes, and those ticked.
    QStringList Drives() const;
    QStringList TickedDrives() const;

private:
    // Fills the drive boxes when empty; false when the settings could not be read.
    bool FillDrives();
    void SetFilter(const QString& filter);

    CLMyPhotos& m_myPhotos;
    MyPhotosHost& m_host;
};
