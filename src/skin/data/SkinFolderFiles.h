#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// Files of a skin folder. Skins are written for a file system that ignores
// letter case and separates folders with "\".

// The file `name` names below `folder`: "\" and "/" both separate folders
// (in folder too), a leading separator still starts at the folder, and each
// part of the name that does not exist as written is matched ignoring letter
// case. A name holding ":" is taken as it stands. None when nothing of that
// name exists.
std::optional<std::filesystem::path> FindSkinFile(const std::filesystem::path& folder, std::string_view name);

// The bytes of a regular file of at most maxSize bytes. The file is opened
// without waiting (a FIFO or a device never blocks) and judged by the opened
// descriptor, so a name swapped after the look-up cannot slip through. None
// for anything else or when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxSize);
