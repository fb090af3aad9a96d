// Options texts of any content, loaded against a small package of images:
// sections, inheritance, image references, pictures and recolouring.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "../tests/support/Bitmaps.h"
#include "../tests/support/SkinFiles.h"
#include "framework/SysUtils.h"
#include "skin/data/SkinLoaders.h"
#include "skin/data/SkinLookup.h"

namespace {

const TacSkinConvertor& Package() {
  static TacSkinConvertor reader;
  static testing_support::Bytes bytes;
  if (bytes.empty()) {
    Dib master = testing_support::RandomDib(64, 32, 1);
    master.SetPixelColor(0, 0, 0xFF00FF);
    bytes = testing_support::MakePackage({
        {"Master.bmp", testing_support::MakeBmp24(master)},
        {"Button.bmp", testing_support::MakeBmp24(testing_support::RandomDib(12, 8, 2))},
        {"Sky.jpg", testing_support::MakeJpeg(testing_support::RandomDib(16, 16, 3))},
        {"Junk.bmp", testing_support::ToBytes("BM")},
    });
    reader.SetPackedData(bytes);
    reader.UnpackSkin();
  }
  return reader;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first bytes choose hue and saturation; the rest is the options text.
  const int hue = size > 0 ? static_cast<std::int8_t>(data[0]) * 3 : 0;
  const int saturation = size > 1 ? static_cast<std::int8_t>(data[1]) : 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TacIniFile ini(text.substr(std::min<std::size_t>(size, 2)));
  const TacIniFile common("[EXTRA]\nA=BUTTON.BMP\nB=#1 (0,0,4,4) (1,0)\nC=SKY.JPG\n");
  TsSkinSource source;
  source.Options = &ini;
  source.Package = &Package();
  source.CommonSections = &common;
  TsSkinTables skin;
  try {
    LoadMasks(source, skin);
    LoadPatterns(source, skin);
    LoadGeneralData(source, hue, saturation, skin);
  } catch (const EConvertError&) {
    return 0;
  }
  for (int i = 0; i < static_cast<int>(skin.GeneralData.size()); ++i) {
    const std::string& name = skin.GeneralData[static_cast<std::size_t>(i)].SectionName;
    FindMaskIndex(skin, i, name, "BORDERSMASK");
    FindTextureIndex(skin, i, name, "PATTERN");
    FindPatternIndex(skin, i, name, "PATTERN");
  }
  for (int i = 0; i < static_cast<int>(skin.Masks.size()); ++i) {
    MaskStateSize(skin, i);
    MaskBorderLeft(skin, i);
    MaskBorderBottom(skin, i);
  }
  return 0;
}
