#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "skin/data/ESkinError.h"

// One image file of an unpacked skin package.
struct TacImageItem {
  std::string FileName;   // as stored in the package
  bool IsBitmap = false;  // the upper-cased extension is ".BMP"
  std::vector<std::uint8_t> Data;
};

using TacImageItems = std::vector<TacImageItem>;

// Reads a skin package: "ASzf", an entry count, then per entry a name, its
// unpacked size and one zlib stream. Each entry named "Options.dat" (any
// letter case) becomes Options, every other one an element of Files.
class TacSkinConvertor {
 public:
  // Limits that keep a hostile package from asking for unbounded memory.
  static constexpr std::uint32_t MaxEntrySize = 64u << 20;
  static constexpr std::uint64_t MaxUnpackedTotal = 256u << 20;
  static constexpr std::uintmax_t MaxPackageSize = 64u << 20;

  TacSkinConvertor() = default;
  TacSkinConvertor(const TacSkinConvertor&) = delete;
  TacSkinConvertor& operator=(const TacSkinConvertor&) = delete;

  int ImageFileCount = 0;
  // The most all entries of one package may unpack to.
  std::uint64_t UnpackedTotalLimit = MaxUnpackedTotal;
  TacImageItems Files;
  std::optional<std::vector<std::uint8_t>> Options;

  // The package bytes: borrowed (the caller keeps them alive while they are
  // set) or owned by the reader.
  void SetPackedData(std::span<const std::uint8_t> bytes);
  void TakePackedData(std::vector<std::uint8_t> bytes);
  void FreePackedData();
  bool HasPackedData() const { return hasPacked_; }
  // Where reading stands in the package: after unpacking, the first byte after
  // the last entry's zlib stream.
  std::size_t PackedPosition() const { return position_; }

  // Reads the package from its start. A package that does not begin with
  // "ASzf" shows the warning "Loaded data is not a packed skin file", leaves
  // the reader empty without package bytes and returns false. A package that
  // does not fit its own counts and sizes raises ESkinError, a stream that does
  // not inflate EDecompressionError; either way the reader is emptied first.
  bool UnpackSkin();

  // Frees every entry, the options and the package bytes.
  void Clear();

  // The first image whose upper-cased file name equals name exactly, or none.
  const TacImageItem* FindImage(std::string_view name) const;

 private:
  void Unpack();

  std::span<const std::uint8_t> packed_;
  std::vector<std::uint8_t> ownedPacked_;
  bool hasPacked_ = false;
  std::size_t position_ = 0;
};

// When the file exists: empties reader (or creates it when there is none),
// reads the whole file as its package, unpacks it and, when freePacked is set,
// frees the package bytes again. Returns false when there is no such file.
// Errors of UnpackSkin pass through; an unreadable file raises ESkinError.
bool LoadPackageFile(const std::filesystem::path& fileName, std::unique_ptr<TacSkinConvertor>& reader, bool freePacked);
