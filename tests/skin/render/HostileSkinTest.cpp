// Options texts made to stall, bloat or overflow the loader and the painting
// (tests/data/fuzz/skin_options/, also seeds of the fuzz target), loaded and
// painted the way the fuzz target does; the sanitizer build checks them.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/Bitmaps.h"
#include "support/SkinFiles.h"
#include "support/SkinOptionsInput.h"

TEST(HostileSkin, FuzzInputsLoadAndPaintCleanly) {
  const testing_support::Bytes package =
      testing_support::MakePackage({{"Master.bmp", testing_support::MakeBmp24(testing_support::RandomDib(64, 32, 1))},
                                    {"Button.bmp", testing_support::MakeBmp24(testing_support::RandomDib(12, 8, 2))},
                                    {"Sky.jpg", testing_support::MakeJpeg(testing_support::RandomDib(16, 16, 3))}});
  TacSkinConvertor reader;
  reader.SetPackedData(package);
  ASSERT_TRUE(reader.UnpackSkin());
  const TacIniFile common("[EXTRA]\nA=BUTTON.BMP\nB=#1 (0,0,4,4) (1,0)\nC=SKY.JPG\n");
  const std::filesystem::path folder = std::filesystem::path(VX_TEST_DATA_DIR) / "fuzz" / "skin_options";
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const testing_support::Bytes input = testing_support::ReadFileBytes(entry.path().string());
    testing_support::RunSkinOptionsInput(input, reader, &common);
    ++inputs;
  }
  EXPECT_GE(inputs, 3);
}
