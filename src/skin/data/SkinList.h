#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "skin/data/TsStoredSkins.h"

// Which skins ListSkins offers besides the stored ones.
enum TacSkinListKind { slkFolders = 0, slkPackages = 1, slkAll = 2 };

// Fills list with the selectable skin names: every stored skin, then, from
// the skin directory (entries starting with "." are passed over, the rest in
// name order), the folders holding "Options.dat" (kinds 0 and 2) and the
// files ending in ".asz" (kinds 1 and 2, named up to their first "."). Answers
// the first name added, or an empty text.
std::string ListSkins(const TsStoredSkins& stored, const std::filesystem::path& directory, int kind,
                      std::vector<std::string>& list);
