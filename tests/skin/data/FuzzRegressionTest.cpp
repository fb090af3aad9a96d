// Inputs that once broke a fuzz target, run again the way the target runs them
// (tests/data/fuzz/<target>/). The sanitizer build is what catches a relapse.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/SysUtils.h"
#include "skin/data/SkinLoaders.h"
#include "skin/data/TacWarningSink.h"
#include "support/Bitmaps.h"
#include "support/SkinFiles.h"
#include "support/SkinOptionsLoad.h"

namespace {

// Reads every file in the target's folder under the test data; a missing folder gives an empty
// list, which SkinOptions asserts against while UnpackSkin then checks nothing.
std::vector<testing_support::Bytes> Inputs(const char* target) {
  std::vector<testing_support::Bytes> inputs;
  const std::filesystem::path folder = std::filesystem::path(VX_TEST_DATA_DIR) / "fuzz" / target;
  if (std::filesystem::exists(folder)) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      inputs.push_back(testing_support::ReadFileBytes(entry.path().string()));
    }
  }
  return inputs;
}

}  // namespace

TEST(FuzzRegression, SkinOptions) {
  const auto inputs = Inputs("skin_options");
  ASSERT_FALSE(inputs.empty());
  // Every input is loaded against this same two-image package, so image references in an input
  // resolve the same way on every run.
  const testing_support::Bytes package =
      testing_support::MakePackage({{"Master.bmp", testing_support::MakeBmp24(testing_support::RandomDib(64, 32, 1))},
                                    {"Button.bmp", testing_support::MakeBmp24(testing_support::RandomDib(12, 8, 2))}});
  TacSkinConvertor reader;
  reader.SetPackedData(package);
  ASSERT_TRUE(reader.UnpackSkin());
  for (const auto& input : inputs) {
    testing_support::LoadSkinOptionsInput(input, reader, nullptr);
  }
}

TEST(FuzzRegression, UnpackSkin) {
  for (const auto& input : Inputs("unpack_skin")) {
    TacSkinConvertor reader;
    reader.SetPackedData(input);
    // ESkinError is an accepted way to reject bad bytes; any other exception fails the test.
    try {
      reader.UnpackSkin();
    } catch (const ESkinError&) {
    }
  }
  // The warning sink is shared, so warnings recorded by these inputs are cleared before later
  // tests read it.
  WarningSink().ClearRecorded();
}
