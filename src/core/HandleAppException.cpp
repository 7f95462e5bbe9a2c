/*
 * Catches exceptions where the application dispatches events and turns them into text.
 * HandleAppException then drops that text or shows it in an error box. The installed flag decides
 * only whether the text is passed on: the exception is stopped either way.
 */
#include "core/HandleAppException.h"

#include "core/AppError.h"
#include "core/Messages.h"

#include <QWidget>
#include <exception>

namespace {
bool g_installed = false;
}

void HandleAppException(QObject* sender, const QString& message)
{
    try {
        const QString lower = message.toLower();
        // Fragments match inside words: "cess" covers "Access" and "process", "erro" covers
        // "error".
        for (const char* quiet : {"cess", "invalid", "xternal", "erro", "focus"})
            if (lower.contains(QLatin1String(quiet)))
                return;
        if (auto* control = qobject_cast<QWidget*>(sender))
            ShowError(control->objectName() + QLatin1Char(' ') + message);
    } catch (...) {
    }
}

void InstallAppExceptionHandler(bool installed)
{
    g_installed = installed;
}

PictrovaApplication::PictrovaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool PictrovaApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const AppError& e) {
        if (g_installed)
            HandleAppException(receiver, e.text());
    } catch (const std::exception& e) {
        if (g_installed)
            HandleAppException(receiver, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        if (g_installed)
            HandleAppException(receiver, QStringLiteral("Unknown exception"));
    }
    // After an exception the event is reported as not handled.
    return false;
}
