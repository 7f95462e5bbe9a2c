/*
 * Picks the provider that answers dialogs: an installed one first, else a default built on first
 * use.
 */
#include "platform/Dialogs.h"

#include "platform/AutoDialogs.h"
#include "platform/QtDialogs.h"

namespace platform {

namespace {
DialogProvider* g_installed = nullptr;
}

DialogProvider& dialogs()
{
    if (g_installed)
        return *g_installed;
    // Read once, so changing the variable after the first default lookup has no effect.
    static const QString logPath = qEnvironmentVariable("PICTROVA_DIALOG_LOG");
    if (!logPath.isEmpty()) {
        static AutoDialogs automatic(logPath);
        return automatic;
    }
    static QtDialogs qt;
    return qt;
}

void setDialogProvider(DialogProvider* provider)
{
    g_installed = provider;
}

void showPlainMessage(const QString& text)
{
    dialogs().messageBox(nullptr, QString(), text, BoxIcon::None, BoxButtons::Ok);
}

} // namespace platform
