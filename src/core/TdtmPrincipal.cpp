#include "core/TdtmPrincipal.h"

#include "core/ConfigStore.h"
#include "core/HandleAppException.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QLocale>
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

namespace {

bool asNumber(QString text, double* value)
{
    const qsizetype unit = text.indexOf(QLatin1String("KB"));
    if (unit >= 0)
        text.truncate(unit);
    text.remove(QLatin1Char('.'));
    bool ok = false;
    *value = QLocale().toDouble(text.trimmed(), &ok);
    return ok;
}

bool asDateTime(const QString& text, QDateTime* value)
{
    const QLocale locale;
    *value = locale.toDateTime(text, QLocale::ShortFormat);
    if (!value->isValid())
        *value = locale.toDate(text, QLocale::ShortFormat).startOfDay();
    return value->isValid();
}

int compareTexts(const QString& a, const QString& b)
{
    double na = 0, nb = 0;
    if (asNumber(a, &na) && asNumber(b, &nb))
        return na < nb ? -1 : (na > nb ? 1 : 0);
    QDateTime da, db;
    if (asDateTime(a, &da) && asDateTime(b, &db))
        return da < db ? -1 : (da > db ? 1 : 0);
    return QString::localeAwareCompare(a.toLower(), b.toLower());
}

} // namespace

int TdtmPrincipal::CompareFileItems(const QStringList& row1, const QStringList& row2) const
{
    if (FileListClosing)
        return 0;
    const QString a = row1.value(SortColumn);
    const QString b = row2.value(SortColumn);
    const int order = compareTexts(a, b);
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
