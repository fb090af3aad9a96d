#include "skin/data/TsSkinSource.h"

#include <filesystem>
#include <fstream>

#include "skin/data/AsciiUpper.h"

namespace {

namespace fs = std::filesystem;

// Skins are written for a file system that ignores letter case; when the
// exact name is missing, a name differing only in case is taken instead.
std::optional<fs::path> FindIgnoringCase(const fs::path& path) {
  std::error_code error;
  if (fs::is_regular_file(path, error)) {
    return path;
  }
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const std::string wanted = AsciiUpper(path.filename().string());
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (AsciiUpper(it->path().filename().string()) == wanted && it->is_regular_file(error)) {
      return it->path();
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::span<const std::uint8_t>> TsSkinSource::ReadFile(std::string_view name,
                                                                    std::vector<std::uint8_t>& storage) const {
  if (name.empty()) {
    return std::nullopt;
  }
  if (Package != nullptr) {
    const TacImageItem* item = Package->FindImage(name);
    if (item == nullptr) {
      return std::nullopt;
    }
    return std::span<const std::uint8_t>(item->Data);
  }
  std::string path(name);
  for (char& c : path) {
    if (c == '\\') {
      c = '/';
    }
  }
  if (path.find(':') == std::string::npos && path.front() != '/') {
    std::string folder = SkinPath;
    for (char& c : folder) {
      if (c == '\\') {
        c = '/';
      }
    }
    if (!folder.empty() && folder.back() != '/') {
      folder += '/';
    }
    path = folder + path;
  }
  const auto found = FindIgnoringCase(path);
  if (!found) {
    return std::nullopt;
  }
  std::error_code error;
  const std::uintmax_t size = fs::file_size(*found, error);
  if (error || size > TacSkinConvertor::MaxEntrySize) {
    return std::nullopt;
  }
  storage.resize(static_cast<std::size_t>(size));
  std::ifstream in(*found, std::ios::binary);
  if (!in || !in.read(reinterpret_cast<char*>(storage.data()), static_cast<std::streamsize>(storage.size()))) {
    return std::nullopt;
  }
  return std::span<const std::uint8_t>(storage);
}
