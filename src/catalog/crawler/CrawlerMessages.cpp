/*
 * Forwards the crawler's notices and questions to the shared platform dialogs; in AskYesNo every
 * answer other than Yes counts as a refusal, so callers need only one test.
 */
#include "catalog/crawler/CrawlerMessages.h"

#include "platform/Dialogs.h"

namespace crawler {

void ShowInfo(QWidget* parent, const QString& text)
{
    platform::dialogs().messageBox(parent, QString(), text, platform::BoxIcon::Information,
                                   platform::BoxButtons::Ok);
}

bool AskYesNo(QWidget* parent, const QString& text)
{
    return platform::dialogs().messageBox(parent, QString(), text, platform::BoxIcon::Question,
                                          platform::BoxButtons::YesNo)
           == platform::Answer::Yes;
}

} // namespace crawler
