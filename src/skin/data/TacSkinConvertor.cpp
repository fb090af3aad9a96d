/*
 * Unpacks skin packages into named byte buffers. The package bytes are set borrowed or owned;
 * UnpackSkin checks the magic and then Unpack walks the entries. Unpack reads little-endian counts
 * with ReadU32 and each zlib stream with Inflate, which must yield exactly the declared size.
 * Entry count, per-entry size, inflation ratio and running total are all checked before an entry's
 * buffer is allocated. Any failure empties the reader before the error propagates. LoadPackageFile
 * reads a whole file into owned bytes and unpacks it.
 */
#include "skin/data/TacSkinConvertor.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>

#include "skin/data/AsciiUpper.h"
#include "skin/data/TacWarningSink.h"

namespace {

// UnpackSkin compares the first four package bytes with this; Unpack starts reading at offset 4.
constexpr char Magic[4] = {'A', 'S', 'z', 'f'};
// Name length, unpacked size and the smallest complete zlib stream.
constexpr std::size_t SmallestEntry = 4 + 4 + 8;
// Deflate cannot expand data by more than about 1032 to 1.
constexpr std::uint64_t LargestRatio = 1040;

// Little-endian. Needs pos <= data.size(); comparing size - pos instead of pos + 4 cannot
// overflow. p[3] is widened before the shift so that a top byte of 128 or more does not overflow
// int.
std::uint32_t ReadU32(std::span<const std::uint8_t> data, std::size_t& pos, const char* what) {
  if (data.size() - pos < 4) {
    throw ESkinError(std::string("Skin package is truncated: no room for ") + what);
  }
  const std::uint8_t* p = data.data() + pos;
  pos += 4;
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Inflates one zlib stream starting at pos into exactly `size` bytes and moves
// pos to the first byte after the stream.
std::vector<std::uint8_t> Inflate(std::span<const std::uint8_t> data, std::size_t& pos, std::uint32_t size,
                                  const std::string& name) {
  // Sized to the declared unpacked size; the stream must fill it exactly, no more and no less.
  std::vector<std::uint8_t> out(size);
  std::uint8_t spare = 0;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    throw EDecompressionError("Cannot start inflating \"" + name + "\"");
  }
  // zlib's avail_in is 32-bit, so at most 0xFFFFFFFF input bytes are offered; used below is
  // measured against this same figure.
  const std::size_t available = std::min<std::size_t>(data.size() - pos, 0xFFFFFFFFu);
  z.next_in = const_cast<Bytef*>(data.data() + pos);
  z.avail_in = static_cast<uInt>(available);
  // A zero size gives an empty vector whose data() may be null, so spare supplies a valid pointer
  // with no room.
  z.next_out = size != 0 ? out.data() : &spare;
  z.avail_out = size;
  int status = inflate(&z, Z_FINISH);
  const bool shortOutput = z.avail_out != 0;
  // The output is full but the stream has not ended and reported no data or dictionary error. One
  // extra spare byte tests for surplus output: with size 10, an 11th byte fills spare and raises
  // the error.
  if (status != Z_STREAM_END && !shortOutput && status != Z_DATA_ERROR && status != Z_NEED_DICT) {
    // The output is full: the stream must end without producing another byte.
    z.next_out = &spare;
    z.avail_out = 1;
    status = inflate(&z, Z_FINISH);
    if (z.avail_out == 0) {
      inflateEnd(&z);
      throw EDecompressionError("Entry \"" + name + "\" inflates to more than its unpacked size of " +
                                std::to_string(size) + " bytes");
    }
  }
  // The zlib message is copied while the stream is still set up.
  const std::string message = z.msg != nullptr ? z.msg : "";
  // Input bytes consumed; pos moves past them only when the stream ended with the exact size.
  const std::size_t used = available - z.avail_in;
  const bool inputLeft = z.avail_in != 0;
  inflateEnd(&z);
  if (status == Z_STREAM_END) {
    if (shortOutput) {
      throw EDecompressionError("Entry \"" + name + "\" inflates to fewer bytes than its unpacked size of " +
                                std::to_string(size));
    }
    pos += used;
    return out;
  }
  // No progress possible, or all input consumed without the end marker, means the stream was cut
  // short. Every other status reports zlib's message.
  if (status == Z_BUF_ERROR || (status == Z_OK && !inputLeft)) {
    throw EDecompressionError("Entry \"" + name + "\" is truncated: its zlib stream does not end");
  }
  throw EDecompressionError("Entry \"" + name + "\" does not inflate" + (message.empty() ? "" : ": " + message));
}

std::string ExtensionUpper(std::string_view name) {
  // The last dot or path separator decides: "Pic.bmp" gives ".BMP", while "a.b/c" finds '/' and
  // gives no extension.
  const std::size_t dot = name.find_last_of(".\\/:");
  if (dot == std::string_view::npos || name[dot] != '.') {
    return {};
  }
  return AsciiUpper(name.substr(dot));
}

}  // namespace

// Borrowed bytes: any owned copy is dropped, and the caller keeps the span's bytes alive until
// they are replaced or freed.
void TacSkinConvertor::SetPackedData(std::span<const std::uint8_t> bytes) {
  ownedPacked_.clear();
  packed_ = bytes;
  hasPacked_ = true;
  position_ = 0;
}

void TacSkinConvertor::TakePackedData(std::vector<std::uint8_t> bytes) {
  ownedPacked_ = std::move(bytes);
  // The span is pointed at the moved vector's buffer, so the reader owns what it reads.
  packed_ = ownedPacked_;
  hasPacked_ = true;
  position_ = 0;
}

void TacSkinConvertor::FreePackedData() {
  ownedPacked_ = {};
  packed_ = {};
  hasPacked_ = false;
  position_ = 0;
}

void TacSkinConvertor::Clear() {
  Files.clear();
  // Releases the vector's capacity as well as its elements.
  Files.shrink_to_fit();
  Options.reset();
  ImageFileCount = 0;
  FreePackedData();
}

bool TacSkinConvertor::UnpackSkin() {
  // Earlier results are dropped before any check, so a failed call never leaves entries from a
  // previous package.
  Files.clear();
  Options.reset();
  ImageFileCount = 0;
  position_ = 0;
  // Rejects fewer than four bytes or a wrong magic. Clear also frees the package bytes.
  if (packed_.size() < 4 || !std::equal(Magic, Magic + 4, packed_.begin())) {
    WarningSink().Show("Loaded data is not a packed skin file");
    Clear();
    return false;
  }
  try {
    Unpack();
  } catch (...) {
    Clear();
    throw;
  }
  return true;
}

void TacSkinConvertor::Unpack() {
  const std::span<const std::uint8_t> data = packed_;
  std::size_t pos = 4;
  const std::uint32_t count = ReadU32(data, pos, "the entry count");
  // Each entry needs at least 16 bytes, so 100 bytes after the count allow at most 6 entries.
  if (count > (data.size() - pos) / SmallestEntry) {
    throw ESkinError("Skin package claims " + std::to_string(count) + " entries, more than its " +
                     std::to_string(data.size()) + " bytes can hold");
  }
  // One less than the entry count; -1 for a package with no entries.
  ImageFileCount = static_cast<int>(count) - 1;
  std::uint64_t total = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t nameLength = ReadU32(data, pos, "an entry's name length");
    if (nameLength > data.size() - pos) {
      throw ESkinError("Skin package entry " + std::to_string(i + 1) + " has a name of " + std::to_string(nameLength) +
                       " bytes, longer than the data left");
    }
    std::string name(reinterpret_cast<const char*>(data.data() + pos), nameLength);
    pos += nameLength;
    const std::uint32_t size = ReadU32(data, pos, "an entry's unpacked size");
    const std::uint64_t left = data.size() - pos;
    // Deflate cannot shrink data beyond the ratio, so 10 bytes left allow at most 10 * 1040 + 64 =
    // 10464 claimed bytes.
    if (size > MaxEntrySize || size > left * LargestRatio + 64) {
      throw ESkinError("Skin package entry \"" + name + "\" claims an unpacked size of " + std::to_string(size) +
                       " bytes, more than it can hold");
    }
    // The running total is checked before Inflate allocates this entry's buffer.
    total += size;
    if (total > UnpackedTotalLimit) {
      throw ESkinError("Skin package unpacks to more than " + std::to_string(UnpackedTotalLimit) + " bytes");
    }
    std::vector<std::uint8_t> bytes = Inflate(data, pos, size, name);
    position_ = pos;
    // The name match ignores letter case; a later "OPTIONS.DAT" entry replaces an earlier one.
    if (AsciiUpper(name) == "OPTIONS.DAT") {
      Options = std::move(bytes);
    } else {
      const bool isBitmap = ExtensionUpper(name) == ".BMP";
      Files.push_back({std::move(name), isBitmap, std::move(bytes)});
    }
  }
  position_ = pos;
}

const TacImageItem* TacSkinConvertor::FindImage(std::string_view name) const {
  for (const TacImageItem& item : Files) {
    // Only the stored name is upper-cased, so callers must pass name already in upper case.
    if (AsciiUpper(item.FileName) == name) {
      return &item;
    }
  }
  return nullptr;
}

bool LoadPackageFile(const std::filesystem::path& fileName, std::unique_ptr<TacSkinConvertor>& reader,
                     bool freePacked) {
  std::error_code error;
  // A missing path, or a path that is not a regular file, returns false and leaves reader
  // untouched.
  if (!std::filesystem::is_regular_file(fileName, error)) {
    return false;
  }
  // The reader is emptied or created before the size check, so an unreadable or oversized file
  // leaves an empty reader.
  if (reader) {
    reader->Clear();
  } else {
    reader = std::make_unique<TacSkinConvertor>();
  }
  const std::uintmax_t size = std::filesystem::file_size(fileName, error);
  if (error || size > TacSkinConvertor::MaxPackageSize) {
    throw ESkinError("Skin package \"" + fileName.string() + "\" cannot be read or is too large");
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(fileName, std::ios::binary);
  // The read must fill the whole buffer; a shorter read raises ESkinError.
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    throw ESkinError("Skin package \"" + fileName.string() + "\" cannot be read");
  }
  // The reader takes ownership, so the bytes outlive this function.
  reader->TakePackedData(std::move(bytes));
  reader->UnpackSkin();
  if (freePacked) {
    reader->FreePackedData();
  }
  return true;
}
