/*
 * Rebuild hashes each section, image and picture name to its table position, keeping first
 * occurrences, and records the table sizes. Each look-up first checks that the table still has its
 * recorded size and that the entry found still carries the name asked for. If either check fails
 * it returns std::nullopt; if the name is absent it returns -1.
 */
#include "skin/data/TsSkinIndex.h"

namespace {

// Section and key joined by a character neither can hold.
std::string ImageKey(std::string_view section, std::string_view property) {
  std::string key;
  key.reserve(section.size() + 1 + property.size());
  // The newline keeps ("ab","c") and ("a","bc") as distinct keys.
  key.append(section).push_back('\n');
  key.append(property);
  return key;
}

}  // namespace

void TsSkinIndex::Rebuild(const TsGeneralDataArray& sections, const TsMaskArray& masks,
                          const TsPatternArray& patterns) {
  sections_.clear();
  masks_.clear();
  patterns_.clear();
  for (std::size_t i = 0; i < sections.size(); ++i) {
    // try_emplace keeps the first index when a name repeats.
    sections_.try_emplace(sections[i].SectionName, static_cast<int>(i));
  }
  for (std::size_t i = 0; i < masks.size(); ++i) {
    FirstImages& first = masks_[ImageKey(masks[i].SectionName, masks[i].PropertyName)];
    // Any marks the first image of the key and Texture the first texture. For a glyph at 0 and
    // textures at 1 and 2 with the same key, Any is 0 and Texture is 1.
    if (first.Any < 0) {
      first.Any = static_cast<int>(i);
    }
    if (first.Texture < 0 && masks[i].ImgType == itisaTexture) {
      first.Texture = static_cast<int>(i);
    }
  }
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    patterns_.try_emplace(ImageKey(patterns[i].SectionName, patterns[i].PropertyName), static_cast<int>(i));
  }
  sectionCount_ = sections.size();
  maskCount_ = masks.size();
  patternCount_ = patterns.size();
}

std::optional<int> TsSkinIndex::Section(const TsGeneralDataArray& sections, std::string_view name) const {
  if (sections.size() != sectionCount_) {
    return std::nullopt;
  }
  // The transparent hash lets the string_view be looked up without building a std::string.
  const auto it = sections_.find(name);
  if (it == sections_.end()) {
    return -1;
  }
  // Catches an entry renamed in place since Rebuild.
  if (sections[static_cast<std::size_t>(it->second)].SectionName != name) {
    return std::nullopt;
  }
  return it->second;
}

std::optional<int> TsSkinIndex::Mask(const TsMaskArray& masks, std::string_view section, std::string_view property,
                                     bool texturesOnly) const {
  if (masks.size() != maskCount_) {
    return std::nullopt;
  }
  const auto it = masks_.find(ImageKey(section, property));
  if (it == masks_.end()) {
    return -1;
  }
  const int found = texturesOnly ? it->second.Texture : it->second.Any;
  // A key that has images but no texture gives Texture -1, which is returned without a name check.
  if (found >= 0) {
    const TsMaskData& m = masks[static_cast<std::size_t>(found)];
    if (m.SectionName != section || m.PropertyName != property) {
      return std::nullopt;
    }
  }
  return found;
}

std::optional<int> TsSkinIndex::Pattern(const TsPatternArray& patterns, std::string_view section,
                                        std::string_view property) const {
  if (patterns.size() != patternCount_) {
    return std::nullopt;
  }
  const auto it = patterns_.find(ImageKey(section, property));
  if (it == patterns_.end()) {
    return -1;
  }
  const TsPatternData& p = patterns[static_cast<std::size_t>(it->second)];
  if (p.SectionName != section || p.PropertyName != property) {
    return std::nullopt;
  }
  return it->second;
}
