#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "skin/data/TsGeneralData.h"
#include "skin/data/TsMaskData.h"
#include "skin/data/TsPatternData.h"

// Hashed look-ups into a loaded skin's sections, images and pictures, so that
// a skin of thousands of sections is searched in constant time. The loaders
// rebuild it once the tables are filled. It answers only while the tables
// still have the sizes it was built for and the entry it finds still carries
// the name asked for; otherwise (tables filled by hand, or grown or shrunk
// since) it answers nothing and the caller searches the table itself. A name
// given to an entry in place is known once the index is rebuilt. Names
// compare exactly, as the look-ups do.
class TsSkinIndex {
 public:
  void Rebuild(const TsGeneralDataArray& sections, const TsMaskArray& masks, const TsPatternArray& patterns);

  // The first section of this name, -1 when there is none; nothing when the
  // index does not fit the table.
  std::optional<int> Section(const TsGeneralDataArray& sections, std::string_view name) const;
  // The first image of this section and key (of any type, or textures only).
  std::optional<int> Mask(const TsMaskArray& masks, std::string_view section, std::string_view property,
                          bool texturesOnly) const;
  std::optional<int> Pattern(const TsPatternArray& patterns, std::string_view section, std::string_view property) const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  template <typename T>
  using Map = std::unordered_map<std::string, T, Hash, std::equal_to<>>;
  struct FirstImages {
    int Any = -1;
    int Texture = -1;
  };

  static constexpr std::size_t NotBuilt = static_cast<std::size_t>(-1);
  Map<int> sections_;
  Map<FirstImages> masks_;
  Map<int> patterns_;
  std::size_t sectionCount_ = NotBuilt;
  std::size_t maskCount_ = NotBuilt;
  std::size_t patternCount_ = NotBuilt;
};
