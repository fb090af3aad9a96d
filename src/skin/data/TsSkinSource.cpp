/*
 * Hands the skin loaders one named file's bytes, either from the package in Package or from the
 * folder SkinPath; an empty name, a missing file or one that is too large yields nothing.
 */
#include "skin/data/TsSkinSource.h"

#include "skin/data/SkinFolderFiles.h"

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
    // The span points into the package item's own bytes, so it stays valid only as long as the
    // package does.
    return std::span<const std::uint8_t>(item->Data);
  }
  const auto found = FindSkinFile(SkinPath, name);
  if (!found) {
    return std::nullopt;
  }
  auto bytes = ReadRegularFile(*found, TacSkinConvertor::MaxEntrySize);
  if (!bytes) {
    return std::nullopt;
  }
  // The bytes are moved into the caller's storage so that the returned span outlives this call.
  storage = std::move(*bytes);
  return std::span<const std::uint8_t>(storage);
}
