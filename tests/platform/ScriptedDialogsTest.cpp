/*
 * Checks that platform::dialogs() answers from a living ScriptedDialogs object's list and records
 * the texts shown, and that an input box with nothing scripted returns no value.
 */
#include "platform/ScriptedDialogs.h"

#include <gtest/gtest.h>

TEST(Dialogs, ScriptedProviderAnswersInOrderAndRecords)
{
    platform::ScriptedDialogs scripted;
    scripted.answers = {platform::Answer::No};
    EXPECT_EQ(platform::dialogs().messageBox(nullptr, "c", "q", platform::BoxIcon::Question, platform::BoxButtons::YesNo),
              platform::Answer::No);
    platform::showPlainMessage(QStringLiteral("plain"));
    EXPECT_EQ(scripted.messages(), QStringList({"q", "plain"}));
    EXPECT_FALSE(platform::dialogs().inputBox(nullptr, "c", "p", "v").has_value());
}
