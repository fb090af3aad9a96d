#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "framework/SysUtils.h"
#include "skin/data/SkinLoaders.h"

namespace testing_support {

// Loads one input of the options fuzz target the way the target does: the
// first two bytes choose hue and saturation, the rest is an options text,
// read against a package of images. Nothing when an option that should be a
// number is not.
inline std::optional<TsSkinTables> LoadSkinOptionsInput(std::span<const std::uint8_t> data,
                                                        const TacSkinConvertor& package, const TacIniFile* common) {
  const int hue = data.size() > 0 ? static_cast<std::int8_t>(data[0]) * 3 : 0;
  const int saturation = data.size() > 1 ? static_cast<std::int8_t>(data[1]) : 0;
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  const TacIniFile ini(text.substr(std::min<std::size_t>(data.size(), 2)));
  TsSkinSource source;
  source.Options = &ini;
  source.Package = &package;
  source.CommonSections = common;
  TsSkinTables skin;
  try {
    LoadMasks(source, skin);
    LoadPatterns(source, skin);
    LoadGeneralData(source, hue, saturation, skin);
  } catch (const EConvertError&) {
    return std::nullopt;
  }
  return skin;
}

}  // namespace testing_support
