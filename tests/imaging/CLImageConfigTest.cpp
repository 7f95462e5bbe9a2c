/*
 * Checks that the stored adjustment values come out as 17 macro lines in a fixed order, zeros when
 * fresh, with decimals written the way the given locale does.
 */
#include "imaging/CLImageConfig.h"

#include <gtest/gtest.h>

TEST(CLImageConfig, FreshStateWritesZerosInMacroOrder)
{
    const CLImageConfig fresh;
    EXPECT_EQ(fresh.MacroLines(QLocale(QLocale::Portuguese, QLocale::Brazil)), QStringList(17, "0"));
    EXPECT_FALSE(fresh.GrayScale());
    EXPECT_TRUE(fresh.FileName().isEmpty());
    EXPECT_EQ(fresh.Zoom(), 0);
}

TEST(CLImageConfig, MacroLinesFollowTheFixedFieldOrder)
{
    CLImageConfig c;
    c.SetBrightness(40);
    c.SetContrast(-25);
    c.SetSaturation(280);
    c.SetSharpen(1);
    c.SetSmooth(2);
    c.SetBlur(3);
    c.SetGrayScale(true);
    c.SetGreenFactor(1.5);
    c.SetMagentaFactor(1.25);
    c.SetYellowFactor(1);
    c.SetBlueFactor(1.075 * 1.075);
    c.SetCyanFactor(1.04);
    c.SetRedFactor(2);
    c.SetBlackFactor(0);
    c.SetWhiteFactor(1.02);
    c.SetHeight(600);
    c.SetWidth(800);
    c.SetFileName("/p/a.jpg");
    // True is written as -1, height comes before width, and the file name gets no line. The blue
    // factor 1.075 · 1.075 appears as 1,155625.
    const QStringList portuguese = {"40", "-25", "280", "1", "2", "3", "-1", "1,5", "1,25", "1", "1,155625",
                                    "1,04", "2", "0", "1,02", "600", "800"};
    EXPECT_EQ(c.MacroLines(QLocale(QLocale::Portuguese, QLocale::Brazil)), portuguese);
    // Index 8 is the magenta factor.
    EXPECT_EQ(c.MacroLines(QLocale(QLocale::English, QLocale::UnitedStates))[8], QStringLiteral("1.25"));
}
