/*
 * Checks that FormatText fills %s and %d from left to right, turns %% into one percent sign, keeps
 * a placeholder without an argument and ignores a surplus argument.
 */
#include "core/FormatText.h"

#include <gtest/gtest.h>

TEST(FormatText, PlaceholdersTakeArgumentsInOrder)
{
    EXPECT_EQ(FormatText(QStringLiteral("Pictrova - %s"), {QStringLiteral("a.jpg")}), QStringLiteral("Pictrova - a.jpg"));
    EXPECT_EQ(FormatText(QStringLiteral("%d de %s, 100%%"), {QStringLiteral("3"), QStringLiteral("10")}),
              QStringLiteral("3 de 10, 100%"));
    EXPECT_EQ(FormatText(QStringLiteral("%s e %s"), {QStringLiteral("um")}), QStringLiteral("um e %s"));
    EXPECT_EQ(FormatText(QStringLiteral("sem nada"), {QStringLiteral("x")}), QStringLiteral("sem nada"));
}
