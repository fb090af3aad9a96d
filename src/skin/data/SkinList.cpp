/*
 * Builds the list of selectable skins. Stored skins come first, in stored order. Then the skin
 * directory is read once and sorted by file name, and it adds the folders that FolderSkinOptions
 * accepts and the .asz packages, as kind allows. The list is cleared first.
 */
#include "skin/data/SkinList.h"

#include <algorithm>
#include <system_error>

#include "skin/data/SkinDirectory.h"

namespace {

std::vector<std::filesystem::directory_entry> SortedEntries(const std::filesystem::path& directory) {
  std::vector<std::filesystem::directory_entry> entries;
  std::error_code error;
  // A missing or unreadable directory ends the walk without throwing; entries read so far are
  // kept, and none at all leaves only the stored skins.
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    entries.push_back(*it);
  }
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  return entries;
}

}  // namespace

std::string ListSkins(const TsStoredSkins& stored, const std::filesystem::path& directory, int kind,
                      std::vector<std::string>& list) {
  list.clear();
  for (int i = 0; i < stored.Count(); ++i) {
    list.push_back(stored[i].Name);
  }
  const bool folders = kind == slkFolders || kind == slkAll;
  const bool packages = kind == slkPackages || kind == slkAll;
  for (const auto& entry : SortedEntries(directory)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.') {
      continue;
    }
    std::error_code error;
    if (entry.is_directory(error)) {
      if (folders && !FolderSkinOptions(entry.path()).empty()) {
        list.push_back(name);
      }
    } else if (packages && entry.path().extension() == ".asz") {
      // Cut at the first dot, so "Dark.v2.asz" is listed as "Dark".
      list.push_back(name.substr(0, name.find('.')));
    }
  }
  return list.empty() ? std::string() : list.front();
}
