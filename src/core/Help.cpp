/*
 * Shows the help pages in one reused browser window. The two entry points only choose a file name,
 * and showPage creates the window when there is none, loads the page and brings it to the front.
 * The folder comes from the data module, or from the data folder while that module does not exist.
 */
#include "core/Help.h"

#include "core/ConfigStore.h"
#include "core/TdtmPrincipal.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Becomes null when the closed window deletes itself, so the next call builds a new one.
QPointer<QTextBrowser> g_window;

QString helpFolder()
{
    if (TdtmPrincipal* dm = dtmPrincipal())
        return dm->HelpFolder();
    return AppFolder() + QStringLiteral("help/");
}

void showPage(const QString& fileName)
{
    if (!g_window) {
        g_window = new QTextBrowser;
        g_window->setAttribute(Qt::WA_DeleteOnClose);
        g_window->setObjectName(QStringLiteral("frmHelp"));
        g_window->setWindowTitle(QStringLiteral("Ajuda do Pictrova"));
        g_window->setOpenExternalLinks(true);
        g_window->resize(640, 520);
    }
    const QString path = helpFolder() + fileName;
    // Set before the file is looked for, so CurrentHelpPage names the requested page even when the
    // notice is shown instead.
    g_window->setProperty("page", path);
    if (QFileInfo::exists(path)) {
        g_window->setSearchPaths({helpFolder()});
        g_window->setSource(QUrl::fromLocalFile(path));
    } else {
        g_window->setHtml(QStringLiteral("<h3>Ajuda não encontrada</h3><p>O arquivo de ajuda <tt>%1</tt> não foi encontrado.</p>")
                              .arg(path.toHtmlEscaped()));
    }
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
}

} // namespace

void ShowHelp()
{
    showPage(QStringLiteral("index.html"));
}

void ShowHelpTopic(int topic)
{
    showPage(QStringLiteral("topic-%1.html").arg(topic));
}

QString CurrentHelpPage()
{
    return g_window ? g_window->property("page").toString() : QString();
}
