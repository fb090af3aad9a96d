/*
 * Checks that system colour constants resolve to the platform's system colours while plain RGB
 * values pass through, that colour names match regardless of case but in full, and that StrToInt
 * accepts only signed 32-bit decimal.
 */
#include "framework/Colors.h"

#include <gtest/gtest.h>

#include "framework/SysUtils.h"
#include "platform/SysColors.h"

TEST(Colors, SystemColoursResolveThroughTheTable) {
  EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(ColorToRGB(clWindowText), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(ColorToRGB(0x123456), 0x123456u);
  TColor c = 0;
  EXPECT_TRUE(IdentToColor("CLBTNFACE", c));
  EXPECT_EQ(c, clBtnFace);
  EXPECT_FALSE(IdentToColor("clBtnFac", c));
}

TEST(SysUtils, StrToIntIsStrictDecimal) {
  EXPECT_EQ(StrToInt(" -42 "), -42);
  EXPECT_EQ(StrToInt("+7"), 7);
  for (const char* bad : {"", " ", "1.5", "12a", "0x10", "--1", "2147483648"}) {
    EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
  }
  EXPECT_EQ(StrToInt("-2147483648"), -2147483647 - 1);
}
