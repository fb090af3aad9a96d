/*
 * Tests ParseGradientData, which reads semicolon-separated integers in groups of five, one stage
 * per group with colour 1, colour 2, percent and mode among its fields. It clamps each stage's
 * percent to 0..100, replaces whatever the array held before, and throws EConvertError on a
 * malformed number, leaving the array empty.
 */
#include <gtest/gtest.h>

#include "framework/SysUtils.h"
#include "skin/data/GradientData.h"

TEST(ParseGradientData, GroupsOfFive) {
  struct Case {
    const char* text;
    std::size_t stages;
  };
  // Empty fields are skipped and spaces trimmed, and a trailing group of fewer than five numbers
  // is dropped: nine numbers make one stage.
  for (const Case c : {Case{"", 0}, Case{"1;2;3;4", 0}, Case{"1;2;3;4;5", 1}, Case{"1;2;3;4;5;6;7;8;9", 1},
                       Case{";;1;;2;3;;4;5;;", 1}, Case{" 1 ; 2 ;3;4;0;5;6;7;8;0", 2}}) {
    // The array starts with three stages, so the expected counts show that old contents are
    // discarded.
    TsGradArray array(3);
    ParseGradientData(c.text, array);
    EXPECT_EQ(array.size(), c.stages) << c.text;
  }
}

TEST(ParseGradientData, FieldsAndPercentLimits) {
  TsGradArray array;
  ParseGradientData("7293478;16764164;56;0;0;16764164;16767528;150;1;9;1;2;-5;2;0", array);
  ASSERT_EQ(array.size(), 3u);
  EXPECT_EQ(array[0].Color1, 7293478);
  EXPECT_EQ(array[0].Color2, 16764164);
  EXPECT_EQ(array[0].Percent, 56);
  EXPECT_EQ(array[0].Mode, 0);
  EXPECT_EQ(array[1].Percent, 100);
  EXPECT_EQ(array[1].Mode, 1);
  // The fifth number, 9, still reads back as Reserved 0.
  EXPECT_EQ(array[1].Reserved, 0);
  EXPECT_EQ(array[2].Percent, 0);
}

TEST(ParseGradientData, MalformedNumbersRaiseConversionErrors) {
  // Letters, a decimal, a value beyond 32 bits and a 0x prefix all throw.
  for (const char* text : {"1;x;3;4;5", "1;2;3.5;4;5", "1;2;99999999999;4;5", "0x10;2;3;4;5"}) {
    TsGradArray array(2);
    EXPECT_THROW(ParseGradientData(text, array), EConvertError) << text;
    EXPECT_TRUE(array.empty());
  }
}
