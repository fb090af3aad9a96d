#pragma once

// One input of the options fuzz target, run the way the target runs it:
// loaded (see LoadSkinOptionsInput), looked up and painted section by section.
// Shared by the fuzz target and the sanitizer regression test.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "SkinOptionsLoad.h"
#include "skin/data/SkinLookup.h"
#include "skin/render/ComposeBackground.h"
#include "skin/render/CompositionColours.h"

namespace testing_support {

inline void RunSkinOptionsInput(std::span<const std::uint8_t> data, const TacSkinConvertor& package,
                                const TacIniFile* common) {
  std::optional<TsSkinTables> loaded = LoadSkinOptionsInput(data, package, common);
  if (!loaded) {
    return;
  }
  const TsSkinTables& skin = *loaded;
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
  // The first sections painted in both states, over a ready parent image and
  // over a parent colour.
  Dib parent(40, 30);
  Dib canvas(24, 16);
  const int painted = std::min<int>(static_cast<int>(skin.GeneralData.size()), 8);
  for (int i = 0; i < painted; ++i) {
    const std::string& name = skin.GeneralData[static_cast<std::size_t>(i)].SectionName;
    for (const int state : {0, 1}) {
      ComposeSurfaceByIndex(skin, i, name, {&parent, 3, 2, true}, -1, -1, canvas, {1, 1}, {0, 0, 24, 16}, state, true);
      CompositionColourCells().ParentFill = 0x336699;
      ComposeBackground(skin, i, name, {}, 0xFF00FF, -1, -1, canvas, {0, 0}, {2, 2, 20, 14}, state);
      CompositionColourCells().Reset();
    }
  }
}

}  // namespace testing_support
