#include "core/Messages.h"

#include "core/CLLang.h"
#include "platform/Dialogs.h"

#include <QApplication>

using namespace platform;

void ShowInfo(const QString& message)
{
    dialogs().messageBox(QApplication::activeWindow(), GetText(QStringLiteral("6000"), QStringLiteral("11")), message,
                         BoxIcon::Information, BoxButtons::Ok);
}

void ShowError(const QString& message)
{
    dialogs().messageBox(QApplication::activeWindow(), GetText(QStringLiteral("6000"), QStringLiteral("9")), message,
                         BoxIcon::Error, BoxButtons::Ok);
}

bool AskYesNo(const QString& message)
{
    return dialogs().messageBox(QApplication::activeWindow(), GetText(QStringLiteral("6000"), QStringLiteral("10")),
                                message, BoxIcon::Question, BoxButtons::YesNo) == Answer::Yes;
}
