#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "skin/data/TacIniFile.h"
#include "skin/data/TacSkinConvertor.h"
#include "skin/data/TsStoredSkin.h"

class TsSkinManager;

// What the skin loaders read: the options text (or, for a stored skin in the
// older form, its collections), where the files it names are found, and the
// sections the manager adds to every skin.
struct TsSkinSource {
  const TacIniFile* Options = nullptr;         // none for a stored skin without package
  const TsStoredSkin* Stored = nullptr;        // read when Options is none
  const TacSkinConvertor* Package = nullptr;   // files come from here when set,
  std::string SkinPath;                        // otherwise from this folder
  const TacIniFile* CommonSections = nullptr;  // may be none or empty
  TsSkinManager* Manager = nullptr;            // recorded in every image
  // All images and pictures of one skin together may hold at most this many
  // pixels; a skin that names more (say, one large picture a thousand times)
  // ends its load with ESkinError instead of exhausting memory.
  long long MaxImagePixels = 1LL << 26;

  // The bytes of the named file: the first package entry whose upper-cased name
  // equals name exactly, or the regular file name names below SkinPath, each
  // part matched ignoring letter case (see FindSkinFile; only names holding
  // ":" are taken as they stand). storage keeps the bytes of a file read from
  // disk. None when there is no such file, or it is larger than a package
  // entry may be.
  std::optional<std::span<const std::uint8_t>> ReadFile(std::string_view name,
                                                        std::vector<std::uint8_t>& storage) const;
};
