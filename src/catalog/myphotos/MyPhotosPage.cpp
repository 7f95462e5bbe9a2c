/*
 * Builds the controls of the page and turns the crawler's list into the tiles of the viewer's
 * folder grid. Entering the page runs PageChosen, which fills the drive boxes, loads the stored
 * filter and calls ShowMyPics; that reads the list, narrows it by filter and drive and hands the
 * result to the grid. The filter in force lives in the shared CLMyPhotos object, while the
 * settings hold the copy that outlasts the run. The grid needs the drive boxes, so ShowMyPics goes
 * back to PageChosen when there are none.
 */
#include "catalog/myphotos/MyPhotosPage.h"

#include "catalog/crawler/CrawlerSettings.h"
#include "catalog/myphotos/CLMyPhotos.h"
#include "catalog/myphotos/CheckList.h"
#include "catalog/myphotos/MyPhotosHost.h"
#include "catalog/myphotos/MyPhotosTexts.h"
#include "catalog/myphotos/TfrmAssistenteCrawler.h"
#include "catalog/myphotos/TfrmMyPicsFilter.h"
#include "core/ConfigStore.h"
#include "core/HandleAppException.h"
#include "core/Messages.h"
#include "core/SafeWrite.h"
#include "core/Tags.h"
#include "core/TdtmPrincipal.h"
#include "core/TextCodec.h"
#include "thumbnails/ThumbnailGrid.h"
#include "thumbnails/tbi_thumb.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kFilterSetting = QStringLiteral("last_my_pic_filter");

QLabel* noteLabel(const QString& text, QWidget* parent, const char* name, int tag)
{
    auto* label = Named(new QLabel(text, parent), name, tag);
    label->setWordWrap(true);
    return label;
}

// Given to the list rules as their folder test. A link to a folder counts as well, since QFileInfo
// follows links.
bool isFolder(const QString& path)
{
    return QFileInfo(path).isDir();
}

void showUsageTip(int tip)
{
    if (TdtmPrincipal* dm = dtmPrincipal())
        dm->ShowUsageTip(tip);
}

} // namespace

MyPhotosPage::MyPhotosPage(CLMyPhotos& myPhotos, MyPhotosHost& host, QWidget* parent)
    : QWidget(parent), m_myPhotos(myPhotos), m_host(host)
{
    setObjectName(QStringLiteral("frMinhasFotos"));
    auto* layout = new QVBoxLayout(this);
    Label1 = noteLabel(QStringLiteral("O Pictrova encontra as fotos do seu computador automaticamente, para que você não "
                                      "precise procurá-las manualmente."),
                       this, "Label1", 3001);
    btnAssistenteCatalog = Named(new QPushButton(QStringLiteral("Assistente de catalogação"), this),
                                 "btnAssistenteCatalog", 3002);
    layout->addWidget(Label1);
    layout->addWidget(btnAssistenteCatalog);
    layout->addWidget(noteLabel(QStringLiteral("Clique neste botão para iniciar a procura por imagens em seu computador"),
                                this, "lbAssistente", 3003));

    auto* group = Named(new QGroupBox(QStringLiteral("Exibir pastas de imagens"), this), "gbExibir", 3004);
    auto* groupLayout = new QVBoxLayout(group);
    ckbDrives = Named(new QListWidget(group), "ckbDrives");
    ckbDrives->setMaximumHeight(110);
    btnShowMyPics = Named(new QPushButton(QStringLiteral("Visualizar pastas"), group), "btnShowMyPics", 3005);
    QFont bold = btnShowMyPics->font();
    bold.setBold(true);
    btnShowMyPics->setFont(bold);
    groupLayout->addWidget(ckbDrives);
    groupLayout->addWidget(btnShowMyPics);
    groupLayout->addWidget(noteLabel(QStringLiteral("Visualize as pastas onde foram encontrados arquivos de fotos em seu "
                                                    "computador"),
                                     group, "lbVisualizar", 3006));
    auto* filterRow = new QHBoxLayout;
    BitBtn1 = Named(new QPushButton(QStringLiteral("Filtro..."), group), "BitBtn1", 3007);
    btnSemFiltro = Named(new QToolButton(group), "btnSemFiltro", 3008);
    btnSemFiltro->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    btnSemFiltro->setToolTip(QStringLiteral("Desfazer a filtragem atual"));
    btnSemFiltro->setAutoRaise(true);
    filterRow->addWidget(BitBtn1);
    filterRow->addWidget(btnSemFiltro);
    filterRow->addStretch(1);
    groupLayout->addLayout(filterRow);
    lbMyPicsFilter = noteLabel(QStringLiteral("Sem filtro"), group, "lbMyPicsFilter", 3009);
    lbMyPicsFilter->setStyleSheet(QStringLiteral("color: grey"));
    groupLayout->addWidget(lbMyPicsFilter);
    layout->addWidget(group);
    BitBtn4 = Named(new QPushButton(QStringLiteral("Configurar"), this), "BitBtn4", 3010);
    layout->addWidget(BitBtn4, 0, Qt::AlignLeft);
    layout->addStretch(1);

    connect(btnAssistenteCatalog, &QPushButton::clicked, this, [] {
        if (TdtmPrincipal* dm = dtmPrincipal())
            dm->StartCatalogWizard();
    });
    // Opens the wizard straight on its settings page. The returned pointer is not kept because the
    // window deletes itself on closing.
    connect(BitBtn4, &QPushButton::clicked, this, [] { TfrmAssistenteCrawler::Start(true); });
    connect(btnShowMyPics, &QPushButton::clicked, this, [this] { ShowMyPics(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(btnSemFiltro, &QToolButton::clicked, this, [this] { btnSemFiltroClick(); });
}

QStringList MyPhotosPage::Drives() const
{
    return ItemTexts(ckbDrives);
}

QStringList MyPhotosPage::TickedDrives() const
{
    return TickedTexts(ckbDrives);
}

bool MyPhotosPage::FillDrives()
{
    // Boxes already there are left alone, so ticks the user changed survive a return to the page.
    if (ckbDrives->count() > 0)
        return true;
    AddCheckItems(ckbDrives, DriveRoots());
    // No settings yet (no catalog made): no drive is ticked.
    const QString path = crawler::CrawlerConfigPath();
    if (!QFileInfo::exists(path))
        return true;
    bool read = false;
    const QStringList lines = SplitLines(ReadTextFile(path, &read));
    if (!read) {
        HandleAppException(ckbDrives, QStringLiteral("Cannot read %1").arg(path));
        return false;
    }
    TickOccurring(ckbDrives, lines.value(3));
    return true;
}

void MyPhotosPage::PageChosen()
{
    if (m_host.ViewMode() == 0)
        m_host.SetViewMode(1);
    m_myPhotos.Touched = false;
    if (!FillDrives())
        return;
    m_host.SetLeftPaneWidth(225);
    // The stored filter replaces the one in memory each time the page is entered with its drives
    // in place, so a filter meant to last has to be written to the settings too.
    m_myPhotos.CurrentFilter = ReadSysConfig(kFilterSetting).trimmed();
    if (!m_myPhotos.CurrentFilter.isEmpty()) {
        lbMyPicsFilter->setText(m_myPhotos.DescribeFilter(m_myPhotos.CurrentFilter));
        showUsageTip(6);
    }
    m_host.ShowFilesPage();
    ShowMyPics();
    ThumbnailGrid& grid = m_host.Grid();
    // The filter or unticked drives can leave the grid empty, so there may be no first tile to
    // select.
    if (!grid.Tiles.isEmpty())
        grid.Tiles.first()->ToggleSelected();
    showUsageTip(5);
    OfferCatalogOnce();
}

void MyPhotosPage::ShowMyPics()
{
    // Without boxes the grid cannot be built yet. PageChosen fills them and calls this method
    // again, so returning here keeps the grid from being built twice.
    if (ckbDrives->count() == 0) {
        PageChosen();
        return;
    }
    ThumbnailGrid& grid = m_host.Grid();
    grid.FreeTiles();
    m_host.SetPreviousFolderMarker();
    const QStringList lines = m_myPhotos.ReadList();
    // Checked after the file is read and before the grid is marked as building, so a closing
    // window is not left with a build under way.
    if (m_host.Closing())
        return;
    grid.ResetCacheGeneration();
    grid.FromMyPhotos = true;
    grid.Columns = 0;
    grid.Building = true;

    const QStringList drives = Drives();
    const QStringList ticked = TickedDrives();
    const QStringList candidates = FolderCandidates(lines, m_myPhotos.CurrentFilter, isFolder);
    QList<ThumbnailGrid::TileEntry> tiles;
    for (int i = 0; i < candidates.size(); ++i) {
        const QString& folder = candidates.at(i);
        if (!ShownOnDrives(folder, drives, ticked, isFolder))
            continue;
        QString path = folder;
        // The tile gets a tidied path beside the entry as listed: "/home//a.jpg" becomes
        // "/home/a.jpg", and "/home/fotos/" becomes "/home/fotos". The length check keeps the root
        // "/" from turning into an empty path.
        path.replace(QStringLiteral("//"), QStringLiteral("/"));
        if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
            path.chop(1);
        // The last value is the place among all candidates, not among the tiles: if the first of
        // three lies on an unticked drive, the others keep 1 and 2.
        tiles.append({path, folder, i});
    }
    grid.BuildTiles(tiles, static_cast<int>(lines.size()));
}

// Changes only the filter in memory and its label; callers store it in the settings and rebuild
// the grid themselves.
void MyPhotosPage::SetFilter(const QString& filter)
{
    m_myPhotos.CurrentFilter = filter;
    lbMyPicsFilter->setText(filter.isEmpty() ? QString() : m_myPhotos.DescribeFilter(filter));
}

void MyPhotosPage::BitBtn1Click()
{
    const std::optional<QString> chosen = TfrmMyPicsFilter::Execute(window());
    // No value leaves the filter as it is, while an empty one clears it the same way as the clear
    // button.
    if (chosen) {
        if (chosen->isEmpty()) {
            btnSemFiltroClick();
        } else {
            SetFilter(*chosen);
            ShowMyPics();
        }
    }
    WriteSysConfig(kFilterSetting, m_myPhotos.CurrentFilter);
}

void MyPhotosPage::btnSemFiltroClick()
{
    SetFilter(QString());
    // Stored before the grid is rebuilt, because ShowMyPics may go through PageChosen, which
    // reloads the filter from the settings and would bring the old one back.
    WriteSysConfig(kFilterSetting, QString());
    ShowMyPics();
}

void MyPhotosPage::OfferCatalogOnce()
{
    const QString marker = AppFolder() + QStringLiteral("catalog.txt");
    if (QFileInfo::exists(marker))
        return;
    // Written before the question is asked, so once the marker is on disk the offer is not
    // repeated, whatever the answer.
    WriteFileSafely(marker, QByteArrayLiteral("ok\r\n"), false);
    if (AskYesNo(MyPhotosText(6203, QStringLiteral("O Pictrova possui um recurso para localizar e catalogar todas as "
                                                   "pastas de seu computador que possuem arquivos de FOTO. Deseja "
                                                   "executar este recurso agora?")))) {
        m_host.ShowMyPhotosTab();
        QCoreApplication::processEvents();
        // Uses the button itself, so the offer and a user's click start the wizard the same way.
        btnAssistenteCatalog->click();
    } else {
        ShowInfo(MyPhotosText(6204, QStringLiteral("A catalogação pode ser feita posteriormente, acessando a guia "
                                                   "\"Minhas Fotos\" e seguindo as instruções.")));
    }
}
