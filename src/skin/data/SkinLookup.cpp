/*
 * Answers queries against a loaded TsSkinTables. Each find asks skin.Index first and, when it has
 * no answer, scans for the first exact match of section and property. The inheritance forms repeat
 * that along PARENTCLASS through SearchChain. The geometry helpers derive state size and borders
 * from a bitmap, or from R split into ImageCount columns and MaskType+1 rows.
 */
#include "skin/data/SkinLookup.h"

#include <algorithm>
#include <cstdint>

namespace {

// Divisors below 1 would only come from a malformed image record.
int AtLeastOne(int value) { return std::max(value, 1); }

// Rectangles come from option texts, so their corners may be anything.
int Extent(int from, int to) {
  // Done in 64 bits and clamped, so left -2147483648 with right 2147483647 gives INT32_MAX instead
  // of overflowing.
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(to) - from, INT32_MIN, INT32_MAX));
}
int Width(const RECT& r) { return Extent(r.left, r.right); }
int Height(const RECT& r) { return Extent(r.top, r.bottom); }

// Walks the section and its PARENTCLASS chain, asking `match` for an index in
// each; stops at the first answer, at a section without parent, or after
// MaxInheritanceDepth steps (which also ends a chain that loops).
template <typename Match>
int SearchChain(const TsSkinTables& skin, int sectionIndex, std::string_view sectionName, Match match) {
  const int sections = static_cast<int>(skin.GeneralData.size());
  // step runs 0..MaxInheritanceDepth inclusive, so the section itself and at most
  // MaxInheritanceDepth parents are asked.
  for (int step = 0; step <= MaxInheritanceDepth; ++step) {
    const int found = match(sectionName);
    if (found >= 0) {
      return found;
    }
    // The index is checked only after the first ask, so an out-of-range index still allows a match
    // on the given name but no climb.
    if (sectionIndex < 0 || sectionIndex >= sections) {
      return -1;
    }
    const std::string& parent = skin.GeneralData[static_cast<std::size_t>(sectionIndex)].ParentClass;
    // A section naming itself as parent ends at once; longer loops end on the step limit.
    if (parent.empty() || parent == sectionName) {
      return -1;
    }
    sectionName = parent;
    // The parent record is found by name: the first record of that name.
    sectionIndex = FindSectionIndex(skin, parent);
    if (sectionIndex < 0) {
      return -1;  // a parent without a record of its own is not searched
    }
  }
  return -1;
}

template <typename Array, typename Accept>
int FindIn(const Array& array, std::string_view sectionName, std::string_view propertyName, Accept accept) {
  for (std::size_t i = 0; i < array.size(); ++i) {
    if (array[i].SectionName == sectionName && array[i].PropertyName == propertyName && accept(array[i])) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int FindMask(const TsSkinTables& skin, std::string_view sectionName, std::string_view propertyName, bool texturesOnly) {
  // Only when Index gives no answer is the table scanned, with texturesOnly applied by the accept
  // callback.
  if (const auto indexed = skin.Index.Mask(skin.Masks, sectionName, propertyName, texturesOnly)) {
    return *indexed;
  }
  return FindIn(skin.Masks, sectionName, propertyName,
                [&](const TsMaskData& m) { return !texturesOnly || m.ImgType == itisaTexture; });
}

const TsMaskData* Mask(const TsSkinTables& skin, int index) {
  return ImageIndexValid(skin, index) ? &skin.Masks[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

int FindSectionIndex(const TsSkinTables& skin, std::string_view sectionName) {
  if (const auto indexed = skin.Index.Section(skin.GeneralData, sectionName)) {
    return *indexed;
  }
  for (std::size_t i = 0; i < skin.GeneralData.size(); ++i) {
    if (skin.GeneralData[i].SectionName == sectionName) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool SectionIndexValid(const TsSkinTables& skin, int index) {
  return index >= 0 && index < static_cast<int>(skin.GeneralData.size());
}

bool ImageIndexValid(const TsSkinTables& skin, int index) {
  return index >= 0 && index < static_cast<int>(skin.Masks.size());
}

namespace {

const TsGeneralData* GlobalInfo(const TsSkinTables& skin) {
  const int index = FindSectionIndex(skin, "GLOBALINFO");
  return index >= 0 ? &skin.GeneralData[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

COLORREF GlobalInfoColor(const TsSkinTables& skin) {
  const TsGeneralData* g = GlobalInfo(skin);
  // The fallback goes through ColorToRGB like a section colour, whereas the font-colour fallback
  // below is used as is.
  return ColorToRGB(g != nullptr ? g->Color : clBtnFace);
}

COLORREF GlobalInfoFontColor(const TsSkinTables& skin) {
  const TsGeneralData* g = GlobalInfo(skin);
  return g != nullptr ? ColorToRGB(g->FontColor.Color) : 0xFF00FF;
}

COLORREF GlobalInfoHotColor(const TsSkinTables& skin) {
  const TsGeneralData* g = GlobalInfo(skin);
  return ColorToRGB(g != nullptr ? g->HotColor : clWindow);
}

int FindMaskIndex(const TsSkinTables& skin, int sectionIndex, std::string_view sectionName,
                  std::string_view propertyName) {
  if (sectionIndex < 0 || sectionName.empty()) {
    return -1;
  }
  return SearchChain(skin, sectionIndex, sectionName,
                     [&](std::string_view name) { return FindMask(skin, name, propertyName, false); });
}

int FindTextureIndex(const TsSkinTables& skin, int sectionIndex, std::string_view sectionName,
                     std::string_view propertyName) {
  // Unlike the other finds, an empty Masks answers -1 before any walk.
  if (sectionIndex < 0 || skin.Masks.empty() || sectionName.empty()) {
    return -1;
  }
  return SearchChain(skin, sectionIndex, sectionName,
                     [&](std::string_view name) { return FindMask(skin, name, propertyName, true); });
}

int FindPatternIndex(const TsSkinTables& skin, int sectionIndex, std::string_view sectionName,
                     std::string_view propertyName) {
  if (sectionIndex < 0 || sectionName.empty()) {
    return -1;
  }
  return SearchChain(skin, sectionIndex, sectionName, [&](std::string_view name) {
    if (const auto indexed = skin.Index.Pattern(skin.Patterns, name, propertyName)) {
      return *indexed;
    }
    return FindIn(skin.Patterns, name, propertyName, [](const TsPatternData&) { return true; });
  });
}

int FindMaskIndexByName(const TsSkinTables& skin, std::string_view sectionName, std::string_view propertyName) {
  if (sectionName.empty()) {
    return -1;
  }
  return FindMask(skin, sectionName, propertyName, false);
}

SIZE MaskStateSize(const TsSkinTables& skin, int index) {
  const TsMaskData* m = Mask(skin, index);
  if (m == nullptr) {
    return {0, 0};
  }
  if (m->Bmp) {
    // A bitmap is taken as three states across and two down, so 90 by 40 gives 30 by 20;
    // ImageCount and MaskType are not used.
    return {m->Bmp->Width() / 3, m->Bmp->Height() / 2};
  }
  // R 120 wide, 60 high with ImageCount 4 and MaskType 1 gives 120/4 = 30 by 60/2 = 30.
  return {Width(m->R) / AtLeastOne(m->ImageCount), Height(m->R) / AtLeastOne(m->MaskType + 1)};
}

int MaskBorderLeft(const TsSkinTables& skin, int index) {
  const TsMaskData* m = Mask(skin, index);
  if (m == nullptr) {
    return 0;
  }
  // An explicit WL wins, then BorderWidth, then a third of one state's width: R 120 wide with
  // ImageCount 4 gives 120/(4*3) = 10.
  if (m->WL > 0) {
    return m->WL;
  }
  if (m->BorderWidth >= 1) {
    return m->BorderWidth;
  }
  return Width(m->R) / (AtLeastOne(m->ImageCount) * 3);
}

int MaskBorderRight(const TsSkinTables& skin, int index) {
  const TsMaskData* m = Mask(skin, index);
  if (m == nullptr) {
    return 0;
  }
  if (m->WR > 0) {
    return m->WR;
  }
  if (m->BorderWidth >= 1) {
    return m->BorderWidth;
  }
  return Width(m->R) / (AtLeastOne(m->ImageCount) * 3);
}

int MaskBorderTop(const TsSkinTables& skin, int index) {
  const TsMaskData* m = Mask(skin, index);
  if (m == nullptr) {
    return 0;
  }
  // Same order as the left border, on one state's height: R 60 high with MaskType 1 gives 60/(2*3)
  // = 10.
  if (m->WT > 0) {
    return m->WT;
  }
  if (m->BorderWidth >= 1) {
    return m->BorderWidth;
  }
  return Height(m->R) / (AtLeastOne(m->MaskType + 1) * 3);
}

int MaskBorderBottom(const TsSkinTables& skin, int index) {
  const TsMaskData* m = Mask(skin, index);
  if (m == nullptr) {
    return 0;
  }
  if (m->WB > 0) {
    return m->WB;
  }
  if (m->BorderWidth >= 1) {
    return m->BorderWidth;
  }
  return Height(m->R) / (AtLeastOne(m->MaskType + 1) * 3);
}

void ApplyBorderRule(TsMaskData& mask) {
  // Borders are derived only when the four add up to 0. A mask with WL 4 and the rest 0 keeps WT,
  // WR and WB at 0.
  if (mask.WL + mask.WT + mask.WR + mask.WB != 0) {
    return;
  }
  if (mask.BorderWidth != 0) {
    mask.WL = mask.WT = mask.WR = mask.WB = mask.BorderWidth;
    return;
  }
  // Narrowed to 16 bits for the border fields. The rule is the same third of a state that
  // MaskBorderLeft and MaskBorderTop compute, so they agree for values that fit.
  const auto across = static_cast<std::int16_t>(Width(mask.R) / (AtLeastOne(mask.ImageCount) * 3));
  const auto down = static_cast<std::int16_t>(Height(mask.R) / (AtLeastOne(mask.MaskType + 1) * 3));
  mask.WL = mask.WR = across;
  mask.WT = mask.WB = down;
}
