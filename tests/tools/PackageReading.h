/*
 * Parses, apart from the generator's own code, the files that the skin build produces. A package
 * is the magic "ASzf", a little-endian entry count, and for each entry a name length, the name, an
 * uncompressed size and a zlib stream. Each stream is inflated in place to find where the next
 * entry starts. There is also a reader for bottom-up 24-bit BMPs, a reader for the sectioned
 * key=value options text, and a parser for image reference strings whose fields sit at fixed
 * character positions. Every reader throws std::runtime_error on malformed input rather than
 * returning partial data.
 */
#pragma once

// A reader of our own for skin packages, options texts and 24-bit BMPs, just
// enough to check what the build produces independently of the code that
// produced it.

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tools_test {

struct Entry {
  std::string Name;
  std::vector<std::uint8_t> Data;
};

struct Package {
  std::uint32_t Count = 0;
  std::vector<Entry> Entries;
  std::size_t BytesRead = 0;  // where the last zlib stream ended
};

// Reads four bytes least significant first and throws if they run past the end. The top byte is
// widened before the shift of 24, so a byte of 0x80 or more cannot shift into the sign of an int.
// For example the bytes 01 02 00 00 give 513.
inline std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
  if (at + 4 > b.size()) {
    throw std::runtime_error("truncated package");
  }
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

inline Package ReadPackage(std::span<const std::uint8_t> b) {
  if (b.size() < 8 || std::string(b.begin(), b.begin() + 4) != "ASzf") {
    throw std::runtime_error("not a skin package");
  }
  Package p;
  p.Count = Le32(b, 4);
  std::size_t pos = 8;
  for (std::uint32_t i = 0; i < p.Count; ++i) {
    const std::uint32_t nameLength = Le32(b, pos);
    pos += 4;
    // Compared against the bytes that remain, not as pos + nameLength, so a huge length cannot
    // wrap around. pos is within the data here because the Le32 call above succeeded.
    if (nameLength > b.size() - pos) {
      throw std::runtime_error("name beyond the data");
    }
    Entry e{std::string(b.begin() + static_cast<std::ptrdiff_t>(pos),
                        b.begin() + static_cast<std::ptrdiff_t>(pos + nameLength)),
            {}};
    pos += nameLength;
    const std::uint32_t size = Le32(b, pos);
    pos += 4;
    // One byte more than announced, so that a stream longer than its size shows.
    e.Data.resize(static_cast<std::size_t>(size) + 1);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
      throw std::runtime_error("inflateInit");
    }
    z.next_in = const_cast<Bytef*>(b.data() + pos);
    // The whole rest of the package is offered as input. inflate stops at the end of this entry's
    // stream, and total_in then gives where the next entry begins.
    z.avail_in = static_cast<uInt>(b.size() - pos);
    z.next_out = e.Data.data();
    z.avail_out = static_cast<uInt>(e.Data.size());
    // Z_FINISH with the whole output buffer available. If a stream announces size 3 but holds 5
    // bytes, the 4-byte buffer fills up: rc is not Z_STREAM_END and produced is 4, so the check
    // below throws.
    const int rc = inflate(&z, Z_FINISH);
    const std::size_t consumed = z.total_in, produced = z.total_out;
    inflateEnd(&z);
    if (rc != Z_STREAM_END || produced != size) {
      throw std::runtime_error("entry " + e.Name + " does not inflate to its size");
    }
    // Drops the spare byte, which stays unused when the stream matches its size.
    e.Data.resize(size);
    pos += consumed;
    p.Entries.push_back(std::move(e));
  }
  p.BytesRead = pos;
  return p;
}

// Throws if the file cannot be opened, so an empty result means an empty file.
inline std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + path);
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An uncompressed 24-bit BMP with a 40-byte header, as the skin's images are.
struct Bitmap {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;  // R + G*256 + B*65536, top row first
  std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// Accepts only a 40-byte info header with 24 bits per pixel (offset 28) and compression 0 (offset
// 30). The pixel data offset, width and height are read from offsets 10, 18 and 22. A negative
// height, as a top-down file would have, becomes negative after the cast and is rejected.
inline Bitmap ReadBmp24(std::span<const std::uint8_t> b) {
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || Le32(b, 14) != 40 || (b[28] | (b[29] << 8)) != 24 ||
      Le32(b, 30) != 0) {
    throw std::runtime_error("not an uncompressed 24-bit BMP");
  }
  Bitmap bmp;
  bmp.Width = static_cast<int>(Le32(b, 18));
  bmp.Height = static_cast<int>(Le32(b, 22));
  const std::size_t offset = Le32(b, 10);
  // Rows are padded to a multiple of 4 bytes: a width of 5 takes 15 bytes of pixels, stored as 16.
  const std::size_t rowBytes = (static_cast<std::size_t>(bmp.Width) * 3 + 3) / 4 * 4;
  if (bmp.Width <= 0 || bmp.Height <= 0 || offset + rowBytes * bmp.Height > b.size()) {
    throw std::runtime_error("BMP pixels beyond the data");
  }
  for (int y = 0; y < bmp.Height; ++y) {
    // The file stores rows bottom-up, so output row 0 is read from the last stored row.
    const std::size_t row = offset + rowBytes * static_cast<std::size_t>(bmp.Height - 1 - y);
    for (int x = 0; x < bmp.Width; ++x) {
      const std::size_t p = row + static_cast<std::size_t>(x) * 3;
      // The bytes are stored blue, green, red, so the first byte goes to the top position to give
      // R + G*256 + B*65536.
      bmp.Pixels.push_back(b[p + 2] | (b[p + 1] << 8) | (static_cast<std::uint32_t>(b[p]) << 16));
    }
  }
  return bmp;
}

struct Section {
  std::string Name;
  std::vector<std::pair<std::string, std::string>> Keys;

  // Returns the first match in file order, so a duplicate key is shadowed, and nullptr when the
  // key is absent.
  const std::string* Find(const std::string& key) const {
    for (const auto& [k, v] : Keys) {
      if (k == key) {
        return &v;
      }
    }
    return nullptr;
  }
};

// A line that is empty or all blanks gives "".
inline std::string Trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) {
    return "";
  }
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Splits on '\n' and copes with a last line that has no newline. Trimmed blank lines and lines
// starting with ';' are skipped. "[name]" opens a section. Other lines split at their first '=',
// so a value may itself contain '='. A key line before any section, or any other line, throws.
inline std::vector<Section> ReadOptions(const std::string& text) {
  std::vector<Section> sections;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) {
      end = text.size();
    }
    const std::string line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line[0] == ';') {
      continue;
    }
    if (line.front() == '[' && line.back() == ']') {
      sections.push_back({line.substr(1, line.size() - 2), {}});
    } else if (const std::size_t eq = line.find('='); eq != std::string::npos && !sections.empty()) {
      sections.back().Keys.emplace_back(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
    } else {
      throw std::runtime_error("stray line: " + line);
    }
  }
  return sections;
}

// An image reference read by its fixed character positions.
struct ImageRef {
  char Kind = 0;
  int L = 0, T = 0, R = 0, B = 0;
  int Count = 0, Mask = 0, Stretch = 0, BorderWidth = 0;
  int Borders[4] = {0, 0, 0, 0};
  std::string File;
};

// Fixed-width decimal with digits only: "0045" at length 4 gives 45. A sign or a blank throws, as
// does a field that runs past the end.
inline int Number(const std::string& v, std::size_t at, std::size_t length) {
  if (at + length > v.size()) {
    throw std::runtime_error("reference too short: " + v);
  }
  int n = 0;
  for (std::size_t i = at; i < at + length; ++i) {
    if (v[i] < '0' || v[i] > '9') {
      throw std::runtime_error("not a digit in " + v);
    }
    n = n * 10 + (v[i] - '0');
  }
  return n;
}

// A '!' reference splits on every '!', so "!a.bmp!2!1!x" gives the four fields a.bmp, 2, 1 and x;
// a trailing '!' adds an empty field. Only the file, count and mask are kept.
inline ImageRef ParseImageRef(const std::string& v) {
  ImageRef r;
  r.Kind = v.at(0);
  if (r.Kind == '!') {
    std::vector<std::string> fields;
    std::size_t pos = 1;
    while (pos <= v.size()) {
      const std::size_t next = std::min(v.find('!', pos), v.size());
      fields.push_back(v.substr(pos, next - pos));
      pos = next + 1;
    }
    if (fields.size() != 4 && fields.size() != 8) {
      throw std::runtime_error("bad file reference " + v);
    }
    r.File = fields[0];
    r.Count = std::stoi(fields[1]);
    r.Mask = std::stoi(fields[2]);
    return r;
  }
  // The kind character must repeat at every fifth position that exists. A string that is too short
  // gets past this loop and is then caught by Number or by the length checks below.
  for (std::size_t sep : {0u, 5u, 10u, 15u, 20u}) {
    if (sep < v.size() && v[sep] != r.Kind) {
      throw std::runtime_error("separator missing in " + v);
    }
  }
  r.L = Number(v, 1, 4);
  r.T = Number(v, 6, 4);
  r.R = Number(v, 11, 4);
  r.B = Number(v, 16, 4);
  switch (r.Kind) {
    // For example "@0001@0002@0003@0004@1@0" is 24 characters long, with the count at 21 and the
    // mask at 23. The separator at 22 is not checked.
    case '@':
      if (v.size() != 24) {
        throw std::runtime_error("glyph reference length " + v);
      }
      r.Count = Number(v, 21, 1);
      r.Mask = Number(v, 23, 1);
      break;
    case '^':
      // Four 4-digit borders start at 21, 26, 31 and 36, followed by single digits for count,
      // mask, stretch and border width at 41, 43, 45 and 47.
      if (v.size() != 48) {
        throw std::runtime_error("frame reference length " + v);
      }
      for (int i = 0; i < 4; ++i) {
        r.Borders[i] = Number(v, 21 + 5 * static_cast<std::size_t>(i), 4);
      }
      r.Count = Number(v, 41, 1);
      r.Mask = Number(v, 43, 1);
      r.Stretch = Number(v, 45, 1);
      r.BorderWidth = Number(v, 47, 1);
      break;
    case '~':
      // The 25-character form adds a mask digit at 24. "~0000~0000~0045~0042~01" is 23 characters
      // long, with stretch 1 and mask 0.
      if (v.size() != 23 && v.size() != 25) {
        throw std::runtime_error("texture reference length " + v);
      }
      r.Count = 1;
      r.Stretch = Number(v, 21, 2);
      r.Mask = v.size() > 24 ? Number(v, 24, 1) : 0;
      break;
    default:
      throw std::runtime_error("not an image reference: " + v);
  }
  return r;
}

// Looks only at the first character; ParseImageRef can still reject the string.
inline bool IsImageRef(const std::string& v) {
  return !v.empty() && (v[0] == '@' || v[0] == '^' || v[0] == '~' || v[0] == '!');
}

}  // namespace tools_test
