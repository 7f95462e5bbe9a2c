#include "core/TdtmPrincipal.h"

#include "core/ConfigStore.h"
#include "core/HandleAppException.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
TdtmPrincipal* g_dataModule = nullptr;
}

TdtmPrincipal* dtmPrincipal()
{
    return g_dataModule;
}

TdtmPrincipal::TdtmPrincipal()
{
    g_dataModule = this;
    DataModuleCreate();
}

TdtmPrincipal::~TdtmPrincipal()
{
    InstallAppExceptionHandler(false);
    m_facade.reset();
    if (g_dataModule == this)
        g_dataModule = nullptr;
}

void TdtmPrincipal::DataModuleCreate()
{
    m_helpFolder = AppFolder() + QStringLiteral("help/");
    LanguageCode = QStringLiteral("pt_br");
    m_facade = std::make_unique<CLFacade>();
    InstallAppExceptionHandler(true);
}


int TdtmPrincipal::CompareFileItems(const QStringList& row1, const QStringList& row2) const
{
    if (FileListClosing)
        return 0;
    return CompareFileKeys(MakeFileSortKey(row1.value(SortColumn)), MakeFileSortKey(row2.value(SortColumn)));
}

int TdtmPrincipal::CompareFileKeys(const FileSortKey& key1, const FileSortKey& key2) const
{
    if (FileListClosing)
        return 0;
    const int order = CompareFileSortKeys(key1, key2);
    return SortDescending ? -order : order;
}

void TdtmPrincipal::OpenInBrowser(const QString& address)
{
    const QUrl url = QUrl::fromUserInput(address);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

void TdtmPrincipal::ShowUsageTip(int tip)
{
    if (usageTipHandler)
        usageTipHandler(tip);
}

QString TdtmPrincipal::ChooseFolder()
{
    return chooseFolderHandler ? chooseFolderHandler() : QString();
}

void TdtmPrincipal::StartCatalogWizard()
{
    if (catalogWizardHandler)
        catalogWizardHandler();
}
